/*
 * Stores people with a date of pay change, prints their notices through the "ertesites" form and
 * checks the text of the resulting PDF. open() switches on the preview before a test presses
 * print, and printed() then reads the file from the workspace's PDF folder.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/zanpot.h"
#include "support/pdf_text.h"

#include <QDir>

namespace zan::test {
namespace {

class PayChangeNoticeForm : public testing::Test {
protected:
    Zantovar add(const QString& name, Date changed, const Number& pay, Date left = {})
    {
        Zantovar person = workspace.data.plainEmployee(name, pay);
        person.zan115 = changed;
        person.zan44 = left;
        db.insert(person);
        return person;
    }
    Window& open()
    {
        Window& form = workspace.open("ertesites");
        click(form, "chkPreview");
        return form;
    }
    // Gives an empty string when there is no PDF, which is how the second test sees that nothing
    // was printed. QFile::copy does not overwrite, so a copy already in the pictures folder stays
    // as it is.
    QString printed()
    {
        const QString path = workspace.pdfFolder() + "/ertesites.pdf";
        if (const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES"); !folder.isEmpty())
            QFile::copy(path, folder + "/ertesites.pdf");
        return QFileInfo::exists(path) ? pdfText(path) : QString();
    }

    TestWorkspace workspace;
    Database& db = workspace.db();
};

TEST_F(PayChangeNoticeForm, ProposesTheRangeOfTheEmployedAndPrintsEveryoneInIt)
{
    const Zantovar anna = add("Alma Anna", {2025, 1, 1}, 290'800);
    add("Bodza Béla", {2025, 2, 3}, 400'000);
    add("Dió Dénes", {2024, 7, 1}, 290'800, {2025, 1, 31});
    Zanpot shift = db.newRow<Zanpot>();
    shift.zan11 = anna.zan11;
    shift.pot11 = 20;
    shift.pot14 = 30;
    db.insert(shift);

    Window& form = open();
    // Dénes's change is dated 2024.07.01 but he left on 2025.01.31, so the proposal starts with
    // Anna's date, not with his.
    EXPECT_EQ(control(form, "txtDattol").date(), Date(2025, 1, 1));
    EXPECT_EQ(control(form, "txtDatig").date(), Date(2025, 2, 3));
    click(form, "chkZan116");
    EXPECT_EQ(control(form, "txtDatig").date(), Date(2025, 1, 1)) << "only those paid the minimum wage";
    click(form, "chkZan116");
    // Moving the start back to Dénes's date takes him in, although he has left.
    type(form, "txtDattol", "2024.07.01\t");
    picture(form, "ertesites");
    click(form, "print");

    const QString notices = printed();
    EXPECT_TRUE(notices.contains("Alma Anna") && notices.contains("Bodza Béla") && notices.contains("Dió Dénes"));
    EXPECT_TRUE(notices.contains("290 800 Ft")) << notices.left(600).toStdString();
    // Comes from pot14 = 30 of Anna's shift row.
    EXPECT_TRUE(notices.contains("30,00 %"));
    picturesOfReports(workspace.pdfFolder());
}

TEST_F(PayChangeNoticeForm, ANarrowingThatFindsNobodyNamesItsCondition)
{
    add("Alma Anna", {2025, 1, 1}, 290'800);
    Window& form = open();
    // Anna's change of 2025.01.01 lies before this range, which leaves nobody to print.
    type(form, "txtDattol", "2025.02.01\t");
    type(form, "txtDatig", "2025.03.01\t");
    click(form, "print");
    EXPECT_TRUE(workspace.user.lastText().startsWith("A megadott feltétellel nincsenek listázható személyek !\n"))
        << workspace.user.lastText().toStdString();
    EXPECT_TRUE(workspace.user.lastText().contains("2025.02.01"));
    EXPECT_TRUE(printed().isEmpty());
}

} // namespace
} // namespace zan::test
