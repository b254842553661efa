#include "app/running_program.h"
#include "core/format.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "payroll/company/company_folders.h"
#include "payroll/install/sample_company.h"
#include "payroll/lists/wage_card.h"
#include "payroll/rules/rulebook.h"
#include "support/month_end.h"
#include "support/pdf_text.h"

#include <QDir>

namespace zan::test {
namespace {

/// The sample company after a year of payroll, through the menu and the real windows.
class CardsOfAPaidYear : public RunningProgram {
protected:
    CardsOfAPaidYear()
    {
        install::addSamplePersons(data.db(), 2025, 40);
        for (int month = 1; month <= 12; ++month) {
            runMonth(data.company(), month);
            closeMonth(data.db(), month);
        }
        const Rulebook rules(data.company());
        const lists::CardCatalogue catalogue(rules);
        for (const Zantovar& employee : data.db().from<Zantovar>().all()) {
            if (!employee.zan44.isEmpty() && employee.zan44 < Date(2025, 12, 31))
                continue;
            const lists::Card card = lists::collectCard(rules, catalogue, lists::cardPerson(employee), {1, 12});
            if (const lists::CardRow* gross = lists::cardRow(card, "bruttó bér"))
                grossOf[employee.zan12.trimmed()] = round(gross->osszesen);
        }
        data.close();
    }

    std::map<QString, Number> grossOf;
};

TEST_F(CardsOfAPaidYear, EverybodysCardIsPrintedWithTheYearsGrossWage)
{
    startAs(adminPassword);
    app->printing().setPrinter(Printing::builtInPdfPrinter());
    app->printing().setPreview(false);
    app->printing().setPdfNaming(PdfNaming::WithDateTime);
    bar("berkart")->trigger();
    auto& form = dynamic_cast<Window&>(*app->mainWindow().workArea().activeWindow());
    click(form, "chkPreview");
    choose(form, "optMind", "Mindenki");
    click(form, "cmdRun");
    click(form, "cmdKarton");

    const QDir folder(pdfFolderOf(app->company()));
    const QStringList pdfs = folder.entryList({"berkart_*.pdf"});
    ASSERT_EQ(pdfs.size(), 1) << user.lastText().toStdString();
    const QString cards = pdfText(folder.filePath(pdfs.front()));
    ASSERT_GT(grossOf.size(), 20u);
    for (const auto& [name, gross] : grossOf) {
        const qsizetype start = cards.indexOf(name + " bérkartonja");
        ASSERT_GE(start, 0) << name.toStdString();
        const QString own = cards.mid(start, cards.indexOf(" bérkartonja", start + name.size() + 12) - start);
        const QRegularExpression line("bruttó bér[^\\n]*\\s" + formatPlain(gross) + "\\s");
        EXPECT_TRUE(own.contains(line)) << name.toStdString() << " " << gross;
    }
}

} // namespace
} // namespace zan::test
