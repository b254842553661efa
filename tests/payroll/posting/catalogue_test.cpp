/*
 * Checks the catalogue that a posting run starts from: the summary rows with their codes, payees
 * and return fields, and the posting lines with their accounts. What it contains depends on the
 * year, the employer's return period, the stored parameters and the payees. A test therefore
 * changes the database first and then calls `layOut()`, which reads it through a new Rulebook. The
 * helpers `row()` and `lines()` look into the catalogue that the last `layOut()` stored.
 */
#include "core/clock.h"
#include "payroll/posting/catalogue.h"
#include "payroll/rules/rulebook.h"
#include "rows/zankodszo.h"
#include "rows/zanparm.h"
#include "store/database.h"
#include "store/query.h"
#include "support/test_company.h"

namespace zan::posting {
namespace {

struct CatalogueTest : ::testing::Test {
    // The year is a parameter so that a derived fixture can run the same helpers on the rules of
    // another year.
    explicit CatalogueTest(int year = 2025) : company(year) {}

    // Reads the whole employer, changes the one field and writes it back, so the other data of the
    // company stay as they are.
    void period(const QString& bevido)
    {
        Alkalmazo employer = company.company().employer();
        employer.bevido = bevido;
        company.company().setEmployer(employer);
    }
    const Catalogue& layOut()
    {
        const Rulebook rules(company.company());
        auto laidOut = layOutCatalogue(rules, clock);
        // A refusal becomes an exception with its text, so a test that expects a catalogue fails
        // with the reason.
        if (std::holds_alternative<Refusal>(laidOut))
            throw std::runtime_error(std::get<Refusal>(laidOut).text.toStdString());
        // Replaces the earlier catalogue, so a pointer obtained from `row()` must not be used
        // after another `layOut()`.
        catalogue = std::move(std::get<Catalogue>(laidOut));
        return catalogue;
    }
    // Null stands for a text without a row, which lets the tests check absence with the same call.
    const SummaryRow* row(const QString& text) const
    {
        const int recno = catalogue.summary.find(text);
        return recno ? &catalogue.summary.at(recno) : nullptr;
    }
    // Gives the lines of one source and item in catalogue order, as "part debit/credit text". A
    // line without a part begins with the space, as " 541./471. alapbér" does.
    std::vector<QString> lines(const QString& source, int item) const
    {
        std::vector<QString> result;
        for (const PostingLine& line : catalogue.postings.lines())
            if (line.bookpart == source && line.bookline == item)
                result.push_back(line.bookinv + u' ' + line.bookassets + u'/' + line.bookliabil + u' ' + line.bookdesc);
        return result;
    }

