/*
 * Exercises the path of a casual worker's simplified employment from a typed gross payment,
 * through the prepared report and its confirmation, to the lines of the exported form. Each test
 * runs on a fixture with its own company, rulebook, scripted prompter and a contractor employed
 * from 5 to 7 May 2025. takeGrossPayment only proposes an item, prepareReport stores it and
 * decides between registration and cancellation, and confirmReport then marks or deletes the
 * stored row. The database carries the state between these steps, so several tests change a row
 * halfway to show which values are read afresh. Refusals come back as a message or as the
 * prompter's last text.
 */
#include "core/clock.h"
#include "core/code_page.h"
#include "core/safe_file.h"
#include "payroll/master/simplified_item.h"
#include "payroll/rules/rulebook.h"
#include "rows/alkalmazo.h"
#include "rows/bernap.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "support/field_definitions.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>
#include <QTemporaryDir>

namespace zan::master {
namespace {

constexpr int simplifiedTitle = 33; // the first of tax type 8
// Passed in instead of the system date, so results don't shift with the calendar; it falls after
// the worker's period but in the same month.
const Date today{2025, 5, 20};

// The member order matters: rules and worker are both initialised from data, so data has to be
// declared, and thus constructed, before them.
class SimplifiedItem : public testing::Test {
protected:
    SimplifiedItem()
    {
        // The row comes from addContractor, so these values reach the database only through the
        // save at the end. The dates count both ends: 5 to 7 May is three days.
        worker.alk28 = "60";
        worker.alk46 = "06";
        worker.alk51 = "9310";
        worker.alk43 = {2025, 5, 5};
        worker.alk44 = {2025, 5, 7};
        data.db().save(worker);
    }
    // Needs a Bernap row whose honap equals month. The update takes the row both as it was and as
    // it should be, hence the two copies. The rulebook was built while the month was open, so it
    // is refreshed before a test relies on the closure.
    void closeMonth(const char* month)
    {
        Bernap before = *data.db().from<Bernap>().where(&Bernap::honap, month).first();
        Bernap closed = before;
        closed.hozar = true;
        data.db().update(before, closed);
        rules.refresh();
    }
    // Queries on each call, so a test sees what is stored at that moment and not a copy taken
    // earlier.
    std::vector<Zanber> items() { return data.db().from<Zanber>().where(&Zanber::ber11, worker.alk11).all(); }

