/*
 * Checks the form "zanjeliv", which prints weekly and monthly attendance sheets. Its week and
 * month spinners drive each other, the caption of the weekly button and the month in the shared
 * state, and the first test walks through that chain. The others print and read the text of the
 * PDFs found in the workspace's folder. Files stay there for the whole test, so the order in which
 * the layouts are printed matters to the counts.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/install/starting_codes.h"
#include "rows/zankodszo.h"
#include "support/pdf_text.h"

#include <QAbstractButton>
#include <QDir>

namespace zan::test {
namespace {

class AttendanceSheetForm : public testing::Test {
protected:
    AttendanceSheetForm() : workspace(2025, Content::Sample) {}

    Window& open()
    {
        Window& form = workspace.open("zanjeliv");
        // Toggles the preview box first, so that print leaves files in the folder for printed() to
        // read.
        click(form, "chkPreview");
        return form;
    }
    static QString weeklyCaption(Window& form)
    {
        // Finds the button by the start of its text because the rest changes with the week; an
        // empty string means that there is no such button.
        for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
            if (button->text().startsWith("Heti"))
                return button->text();
        return {};
    }
    /// The texts of the PDFs of a layout, in the order of their names.
    QStringList printed(const QString& layout)
    {
        QStringList texts;
        // The pattern matches every name that begins with the layout, so "jelhavia" also finds the
        // files of "jelhaviaa". The shorter name has to be read before the longer layout is
        // printed.
        for (const QFileInfo& file :
             QDir(workspace.pdfFolder()).entryInfoList({layout + "*.pdf"}, QDir::Files, QDir::Name)) {
            if (const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES"); !folder.isEmpty())
                QFile::copy(file.filePath(), folder + "/" + file.fileName());
            texts << pdfText(file.filePath());
        }
        return texts;
    }

    // Must be declared before db, which is bound to it.
    TestWorkspace workspace;
    Database& db = workspace.db();
};

TEST_F(AttendanceSheetForm, OpensOnTodaysWeekAndMovesTheMonthOnlyWhenTheUserChangesASpinner)
{
    // Today is Saturday 15 March 2025, in the week of Monday 10 March.
    Window& form = open();
    picture(form, "zanjeliv");
    EXPECT_EQ(control(form, "spHét").integer(), 11);
    EXPECT_EQ(control(form, "spBer12").integer(), 3);
    EXPECT_EQ(weeklyCaption(form), "Heti jelenléti ív (.03.10):");

    // Week 1 of 2025 begins on Monday 30 December 2024, so going to it moves the month to 12, in
    // the form and in the shared state alike.
    type(form, "spHét", "1\t");
    EXPECT_EQ(weeklyCaption(form), "Heti jelenléti ív (.12.30):");
    EXPECT_EQ(control(form, "spBer12").integer(), 12);
    EXPECT_EQ(workspace.state().ho, 12);

    // 1 May 2025 is a Thursday; its week, the 18th, begins on Monday 28 April, which is why the
    // caption shows April although the month is 5.
    type(form, "spBer12", "5\t");
    EXPECT_EQ(control(form, "spHét").integer(), 18) << "the week of 1 May";
    EXPECT_EQ(control(form, "optJeliv").integer(), 2) << "entering the month chooses the monthly sheet";
    EXPECT_EQ(workspace.state().ho, 5);
    EXPECT_EQ(weeklyCaption(form), "Heti jelenléti ív (.04.28):");
}

TEST_F(AttendanceSheetForm, PrintsTheWeekAndEachMonthlyLayout)
{
    Window& form = open();
    click(form, "print");
    const QStringList week = printed("jelheti");
    ASSERT_EQ(week.size(), 1);
    // The printed range ends on the Friday: 10 to 14 March, five days and not seven.
    EXPECT_TRUE(week[0].contains("11. hete: 2025.03.10 – 2025.03.14")) << week[0].toStdString();

    type(form, "spBer12", "5\t");
    click(form, "print");
    const QStringList portrait = printed("jelhavia");
    ASSERT_EQ(portrait.size(), 1);
    EXPECT_TRUE(portrait[0].contains("2025. Május")) << portrait[0].left(400).toStdString();
    EXPECT_TRUE(portrait[0].contains("31.")) << "May has 31 days";

    choose(form, "optOrient", "Fekvő 6 fő/lap");
    click(form, "print");
    const QStringList landscape = printed("jelhavif");
    // May is split over two files, and the order by name puts the first half at index 0.
    ASSERT_EQ(landscape.size(), 2) << "days 1-15, then 16-31";
    EXPECT_TRUE(landscape[0].contains("15.") && !landscape[0].contains("16."));
    EXPECT_TRUE(landscape[1].contains("16.") && landscape[1].contains("31."));

    choose(form, "optOrient", "Álló 4 fő/lap");
    click(form, "print");
    EXPECT_EQ(printed("jelhaviaa").size(), 1);
    picturesOfReports(workspace.pdfFolder());
}

TEST_F(AttendanceSheetForm, ANarrowingThatFindsNobodyNamesItsConditionAndPrintsNothing)
{
    // With zan125 false for everybody, the condition ticked by chkZan125 can match no one,
    // whatever the sample data holds.
    db.setAll(db.from<Zantovar>(), &Zantovar::zan125, false);
    Window& form = open();
    click(form, "chkZan48");
    choose(form, "cboZan48", "ismeretlen v. nincs");
    click(form, "chkZan46");
    click(form, "chkZan125");
    click(form, "print");
    // The message goes on after the line break with the conditions in force, so the user can see
    // which one emptied the list.
    ASSERT_TRUE(workspace.user.lastText().startsWith("A megadott feltétellel nincsenek listázható adatok !\n"))
        << workspace.user.lastText().toStdString();
    EXPECT_TRUE(workspace.user.lastText().contains("nyugdíjas"));
    EXPECT_TRUE(printed("jelheti").isEmpty());
}

} // namespace
} // namespace zan::test