    test::TestCompany company;
    FixedClock clock{Date(2025, 3, 5), QTime(9, 8, 7)};
    Catalogue catalogue;
};

TEST_F(CatalogueTest, ReturnLinesFollowTheReturnPeriod)
{
    struct Case {
        const char* bevido;
        int withheldTax;
        int solidarity;
        int pension;
    };
    // The same row stands on another line of the return in each period: the pension contribution
    // on 34, 33, 30 and 22. The contribution base has a line, 13, in period "7" alone, and 0
    // elsewhere means no line.
    for (const Case& c : {Case{"1", 2, 24, 34}, Case{"2", 2, 24, 33}, Case{"3", 2, 22, 30}, Case{"7", 1, 16, 22}}) {
        period(c.bevido);
        layOut();
        SCOPED_TRACE(c.bevido);
        EXPECT_EQ(row(" bérből levont szja elöleg")->bevsor, c.withheldTax);
        EXPECT_EQ(row("m.váll. járulék")->bevsor, c.solidarity);
        EXPECT_EQ(row("18,5% társ.bizt. jár.")->bevsor, c.pension);
        EXPECT_EQ(row(" tb.jár.alap")->bevsor, QString(c.bevido) == u"7" ? 13 : 0);
    }
}

TEST_F(CatalogueTest, RowsCarryTheirCodesPayeesAndReturnFields)
{
    period("1");
    layOut();
    // Puts the codes into one string: "90 290 /" is title code 90 with tax type 290 and no return
    // field. A missing row gives an empty string, so it shows up as a failed comparison and not as
    // a null pointer.
    const auto fields = [&](const char* text) {
        const SummaryRow* r = row(text);
        return r ? QString::number(r->jogkod) + u' ' + r->adonem + u' ' + r->bevmez + u'/' + r->bevamez : QString();
    };
    EXPECT_EQ(fields("adóköt.alapbér"), "2  ADH011/");
    EXPECT_EQ(fields("adóköt.ingatlan bérleti díja"), "30  ADO122/ADB122");
    EXPECT_EQ(fields("adóköt.megbízási díj"), "26  ADO202/ADB202");
    EXPECT_EQ(fields("szja elöleg"), "90 290 /");
    EXPECT_EQ(fields("szoc.hozzájárulási adó"), "96 258 ADJ27/ADJ16");
    EXPECT_EQ(fields(" társ.bizt.jár.levon."), "91 407 /");
    EXPECT_EQ(fields("kiegészítő nyugdíjpénztári díj"), "15  ADJ22/");
    EXPECT_EQ(fields("különadó"), "86  ADL421/ADO421");
    EXPECT_EQ(fields("szakképz.h.járulás"), "97 182 ADHJ97/ADHJ97A");
    EXPECT_EQ(fields(" 4% eg.bizt. jár."), "0  ADJ151/ADJ150");
    EXPECT_EQ(fields(" 3% eg.bizt. jár."), "0  ADJ182/ADJ180");
    EXPECT_EQ(row("közteher mnyp.tagsággal")->atucim, "7770");
    EXPECT_EQ(row("magánszemély ekho")->atucim, "6377");
    // The same text twice: the look-up finds the first in text order, which is the lower record number.
    EXPECT_EQ(catalogue.summary.find("10,0% ny.bizt. jár."), catalogue.summary.find("10,0% ny.bizt. jár.kedv.") - 1);
    EXPECT_EQ(catalogue.summary.find("nincs ilyen sor"), 0);
    // Rows of other years and of other employers stay out.
    for (const char* text : {"eü. hozzájárulás", "start kártyás járulék", "kisvállalati adó (KIVA)", "tb. járulék",
                             " TESZOR adókedvezmény", " kifizetés tagdíj nélkül"})
        EXPECT_FALSE(row(text)) << text;
}

TEST_F(CatalogueTest, PostingLinesSplitTheTaxAdvanceAndTheContributions)
{
    layOut();
    // The parts "3" and "00003" are different lines with the same accounts, so a part must be
    // compared as text and not as a number.
    EXPECT_EQ(
        lines("LEV19", 90),
        (std::vector<QString>{"00000 471./462. szja előleg", "00001 471.1/462.1  levont  szja előleg",
                              "00002 471.2/462.2  kifizetöi szja előleg", "3 471.3/462.3  természetbeni szja előleg",
                              "00004 471.4/462.4  osztalék szja előleg", "00003 471.3/462.3  ingatlan szja előleg"}));
    EXPECT_EQ(lines("LEV19", 91), (std::vector<QString>{" 471.0/473.0 társadalombiztosítási járulék"}));
    EXPECT_EQ(lines("LEV19", 96).front(), "3 561./463. szociális hozzájárulási adó");
    EXPECT_EQ(lines("LEV19", 96).size(), 5u);
    EXPECT_EQ(lines("JOG11", 2), (std::vector<QString>{" 541./471. alapbér"}));
    const PostingLine& first = catalogue.postings.lines().front();
    EXPECT_EQ(first.date, Date(2025, 3, 5));
    EXPECT_EQ(first.time, "090807");
    // A key is the source, the item in two places and the part. A shortened key finds the first
    // line that begins with it: "LEV1990000" fits 00000 to 00004 and gives 00000, while "LEV19903"
    // reaches part "3". An unknown item gives 0.
    EXPECT_EQ(catalogue.postings.at(catalogue.postings.find("LEV1990000")).bookinv, "00000");
    EXPECT_EQ(catalogue.postings.at(catalogue.postings.find("LEV19903")).bookinv, "3");
    EXPECT_EQ(catalogue.postings.find("LEV1977"), 0);
}

TEST_F(CatalogueTest, PrivateFundRowsAndLinesGoByPayee)
{
    const int fund = 14; // "magánnyugdíjpénztári díj"
    {
        // The payees are committed, and the transaction is over, before the layout reads them.
        Transaction transaction(company.db());
        for (const char* code : {"0301", "0302", "0303"}) {
            Zanatut payee;
            payee.atu11 = code;
            payee.atu12 = QStringLiteral("Pénztár ") + code;
            // The payee 0302 has no bank account. It still gets its rows and its posting line, but
            // its row names no payee to transfer to.
            payee.atu15 = QString(code) == u"0302" ? QString() : QStringLiteral("11773016-00000000");
            payee.atu17 = fund;
            // The fourth digit becomes the part of the account after the point: "4791" appears as
            // 479.1 in the posting line.
            payee.atu34 = QStringLiteral("479") + QString(code).right(1);
            company.db().insert(payee);
        }
        transaction.commit();
    }
    layOut();
    EXPECT_EQ(catalogue.values.gnMnp, fund);
    QStringList texts;
    for (const SummaryRow& r : catalogue.summary.rows())
        if (r.jogcim.contains(u"magánnyugdíjpénztári díj"))
            texts << r.jogcim + u'|' + r.atucim;
    // Each fund has three rows, the fee itself, the part taken over and the net, in the order of
    // the payees. The row of the kind without a fund's code follows them all.
    EXPECT_EQ(texts, (QStringList{"0301 magánnyugdíjpénztári díj|0301", " átvállalt 0301 magánnyugdíjpénztári díj|",
                                  " nettó 0301 magánnyugdíjpénztári díj|", "0302 magánnyugdíjpénztári díj|",
                                  " átvállalt 0302 magánnyugdíjpénztári díj|", " nettó 0302 magánnyugdíjpénztári díj|",
                                  "0303 magánnyugdíjpénztári díj|0303", " átvállalt 0303 magánnyugdíjpénztári díj|",
                                  " nettó 0303 magánnyugdíjpénztári díj|", "magánnyugdíjpénztári díj|"}));
    EXPECT_EQ(row("magánnyugdíjpénztári díj")->bevmez, "ADJ80");
    // Here the payee's code is the part, so each fund is posted to a credit account of its own.
    EXPECT_EQ(lines("LEV11", fund), (std::vector<QString>{"0301 471./479.1 magánnyugdíjpénztári díj",
                                                          "0302 471./479.2 magánnyugdíjpénztári díj",
                                                          "0303 471./479.3 magánnyugdíjpénztári díj"}));
}

TEST_F(CatalogueTest, ARateThatChangesWithinTheYearGetsARowOfItsOwn)
{
    // A second parameter row, valid from September, differs from the first in the contribution
    // rate alone.
    Zanparm september = unstoredCopy(company.db().from<Zanparm>().first().value());
    september.par_modat = {2025, 9, 1};
    september.par_tbjar = 19;
    company.db().insert(september);
    layOut();
    const int old = catalogue.summary.find("18,5% társ.bizt. jár.");
    const int now = catalogue.summary.find("19,0% társ.bizt. jár.");
    ASSERT_NE(now, 0);
    // The new rate's row comes directly after the old one and shares its line and fields of the
    // return, so both rates are reported in the same place.
    EXPECT_EQ(now, old + 1);
    const SummaryRow& a = catalogue.summary.at(old);
    const SummaryRow& b = catalogue.summary.at(now);
    EXPECT_EQ(std::tuple(b.bevsor, b.bevmez, b.bevamez), std::tuple(a.bevsor, a.bevmez, a.bevamez));
    EXPECT_NE(catalogue.summary.find("19,0% társ.bizt. jár.kedv."), 0);
    // The rates that stayed got no second row.
    int pensionRows = 0;
    for (const SummaryRow& r : catalogue.summary.rows())
        pensionRows += r.jogcim == u"10,0% ny.bizt. jár." ? 1 : 0;
    // A second row for each unchanged rate would make this 4.
    EXPECT_EQ(pensionRows, 2); // ny1 and ny2, the same rate since 2012
}

TEST_F(CatalogueTest, RefusesWithoutTheParametersOfJanuary)
{
    // The layout is called directly here, since `layOut()` would turn the refusal into an
    // exception. The Rulebook is made after the parameters are gone.
    company.db().removeAll(company.db().from<Zanparm>());
    const Rulebook rules(company.company());
    const auto laidOut = layOutCatalogue(rules, clock);
    ASSERT_TRUE(std::holds_alternative<Refusal>(laidOut));
    EXPECT_EQ(std::get<Refusal>(laidOut).text, "Paraméter betöltési hiba,\nbérfeladás nem végezhető!");
}

// Runs the helpers on 2011, whose contributions differ from those of 2025.
struct EarlierYear : CatalogueTest {
    EarlierYear() : CatalogueTest(2011) {}
};

TEST_F(EarlierYear, LaysOutTheContributionsOfTheYear)
{
    layOut();
    // The first three texts are among those that the 2025 catalogue must not have, and the two
    // that must be missing here belong to later years. Together the tests hold the choice by year
    // from both sides.
    EXPECT_TRUE(row("tb. járulék"));
    EXPECT_EQ(row("tb. járulék")->jogkod, 0);
    EXPECT_TRUE(row("start kártyás járulék"));
    EXPECT_TRUE(row("eü. hozzájárulás"));
    EXPECT_FALSE(row("társ.bizt.járulék"));
    EXPECT_FALSE(row("szoc. hozzájár. adó levont"));
    EXPECT_TRUE(row(" tb.jár.alapból 24%"));
    EXPECT_TRUE(row(" tb.jár.alapból  3%"));
    EXPECT_TRUE(row(" 2% eg.bizt. jár."));
    // The social contribution's item has five posting lines in 2011 as in 2025, although its
    // summary rows differ.
    EXPECT_EQ(lines("LEV19", 96).size(), 5u);
}

} // namespace
} // namespace zan::posting
