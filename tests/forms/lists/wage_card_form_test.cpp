#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "support/pdf_text.h"

#include <QDir>

namespace zan::test {
namespace {

class WageCardWindow : public testing::Test {
protected:
    WageCardWindow()
    {
        ada = workspace.data.addEmployee("Ács Ada", 300'000);
        bela = workspace.data.addEmployee("Bozsik Béla", 400'000);
        for (const Zantovar* person : {&ada, &bela}) {
            for (int month = 1; month <= 3; ++month)
                payslip(*person, month, person->zan116);
        }
    }

    void payslip(const Zantovar& person, int month, const Number& gross)
    {
        Berlist p = db.newRow<Berlist>();
        p.blt11 = person.zan11;
        p.blt00 = p.blt10 = monthText(month);
        appendSlot(p, SlotGroup::WageItems, 99, gross);
        p.blt12 = p.blt16 = p.blt18 = gross;
        p.blt23 = gross * 665 / 1000;
        db.insert(p);
    }

    QString printed(const QString& layout)
    {
        const auto files = QDir(workspace.pdfFolder()).entryInfoList({layout + "*.pdf"});
        if (const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES"); !folder.isEmpty() && !files.isEmpty())
            QFile::copy(files[0].filePath(), folder + "/" + layout + ".pdf");
        EXPECT_FALSE(files.isEmpty()) << QDir(workspace.pdfFolder()).entryList().join('|').toStdString();
        return files.isEmpty() ? QString() : pdfText(files[0].filePath());
    }

    TestWorkspace workspace;
    Database& db = workspace.db();
    Zantovar ada;
    Zantovar bela;
};

TEST_F(WageCardWindow, CollectsEverybodyAndPrintsTheirCards)
{
    Window& form = workspace.open("berkart");
    EXPECT_TRUE(isPressable(form, "cmdRun"));
    click(form, "chkPreview");
    choose(form, "optMind", "Mindenki");
    click(form, "cmdRun");
    picture(form, "berkart");

    const QStringList texts = columnTexts(form, "Racs2", 0);
    EXPECT_TRUE(texts.contains("bruttó jövedelem")) << texts.join('|').toStdString();
    click(form, "cmdKarton");
    const QString text = printed("berkart");
    EXPECT_TRUE(text.contains("Ács Ada bérkartonja")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bozsik Béla bérkartonja"));
    // Their yearly gross wages.
    EXPECT_TRUE(text.contains(QRegularExpression("bruttó bér.*900000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("bruttó bér.*1200000")));
}

TEST_F(WageCardWindow, TheEndSpinnerSetsBothMonthsAndARunForOneRebuildsAfterAChange)
{
    Window& form = workspace.open("berkart");
    click(form, "cmdRun");
    const QStringList before = columnTexts(form, "Racs2", 13);
    type(form, "spFelho", "2\n");
    EXPECT_EQ(control(form, "spElho").integer(), 2);
    type(form, "spElho", "1\n");
    click(form, "cmdRun");
    EXPECT_NE(columnTexts(form, "Racs2", 13), before);
}

TEST_F(WageCardWindow, AnEmptyListDisablesTheRunAndThePrint)
{
    Window& form = workspace.open("berkart");
    choose(form, "optKik", "Megbízott");
    EXPECT_FALSE(isPressable(form, "cmdRun"));
    EXPECT_FALSE(isPressable(form, "cmdKarton"));
    EXPECT_FALSE(isPressable(form, "cmdAtlag"));
}

} // namespace
} // namespace zan::test
