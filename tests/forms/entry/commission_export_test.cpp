/*
 * Exports the registration of a contractor's commission for ABEV, first its start and later its
 * end. The constructor prepares the field definitions, the employer's export folder, the
 * contractor and one fee item; a test then opens the form, queues an answer and presses cmdAbev.
 * The press writes the file and asks whether it was submitted, and that answer decides whether
 * ber45 of the item is set. The answer therefore has to be queued before the click.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/install/starting_codes.h"
#include "rows/adjbev.h"
#include "rows/zanber.h"
#include "support/field_definitions.h"

#include <QTemporaryDir>

namespace zan::entry {
namespace {

using namespace test;

/// A commission registered from the monthly entry, with a field-definition table of our own.
struct CommissionExport : testing::Test {
    CommissionExport()
    {
        writeDefinition(workspace.data.installation(), "25T1041",
                        {{"A", 1, "csaladnev"},
                         {"A", 2, "utonev"},
                         {"A", 3, "jogcim"},
                         {"A", 4, "allpolg"},
                         {"A", 5, "jelleg"},
                         {"A", 6, "zan43"},
                         {"A", 7, "zan44"},
                         {"A", 8, "m.zan138"},
                         {"A", 9, "adj162a"}});
        makeFolder(abev.path() + "/import");
        Alkalmazo employer = workspace.company().employer();
        employer.abev_dir = abev.path();
        workspace.company().setEmployer(employer);

        // Lower case and with a title on purpose: the export has to drop "dr." and give
        // "HORVÁTH-KISS" and "PÉTER PÁL".
        person.alk12 = "dr. horváth-kiss péter pál";
        person.alk28 = "41";
        db.save(person);
        item.ber11 = person.alk11;
        // The item belongs to February although the commission starts on 3 March; the occupation
        // test depends on this month.
        item.ber10 = item.ber12 = "02";
        item.ber13 = "2500000101";
        item.ber14 = 200'000;
        item.ber27 = install::title::commissionFee;
        item.ber43 = {2025, 3, 3};
        db.insert(item);
    }

    Window& open()
    {
        Window& form = workspace.open("zanber");
        form.resize(form.sizeHint());
        choose(form, "optÁllandó", "Megbízott");
        return form;
    }
    // Reads the file anew at each call, so after a second export it gives the new content.
    QStringList exported()
    {
        return decode(readFile(abev.path() + "/import/25T1041.imp"), CodePage::Cp1250).split("\r\n");
    }

    TestWorkspace workspace;
    Database& db = workspace.db();
    QTemporaryDir abev;
    // Members are initialised in the order of declaration: person and item use workspace and db,
    // so they have to stay below them.
    Zanalk person = workspace.data.addContractor();
    Zanber item = db.newRow<Zanber>();
};

TEST_F(CommissionExport, RegistersTheStartThenTheEnd)
{
    Window& form = open();
    ASSERT_TRUE(isPressable(form, "cmdAbev"));
    EXPECT_EQ(widgetNamed(form, "cmdAbev").toolTip(), "25T1041 adatexport ABEV-nek");
    picture(form, "zanber_t1041");
    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdAbev");
    for (const char* line : {"1=HORVÁTH-KISS", "2=PÉTER PÁL", "3=1115", "4=HU", "5=U", "6=20250303"})
        EXPECT_TRUE(exported().contains(line)) << line;
    EXPECT_TRUE(workspace.user.said("Sikeres a megbízási jogviszony bejelentésének feladása?"));
    ASSERT_TRUE(db.reload(item));
    EXPECT_TRUE(item.ber45);
    EXPECT_FALSE(isPressable(form, "cmdAbev")) << "the closing waits for the end";

    // Copied from the reloaded item, so saving the end keeps the ber45 that the first export set.
    Zanber ended = item;
    ended.ber44 = {2025, 5, 31};
    db.save(ended);
    form.close();
    Window& again = open();
    workspace.user.willAnswer(Answer::Yes);
    click(again, "cmdAbev");
    // With the start reported and an end present the same button exports the closing: field 5
    // turns from U to V, and field 7 carries ber44.
    EXPECT_TRUE(exported().contains("5=V"));
    EXPECT_TRUE(exported().contains("7=20250531"));
    EXPECT_TRUE(workspace.user.said("lezárásának"));
}

TEST_F(CommissionExport, TheOccupationIsTheOneReportedBeforeTheItemsMonthElseTheContractors)
{
    person.alk51 = "2511";
    db.save(person);
    Window& form = open();
    // Answering No leaves the item unreported, which lets the same start be exported again further
    // down.
    workspace.user.willAnswer(Answer::No);
    click(form, "cmdAbev");
    EXPECT_TRUE(exported().contains("9=2511")) << "nothing reported yet";

    // The item is February's, so of the two reported months January is the last one before it, and
    // 7111 wins over both 8222 and the contractor's own 2511.
    for (const auto& [month, occupation] : {std::pair{"01", "7111"}, {"02", "8222"}}) {
        Adjbev reported = db.newRow<Adjbev>();
        reported.zan11 = person.alk11;
        reported.adt10 = month;
        reported.adj162a = occupation;
        db.insert(reported);
    }
    workspace.user.willAnswer(Answer::No);
    click(form, "cmdAbev");
    EXPECT_TRUE(exported().contains("9=7111")) << "January's, not that of the item's own February";
}

TEST_F(CommissionExport, NoLeavesTheItemUnreportedAndAnotherQualityHasNoButton)
{
    Window& form = open();
    workspace.user.willAnswer(Answer::No);
    click(form, "cmdAbev");
    ASSERT_TRUE(db.reload(item));
    EXPECT_FALSE(item.ber45);

    person.alk28 = "39";
    db.save(person);
    // The form is opened again so that it reads the changed alk28.
    form.close();
    EXPECT_FALSE(isPressable(open(), "cmdAbev"));
}

} // namespace
} // namespace zan::entry
