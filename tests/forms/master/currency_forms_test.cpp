/*
 * Enters a currency and then a rate for it through their two forms, and checks the printed lists
 * and the rate lookup. The currency has to be saved first, because the rate form offers it for
 * choice.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/currency.h"
#include "rows/arfolyam.h"
#include "rows/deviza.h"
#include "support/pdf_text.h"

namespace zan::test {
namespace {

TEST(CurrencyForms, ANewCurrencyGetsOneRateADayAndTheForintIsProtected)
{
    TestWorkspace workspace;
    Database& db = workspace.db();
    db.createTable(Deviza::rowType().table());
    db.createTable(Arfolyam::rowType().table());
    // The forint's row is the one the rate form opens on, and it may be neither edited nor
    // deleted.
    db.append("arfolyam", {{{"devizanem"}, {"árfolyam"}}, {{"HUF", 1}}});

    Window& currencies = workspace.open("deviza");
    click(currencies, "cmdAdd");
    keys(currencies, "eur\nEuró\n€");
    click(currencies, "cmdAdd");
    click(currencies, "cmdPrint");
    picture(currencies, "deviza");
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/deviza.pdf").contains("Euró"));

    Window& rates = workspace.open("arfolyam");
    EXPECT_FALSE(isPressable(rates, "cmdEdit") || isPressable(rates, "cmdDelete"));
    // The same currency and day are entered twice. The first save ends the editing, while the
    // second is refused and leaves the form in it, so isEditing equals duplicate.
    for (const bool duplicate : {false, true}) {
        click(rates, "cmdAdd");
        choose(rates, "cboDeviza", "EUR");
        type(rates, "txtDatum", "2025.03.15\n401,2345\n");
        picture(rates, "arfolyam");
        click(rates, "cmdAdd");
        EXPECT_EQ(rates.isEditing(), duplicate);
    }
    // Abandons the refused entry, so the lookup below reads the rate of the first one.
    click(rates, "cmdEdit");
    EXPECT_EQ(devarfo(db, "EUR", Date(2025, 3, 15)), 401.2345_n);
    click(rates, "cmdPrint");
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/arfolyam.pdf").contains("401,2345"));
}

} // namespace
} // namespace zan::test
