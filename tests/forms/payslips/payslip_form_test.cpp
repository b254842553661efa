/*
 * Drives the payslip form as a user would and checks what it prints, exports, registers and shows.
 * The two employees are added in the constructor, so the payroll run in openAfterPayroll already
 * covers them, and tests that need more people add them before that call. Answers to file choices
 * and dialogs are set up before the click that asks for them. Results are read back from the PDFs,
 * the exported sheet, the list file and the database. The net pays that recur are 66.5% of the
 * gross: 266,000 of 400,000 and 332,500 of 500,000.
 */
#include "forms/payslips/payslip_fixture.h"

#include "core/code_page.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "forms/run/payslip_print.h"
#include "kit/racs.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/feladas.h"
#include "rows/zanparm.h"
#include "support/outside_program.h"

namespace zan::test {
namespace {

class PayslipForm : public PayslipFixture {
protected:
    PayslipForm()
    {
        // Added in reverse name order, so that a list in name order cannot come from the order of
        // insertion.
        workspace.data.addEmployee("Zala Éva", 500'000);
        workspace.data.addEmployee("Ábel Ottó", 400'000);
    }
};

TEST_F(PayslipForm, TheSheetIsTotalledAndRegisteredByPostingMonthOnly)
{
    Window& form = openAfterPayroll();
    click(form, "chkCimlet");
    // Goes to the single payslips and back, so the sheet is printed after a change of menu and not
    // just from the form's first state.
    choose(form, "optMenu", "Egyéni");
    choose(form, "optMenu", "Soros");
    pickNext(pdf("cimlet"));
    click(form, "cmdPrint");
    picture(form, "zanber1");
    keep("zanber0a_202501");
    EXPECT_EQ(control(form, "kifizos").number(), 598'500); // 66.5% of 900,000
    // Gross, 15% and 18.5% of it: 900,000 - 135,000 - 166,500 leaves the 598,500 above.
    EXPECT_TRUE(pdfText(pdf("zanber0a_202501")).contains("900 000 135 000 166 500"));
    EXPECT_TRUE(pdfText(pdf("cimlet")).contains("Fiz. járandóság: 598 500"));
    // Printing by payroll month leaves no Feladas row, so the one found further down can only come
    // from the print by posting month.
    EXPECT_FALSE(workspace.db().from<Feladas>().exists());

    choose(form, "optHo", "feladási");
    // Nothing has been registered yet, so the posting month starts with nothing to pay.
    EXPECT_EQ(control(form, "kifizos").number(), 0);
    choose(form, "optOrient", "Fekvő");
    click(form, "chkCimlet");
    click(form, "cmdPrint");
    keep("zanber0f_202501");
    // The landscape sheet has a file name of its own, zanber0f instead of zanber0a, and the
    // registered row holds its full path.
    EXPECT_EQ(workspace.db().from<Feladas>().first().value().pdf_fajl, pdf("zanber0f_202501"));

    type(form, "spBer12", "02\n");
    EXPECT_FALSE(isPressable(form, "cmdPrint"));
}

TEST_F(PayslipForm, TheExportHoldsTheNetPayInNameOrder)
{
    Window& form = openAfterPayroll();
    const QString path = workspace.company().folder() + "/ber.XLS";
    pickNext(path);
    click(form, "cmdExport");
    // An independent reader opens the file, so the test does not rest on the program's own idea of
    // the format. Columns 0 and 2 hold the names and the net pay, each under its heading.
    const QString script = "import sys, xlrd\n"
                           "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                           "print(s.col_values(0), s.col_values(2))";
    EXPECT_EQ(runPython(script, {path}).trimmed(), "['név', 'Ábel Ottó', 'Zala Éva'] ['nettóbér', 266000.0, 332500.0]");
}

TEST_F(PayslipForm, PayslipsWithTheYearNeedADeclarationAndFollowTheFilters)
{
    Window& form = openAfterPayroll();
    choose(form, "optMenu", "Egyéni");
    click(form, "cmdPrint");
    // Single payslips were asked for without choosing in cboNyilat, so the form answers with a
    // message. askForPayslips makes that choice, and the same click then prints.
    EXPECT_EQ(workspace.user.lastText(), "Kérem állítsa be a munkáltatói nyilatkozatot !");

    askForPayslips(form);
    click(form, "cmdPrint");
    const QStringList pages = pdfPages(pdf("zanber1"));
    // ASSERT, because pages[0] is read next and must exist.
    ASSERT_EQ(pages.size(), 2);
    for (const char* text : {"Ábel Ottó", "266 000 Ft", "Havi bér összesítések", "kötelezettségeit teljesítette"})
        EXPECT_TRUE(pages[0].contains(text)) << text;

    // Neither employee passes these filters. The form then has to say so, with the month and the
    // filter, instead of printing.
    click(form, "chkZan46");
    click(form, "chkZan125");
    click(form, "cmdPrint");
    EXPECT_EQ(workspace.user.lastText(),
              "A megadott feltétellel nincsenek listázható adatok !\n2025.01. Szűrő: nyugdíjas");
}

TEST_F(PayslipForm, MidMonthPayeesCanBeStruckOut)
{
    Window& form = openAfterPayroll();
    // Marks the rows of both employees in the database, so the list starts with two people and one
    // can be struck out.
    workspace.db().setAll(workspace.db().from<Berlist>(), &Berlist::blt28, true);
    click(form, "chkHóközi");
    EXPECT_FALSE(isPressable(form, "cmdPrint"));
    // The handler must be waiting before the form opens the list. Ctrl+Delete there strikes out
    // the current line.
    inNextDialog([](QWidget& list) {
        picture(list, "hberlst");
        press(list, Qt::Key_Delete, Qt::ControlModifier);
        click(list, "cmdOk");
    });
    choose(form, "hóközi", "Hóközi");
    pickNext(workspace.company().folder() + "/ber.XLS");
    click(form, "cmdExport");
    // 332,500 is the net pay of Zala Éva alone, so the line struck out was that of Ábel Ottó.
    EXPECT_EQ(control(form, "hokozos").number(), 332'500);
    EXPECT_EQ(shown(form, "fő"), "0/1");
}

TEST_F(PayslipForm, EachNameFilterTakesThoseWithOrWithoutAnAddressWithinTheRange)
{
    Zantovar mailed = workspace.data.plainEmployee("Kiss Béla", 300'000);
    // The address is set before the insert, so this person is stored with it. The other three have
    // none.
    mailed.zan97 = "kiss.bela@example.hu";
    workspace.db().insert(mailed);
    workspace.data.addEmployee("Nagy Dóra", 350'000);
    Window& form = openAfterPayroll();
    const auto offered = [&](const QString& box) {
        QStringList names;
        const auto& list = child<QComboBox>(form, box);
        // Starts at 1 to pass over the first entry of the box, which is not compared.
        for (int line = 1; line < list.count(); ++line)
            names << list.itemText(line);
        return names.join(", ");
    };
    const auto printed = [&] {
        click(form, "cmdPrint");
        // Each print goes to the same file name, so the text has to be read right after the click.
        const QString sheet = pdfText(pdf("zanber0a_202501"));
        QStringList names;
        // The names come out in the order of this list. It shows who is on the sheet, not in which
        // order they stand there.
        for (const QString name : {"Ábel Ottó", "Kiss Béla", "Nagy Dóra", "Zala Éva"}) {
            if (sheet.contains(name))
                names << name;
        }
        return names.join(", ");
    };

    // The payslips of those with an address were mailed; the others are printed, from a name on.
    click(form, "chkNev");
    EXPECT_EQ(shown(form, "chkNev"), "Szűrve csak e-mail cím nélkül");
    choose(form, "cboNevtol", "Nagy Dóra");
    // The box still offers Ábel Ottó, who lies before the chosen start. The choice narrows the
    // sheet, not the list of names on offer.
    EXPECT_EQ(offered("cboNevtol"), "Ábel Ottó, Nagy Dóra, Zala Éva");
    picture(form, "zanber1-without-address");
    EXPECT_EQ(printed(), "Nagy Dóra, Zala Éva");
    EXPECT_EQ(shown(form, "fő"), "2/2");
    EXPECT_TRUE(pdfText(pdf("zanber0a_202501")).contains("Szűrő: csak e-mail cím nélkül Nagy Dóra-tól"));
    choose(form, "cboNevig", "Nagy Dóra");
    EXPECT_EQ(printed(), "Nagy Dóra");

    click(form, "chkNev");
    EXPECT_EQ(shown(form, "chkNev"), "Szűrve csak e-mail címmel");
    // Kiss Béla lies outside the range Nagy Dóra to Nagy Dóra chosen above, so he appears only if
    // the old range ends with the change of filter.
    EXPECT_EQ(printed(), "Kiss Béla");
    choose(form, "cboNevig", "Kiss Béla");
    EXPECT_EQ(offered("cboNevig"), "Kiss Béla");
    picture(form, "zanber1-with-address");
    EXPECT_EQ(printed(), "Kiss Béla");

    click(form, "chkNev");
    EXPECT_EQ(shown(form, "chkNev"), "Mindenki");
    picture(form, "zanber1-everyone");
    // The range that ended at Kiss Béla is gone too, or the last two names would be missing.
    EXPECT_EQ(printed(), "Ábel Ottó, Kiss Béla, Nagy Dóra, Zala Éva");
}

TEST_F(PayslipForm, TheCharacterPrinterGetsAListFileOrHandsOverToTheLayout)
{
    Window& form = openAfterPayroll();
    askForPayslips(form);
    click(form, "chkKarprint");
    // The tick is stored at once, before anything is printed.
    EXPECT_TRUE(workspace.db().from<Zanparm>().first()->par_bero1);
    workspace.user.willChoose(2);
    inNextDialog([](QWidget& dialog) {
        // Set up inside the first handler, because the viewer opens only after that dialog is
        // accepted.
        inNextDialog([](QWidget& viewer) { press(viewer, Qt::Key_Escape); });
        click(dialog, "cmdOk");
    });
    click(form, "cmdPrint");
    EXPECT_TRUE(decodeText(readFile(workspace.company().folder() + "/zanber1.lst")).contains("Név: Zala Éva"));

    // Taking the tick back in the dialog turns this same print over to the PDF layout and clears
    // the stored setting.
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkKarprint");
        click(dialog, "cmdOk");
    });
    click(form, "cmdPrint");
    EXPECT_FALSE(workspace.db().from<Zanparm>().first()->par_bero1);
    EXPECT_EQ(pdfPages(pdf("zanber1")).size(), 2);
}

TEST_F(PayslipForm, TheFullestPayslipStillHasOnePage)
{
    openAfterPayroll();
    Berlist row = payslips().front().row;
    for (const SlotGroup group : allSlotGroups) {
        // Each group is filled until hasFreeSlot says no, with a new code in each slot and an
        // eight-digit amount to make the lines wide.
        for (int code = 3; hasFreeSlot(row, group); ++code)
            appendSlot(row, group, code, 12'345'678);
    }
    row.blt192k = row.blt193 = row.blt194 = row.blt195 = row.blt30 = row.blt38 = 1'000;
    workspace.db().save(row);
    Berall year = workspace.db().from<Berall>().where(&Berall::all11, row.blt11).first().value();
    Beralk occasional;
    occasional.all11 = row.blt11;
    occasional.ho_00 = "01";
    // Fills ho_10 to ho_29, twenty columns, in both rows of totals, so the year takes its full
    // room as well.
    for (int column = 10; column <= 29; ++column) {
        year.set(QString("ho_%1").arg(column), 1'234'567);
        occasional.set(QString("ho_%1").arg(column), 1'234'567);
    }
    workspace.db().save(year);
    workspace.db().insert(occasional);

    run::printPayslip(workspace, row.blt11, Month(2025, 1), {.withYear = true});
    // Named as the payslip mailing names it: the person and the month.
    const Zantovar person = workspace.db().from<Zantovar>().where(&Zantovar::zan11, row.blt11).first().value();
    // A name such as Ábel Ottó gives zanber1_Ábel_Ottó_202501. Trailing blanks go first, or they
    // would become underscores.
    const QString name = "zanber1_" + trimRight(person.zan12).replace(' ', '_') + "_202501";
    keep(name);
    EXPECT_EQ(pdfPages(pdf(name)).size(), 1);
}

} // namespace
} // namespace zan::test
