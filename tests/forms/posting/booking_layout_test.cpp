#include "core/clock.h"
#include "core/text.h"
#include "payroll/posting/month_close.h"
#include "payroll/rules/rulebook.h"
#include "report/layout_folder.h"
#include "report/pdf.h"
#include "report/render.h"
#include "rows/zankod.h"
#include "store/database.h"
#include "support/pdf_text.h"
#include "support/test_company.h"

#include <QTemporaryDir>

namespace zan::posting {
namespace {

PostingLine line(const QString& assets, const QString& liabilities, const Number& amount, const QString& description,
                 const QString& part = "JOG11", int item = 2)
{
    return {.bookdate = Date(2025, 3, 31),
            .bookassets = assets,
            .bookliabil = liabilities,
            .booksum1 = amount,
            .bookdesc = description,
            .bookline = item,
            .bookpart = part,
            .bookwork = part == "JOG11" ? "1" : "3"};
}

QString dictionaryName(Database& db, const QString& code)
{
    return trim(db.from<Zankod>().where(&Zankod::kod1, code).first()->kod3);
}

TEST(BookingLayout, PrintsTheLinesWithAnAmountBySource)
{
    test::TestCompany company{2025};
    const Rulebook rules{company.company()};
    Cursors cursors;
    PostingLine pay = line("541.100", "471.000", Number(1'250'000), "Adóköteles alapbér");
    pay.booksum2 = Number(1'250'000);
    cursors.postings().append(pay);
    cursors.postings().append(line("541.200", "471.000", Number(80'000), "Prémium", "JOG11", 7));
    cursors.postings().append(line("541.300", "471.000", 0, "Nincs összege", "JOG11", 8));
    PostingLine fund = line("471.000", "479.100", Number(12'000), "Nyugdíjpénztári tagdíj", "LEV11", 5);
    fund.note2 = "0001 Minta Pénztár";
    cursors.postings().append(fund);

    const LayoutFolder layouts(company.installation().shippedFolder("reports"));
    report::Document document;
    const FixedClock clock(Date(2025, 4, 2));
    report::render(*layouts.load("booking"), postingListReport(rules, cursors, {3, 3}), clock, document);
    QTemporaryDir dir;
    const QString path = qEnvironmentVariable("ZANTOVAR_PICTURES", dir.path()) + "/booking.pdf";
    report::writePdf(document, path);
    const QString text = test::pdfText(path);
    for (const QString& expected :
         {QString("Havi bérfeladás a főkönyvi könyvelésnek"), QString("Feladási hó: 2025.03."),
          QString("Kifizetési jogcímek"), dictionaryName(company.db(), "LEV11"), QString("0001 Minta Pénztár"),
          QString("1 330 000")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Nincs összege"));
}

} // namespace
} // namespace zan::posting