    test::TestCompany data;
    Rulebook rules{data.company()};
    ScriptedPrompter prompter;
    Zanalk worker = data.addContractor("Alkalmi Anna");
};

TEST_F(SimplifiedItem, ACasualWorkersGrossPaymentBecomesTheFirstSimplifiedTitlesItem)
{
    // The basis comes from the worker's occupation, 9310, for which the proposal is 1; the item
    // should carry it on as the minimum wage basis.
    const GrossPayment payment = takeGrossPayment(rules, worker, 45'000, proposedExemptBasis(worker.alk51), today);
    ASSERT_TRUE(payment.item);
    EXPECT_EQ(payment.message, "Új bértétel 05 hóra ezzel az összeggel felvéve");
    Zanber item = *payment.item;
    EXPECT_FALSE(item.isStored()) << "written when the title is left";
    // Both month fields follow the period, which lies in May, and ber29 below is its length: 7 - 5
    // + 1 = 3.
    EXPECT_EQ(item.ber12, "05");
    EXPECT_EQ(item.ber10, "05");
    EXPECT_EQ(item.ber14, 45'000);
    EXPECT_EQ(item.ber27, simplifiedTitle);
    EXPECT_EQ(item.ber29, 3);
    EXPECT_EQ(item.ber46, "06");
    EXPECT_EQ(item.ber49, ExemptBasis::MinimumWage);

    // Choosing the title settles further fields of the item in memory. It runs before the insert,
    // so the stored row already holds them.
    chooseTitle(rules, item, simplifiedTitle);
    EXPECT_FALSE(item.ber21);
    EXPECT_EQ(item.ber28, 0);
    EXPECT_EQ(item.ber19, 1);
    EXPECT_EQ(item.ber20, 0);
    data.db().insert(item);

    // The period now has a stored item with an amount, so a second payment is turned down. The
    // message quotes the stored 45,000 and not the 50,000 just offered.
    const GrossPayment second = takeGrossPayment(rules, worker, 50'000, 1, today);
    EXPECT_FALSE(second.item);
    EXPECT_EQ(second.message, "Bértétel 45000 Ft összeggel erre az időszakra már felvéve!");
}

TEST_F(SimplifiedItem, TheExemptBasisProposedFollowsTheOccupation)
{
    // Codes starting with 9 and 8 give basis 1 in these samples, those starting with 5 and 7 give
    // 2, and so does a worker with no occupation filled in.
    for (const auto& [feor, basis] : std::initializer_list<std::pair<const char*, int>>{
             {"9310", 1}, {"8211", 1}, {"5113", 2}, {"", 2}, {"7931", 2}}) {
        SCOPED_TRACE(feor);
        EXPECT_EQ(proposedExemptBasis(feor), basis);
    }
}

TEST_F(SimplifiedItem, AFilmExtrasPaymentIsCappedAndAClosedMonthOrNoKindTakesNoItem)
{
    // Only the minimum wage is set, as the cap is derived from it: 12 % of 266,800 is 32,016,
    // against an expected 32,000, so the result is a rounded one.
    Zanparm par;
    par.par_minber = 266'800;
    EXPECT_EQ(filmExtraDailyCap(par), 32'000);

    // Kind 07 brings in the daily cap. The period is cut to two days, so the highest payment is 2
    // x 34,900 = 69,800, which still passes; one forint more is refused, and the message names the
    // daily figure.
    worker.alk46 = "07";
    worker.alk44 = {2025, 5, 6};
    EXPECT_TRUE(takeGrossPayment(rules, worker, 69'800, 1, today).item);
    const GrossPayment over = takeGrossPayment(rules, worker, 69'801, 1, today);
    EXPECT_TRUE(over.refused);
    EXPECT_FALSE(over.item);
    EXPECT_TRUE(over.message.contains("azaz 34900 forintot!")) << over.message.toStdString();

    // From here on the worker has no kind of employment. Neither call above stored anything, so
    // this refusal can't come from an existing item.
    worker.alk46.clear();
    EXPECT_EQ(takeGrossPayment(rules, worker, 1'000, 1, today).message,
              "A foglalkoztatás jellege nincs kitöltve,\nbértétel nem vehető fel!");
    // The kind is still blank, so both obstacles now apply at once; the message shows that the
    // closed month is reported ahead of the missing kind.
    closeMonth("05");
    const GrossPayment closed = takeGrossPayment(rules, worker, 1'000, 1, today);
    EXPECT_FALSE(closed.item);
    EXPECT_EQ(closed.message, "A munkaviszony kezdete szerinti tárgyhó már le van zárva,\nbértétel nem vehető fel!");
}

TEST_F(SimplifiedItem, TheFormCodeIsThisYearsElseLastYearsAndT1041EBeforeAugust2010)
{
    EXPECT_EQ(simplifiedFormCode(data.installation(), 2025), "");
    // The definitions are added one after the other, the older first: with only the 2024 form
    // present it is used for 2025, and once the 2025 form exists it takes precedence.
    test::writeDefinition(data.installation(), "24T1042E", {{"01", 1, "alk12"}});
    EXPECT_EQ(simplifiedFormCode(data.installation(), 2025), "24T1042E");
    test::writeDefinition(data.installation(), "25T1042E", {{"01", 1, "alk12"}});
    EXPECT_EQ(simplifiedFormCode(data.installation(), 2025), "25T1042E");

    // This overload takes a finished code and a date. The switch is exact to the day: 31 July 2010
    // turns T1042E into T1041E, while 1 August leaves the code alone.
    EXPECT_EQ(simplifiedFormCode("10T1042E", {2010, 7, 31}), "10T1041E");
    EXPECT_EQ(simplifiedFormCode("10T1042E", {2010, 8, 1}), "10T1042E");
}

TEST_F(SimplifiedItem, TheEmployersTaxIdIsThatOfTheFirstEmployeeWhoseNameLiesWithinTheEmployersName)
{
    // plainEmployee hands back a row that is not in the database yet, so the tax id is set first
    // and the row inserted after.
    Zantovar owner = data.plainEmployee("Kovács János");
    owner.zan138 = "8123456789";
    data.db().insert(owner);
    // The employer's name has leading blanks, small letters and words after the personal name, and
    // must match all the same: the employee's name has to lie within it, regardless of case. A
    // name that holds no employee's name finds nothing.
    EXPECT_EQ(employerTaxIdWithin(data.db(), "  kovács jános egyéni vállalkozó"), "8123456789");
    EXPECT_EQ(employerTaxIdWithin(data.db(), "Példa Kft."), "");
}

TEST_F(SimplifiedItem, ARegistrationStoresTheItemAndYesMarksOnlyItsFlag)
{
    // The 0 after the amount means that no title was chosen. Unlike takeGrossPayment, this call
    // writes the item, so the row exists before anyone confirms that the report was sent.
    const std::optional<PreparedReport> report = prepareReport(rules, prompter, worker, 45'000, 0, 1, today);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->bejelleg(), "U");
    EXPECT_TRUE(prompter.said("Új egyszerűsített jogviszony felvétel és feladás folyamatban..."));
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].ber27, simplifiedTitle) << "no title chosen: the first of tax type 8";
    EXPECT_EQ(items()[0].ber14, 45'000);
    EXPECT_EQ(reportConfirmation(*report), "Sikeres az egyszerűsített jogviszony bejelentésének feladása?");

    // Changes the stored row after the report was prepared, so the item in the report still says
    // 45,000. Writing that whole item back on confirmation would undo the 46,000; only ber45 may
    // be set.
    Zanber theirs = items()[0];
    theirs.ber14 = 46'000;
    data.db().save(theirs);
    confirmReport(data.db(), worker, *report);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_TRUE(items()[0].ber45);
    EXPECT_EQ(items()[0].ber14, 46'000) << "another user's change is kept";

    // Reported: the next export offers the cancellation, and Yes to it deletes the item and clears the period.
    prompter.willAnswer(Answer::No);
    // With No nothing is prepared and the item stays, which is why the same question can be asked
    // again and answered with Yes.
    EXPECT_FALSE(prepareReport(rules, prompter, worker, 0, 0, 1, today));
    prompter.willAnswer(Answer::Yes);
    const std::optional<PreparedReport> cancellation = prepareReport(rules, prompter, worker, 0, 0, 1, today);
    ASSERT_TRUE(cancellation);
    // The question quotes 46,000, the amount now in the database, although the call passes 0 and
    // the first report held 45,000.
    EXPECT_TRUE(prompter.said("Egyszerűsített jogviszony 46000 Ft összeggel erre az időszakra már feladva!\n"
                              "Feladjuk a törlését?"));
    EXPECT_EQ(cancellation->bejelleg(), "T");
    EXPECT_EQ(reportConfirmation(*cancellation), "Sikeres az egyszerűsített jogviszony törlésének feladása?");
    confirmReport(data.db(), worker, *cancellation);
    EXPECT_TRUE(items().empty());
    // Confirmation clears the period in the stored contractor, so the row is reloaded before its
    // dates and kind are checked.
    ASSERT_TRUE(data.db().reload(worker));
    EXPECT_TRUE(worker.alk43.isEmpty());
    EXPECT_TRUE(worker.alk44.isEmpty());
    EXPECT_TRUE(worker.alk46.trimmed().isEmpty());
}

TEST_F(SimplifiedItem, TheExportWritesTheAmountTypedForAStoredItemOfNoAmount)
{
    // An earlier export without an amount stored the period's item with 0; the amount typed since is still pending.
    Zanber item = data.db().newRow<Zanber>();
    // Built by hand instead of through takeGrossPayment, so that the row matches the worker's
    // period and kind but has neither an amount nor a number of days.
    item.ber11 = worker.alk11;
    item.ber10 = item.ber12 = "05";
    item.ber43 = worker.alk43;
    item.ber44 = worker.alk44;
    item.ber46 = "06";
    item.ber27 = simplifiedTitle;
    data.db().insert(item);
    const GrossPayment payment = takeGrossPayment(rules, worker, 45'000, 1, today);
    // A stored item counts as taken only once it has an amount. With 0 the same row is handed
    // back, carrying the new amount in memory alone.
    ASSERT_TRUE(payment.item && payment.item->isStored());
    EXPECT_EQ(items()[0].ber14, 0) << "nothing written yet";

    // The pending item goes in by pointer. prepareReport has to use it in place of the row in the
    // database, which still says 0, and then store it; the three days are filled in along with the
    // amount.
    const std::optional<PreparedReport> report =
        prepareReport(rules, prompter, worker, 45'000, 0, 1, today, &*payment.item);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->item.ber14, 45'000) << "the export reports the amount typed";
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].ber14, 45'000);
    EXPECT_EQ(items()[0].ber29, 3);
}

TEST_F(SimplifiedItem, AClosedMonthRefusesANewItemButNotTheExportOfAnExistingOne)
{
    // Has the same period and kind as the worker but no item, so that the item alone accounts for
    // the different outcome in the closed month.
    Zanalk other = data.addContractor("Alkalmi Béla");
    other.alk46 = "06";
    other.alk43 = worker.alk43;
    other.alk44 = worker.alk44;
    Zanber item = data.db().newRow<Zanber>();
    item.ber11 = worker.alk11;
    item.ber10 = item.ber12 = "05";
    item.ber43 = worker.alk43;
    item.ber44 = worker.alk44;
    item.ber46 = "06";
    item.ber14 = 45'000;
    data.db().insert(item);
    // Closed only after the insert, so the item belongs to the time when the month was still open.
    closeMonth("05");

    EXPECT_FALSE(prepareReport(rules, prompter, other, 45'000, 0, 1, today));
    EXPECT_EQ(prompter.lastText(),
              "A munkaviszony kezdete szerinti tárgyhó már le van zárva,\nbejelentés nem adható fel!");
    EXPECT_TRUE(data.db().from<Zanber>().where(&Zanber::ber11, other.alk11).all().empty());

    // An amount of 0 is enough here because the stored item has its own. The notice speaks of
    // sending only, without the recording that a new item would bring.
    EXPECT_TRUE(prepareReport(rules, prompter, worker, 0, 0, 1, today));
    EXPECT_TRUE(prompter.said("Új egyszerűsített jogviszony feladás folyamatban..."));

    // The start is still filled in; one missing date is enough to refuse the export, even though
    // the item exists.
    worker.alk44 = {};
    EXPECT_FALSE(prepareReport(rules, prompter, worker, 0, 0, 1, today));
    EXPECT_EQ(prompter.lastText(), "A foglalkoztatás kezdete/vége nincs kitöltve,\nbejelentés nem adható fel!");
}

TEST_F(SimplifiedItem, TheExportSeesTheContractorTheItemAndTheKindOfReport)
{
    // The five fields draw on different sources: the contractor's row, values computed for the
    // export under the prefix m, a function call on one of those, and the item's row. The number
    // of each field becomes the key of its output line.
    test::writeDefinition(data.installation(), "25T1042E",
                          {{"A", 1, "alk11"},
                           {"A", 2, "m.bejelleg"},
                           {"A", 3, "DTOS(m.hovege)"},
                           {"A", 4, "m.zan138"},
                           {"A", 5, "zanber.ber14"}});
    // The import folder is created up front under a temporary directory, which the object removes
    // when the test ends; it therefore has to outlive the export and the reading of the file.
    QTemporaryDir abev;
    ASSERT_TRUE(QDir(abev.path()).mkpath("import"));
    Alkalmazo employer = data.company().employer();
    employer.abev_dir = abev.path();
    // The stored employee's name lies within this name, so the tax id in field 4 is taken from
    // that employee.
    employer.fnev = "Kovács János e.v.";
    data.company().setEmployer(employer);
    Zantovar owner = data.plainEmployee("Kovács János");
    owner.zan138 = "8123456789";
    data.db().insert(owner);
    QStringList started;
    returns::ExportDesk desk;
    // Takes the place of launching the form program and reports success, so nothing is started on
    // the machine that runs the test.
    desk.start = [&](const QString& program, const QStringList&, const QString&) {
        started << program;
        return true;
    };

    const std::optional<PreparedReport> report = prepareReport(rules, prompter, worker, 45'000, 0, 1, today);
    ASSERT_TRUE(report);
    const FixedClock clock(today);
    const returns::AbevExport written = exportReport(data.company(), clock, prompter, desk,
                                                     simplifiedFormCode(data.installation(), 2025), worker, *report);
    ASSERT_TRUE(written.written) << prompter.texts.join("|").toStdString();
    // The export is in code page 1250 with CRLF line ends; reading it otherwise would garble
    // accented letters or leave a stray carriage return that defeats the comparison of whole
    // lines.
    const QStringList lines = decode(readFile(written.path), CodePage::Cp1250).split("\r\n");
    // The date is the last day of the period's month, 31 May, and not the end of employment on 7
    // May. The explicit QString gives the braced list a single element type, without which the
    // loop would not compile.
    for (const QString& line :
         {"1=" + worker.alk11, QString("2=U"), QString("3=20250531"), QString("4=8123456789"), QString("5=45000")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join("\n").toStdString();
}

} // namespace
} // namespace zan::master
