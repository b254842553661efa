/*
 * Tests the rows that carry one person's amounts for a return month: how field codes are derived,
 * which column a code reaches in a given tax year, and what stands in the database after a store.
 * PersonReturns and MonthReturns find, recall or make rows in memory, add and set change them, and
 * store or storePerson writes them out. Codes that take no amount are counted in a MissedCodes
 * that the caller owns and passes by pointer. The database tests start from an empty TestCompany,
 * insert earlier rows directly with stored, and read results back by query, often comparing record
 * numbers and delete marks too.
 */
#include "core/error.h"
#include "core/text.h"
#include "payroll/returns/field_codes.h"
#include "payroll/returns/person_returns.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/test_company.h"

#include <functional>

namespace zan::returns {
namespace {

// The three keys ascend as text: someone, other, third. Tests below rely on that order when they
// index rows sorted by person or expect record numbers in order of person.
const QString someone = "18001011238";
const QString other = "28001011236";
const QString third = "38001011233";
constexpr Date today{2025, 4, 2};

TEST(ReturnFieldCodes, TheRulesThatNameOneFieldAfterAnother)
{
    // A variant is a letter put after the whole code, so a code that already has one gets a
    // second: ADJ85J with Relief2020 becomes ADJ85JD. The code before it keeps its own case, as
    // adj206k shows.
    EXPECT_EQ(withVariant("ADB071", Variant::SingleContribution), "ADB071J");
    EXPECT_EQ(withVariant("ADJ85J", Variant::Relief2020), "ADJ85JD");
    EXPECT_EQ(withVariant("ADJ202", Variant::PlusCard), "ADJ202p");
    EXPECT_EQ(withVariant("ADJ202", Variant::ExtraCard), "ADJ202e");
    EXPECT_EQ(withVariant("ADJ200", Variant::StartCard), "ADJ200s");
    EXPECT_EQ(withVariant("adj206", Variant::Allowance), "adj206k");
    EXPECT_EQ(withVariant("adj206", Variant::AllowanceBase), "adj206a");
    EXPECT_EQ(withVariant("adj202", Variant::ExpectedRaise), "adj202n");

    // The exempt part is named by changing the third letter alone to E, F or G: ADO181 becomes
    // ADE181, and the line number stays.
    EXPECT_EQ(exemptPartOf("ADO181", ExemptPart::MothersOfFour), "ADE181");
    EXPECT_EQ(exemptPartOf("ADH011", ExemptPart::UnderTwentyFive), "ADF011");
    EXPECT_EQ(exemptPartOf("ADT22", ExemptPart::MothersUnderThirty), "ADG22");
    // A code too short to have a third letter gives an empty text, not an error.
    EXPECT_EQ(exemptPartOf("AD", ExemptPart::MothersOfFour), "");

    // sameLine replaces the first three letters and keeps what follows, whether that is 181 or
    // just 81.
    EXPECT_EQ(sameLine("ADB181", prefix::cost), "ADM181");
    EXPECT_EQ(sameLine("ADB181", prefix::method), "ADK181");
    EXPECT_EQ(sameLine("ADB132", prefix::advance), "ADA132");
    EXPECT_EQ(sameLine("ADL81", prefix::advance), "ADA81");
    EXPECT_EQ(sameLine("ADM705", prefix::gross), "ADB705");
    // The result is in capitals even when the code came in small letters, whereas withVariant
    // leaves the code as it was.
    EXPECT_EQ(sameLine("adb202", prefix::income), "ADO202");

    EXPECT_EQ(prefixOf("adj85j"), "ADJ");
    // isCode asks whether the code begins with the given text, in either case. A longer code
    // therefore passes and a shorter one fails, and an empty text matches nothing although it
    // would begin any code.
    EXPECT_TRUE(isCode("ADJ85J", u"ADJ85"));
    EXPECT_TRUE(isCode("adj85", u"ADJ85"));
    EXPECT_TRUE(isCode("ADJ858", u"ADJ85")); // the routing's test reads only so far
    EXPECT_FALSE(isCode("ADJ8", u"ADJ85"));
    EXPECT_FALSE(isCode("ADJ85", u""));
}

// Worked from the first tax year of each column in schema/: the column that an amount sent to the code reaches, or
// nothing. Keys, texts, dates, flags and dictionary item numbers take no amount in any year.
struct Reach {
    ReturnTable table;
    QString code;
    // An empty text means that the code reaches no column in that year, so it must turn up among
    // the missed codes instead.
    const char* in2011;
    const char* in2019;
    const char* in2025;

    // Any year other than 2011 and 2019 gets the answer for 2025, so another year in the loop
    // below would need a field and a case of its own.
    QString in(int year) const { return year == 2011 ? in2011 : year == 2019 ? in2019 : in2025; }
};
// No two entries reach the same column of the same table. The test adds 1'000 for each entry to a
// single row and expects exactly 1'000 back, so a repeated column would read 2'000.
const Reach reaches[] = {
    // table, code, and the column it reaches in 2011, 2019 and 2025
    {ReturnTable::Adobev, "ADH011", "adh011", "adh011", "adh011"},
    {ReturnTable::Adobev, sameLine("ADB181", prefix::cost), "adm181", "adm181", "adm181"},
    {ReturnTable::Adobev, "ADO445", "", "ado445", "ado445"},
    {ReturnTable::Adobev, "ADA442", "", "ada442", "ada442"},
    {ReturnTable::Adobev, "ADH072", "", "adh072", "adh072"},
    {ReturnTable::Adobev, exemptPartOf("ADO181", ExemptPart::MothersOfFour), "", "", "ade181"},
    {ReturnTable::Adobev, exemptPartOf("ADO181", ExemptPart::UnderTwentyFive), "", "", "adf181"},
    {ReturnTable::Adobev, exemptPartOf("ADO181", ExemptPart::MothersUnderThirty), "", "", "adg181"},
    {ReturnTable::Adobev, "ADHJ97", "", "adhj97", "adhj97"},
    {ReturnTable::Adobev, "ADT46", "", "", ""},  // a dictionary item number
    {ReturnTable::Adobev, "ZAN11", "", "", ""},  // the person
    {ReturnTable::Adobev, "ADJ50", "", "", ""},  // a date
    {ReturnTable::Adobev, "ADX999", "", "", ""}, // no year has it
    {ReturnTable::Adjbev, "ADJ85", "adj85", "adj85", "adj85"},
    {ReturnTable::Adjbev, withVariant("ADJ85", Variant::SingleContribution), "", "", "adj85j"},
    {ReturnTable::Adjbev, withVariant("ADB071", Variant::SingleContribution), "", "", "adb071j"},
    {ReturnTable::Adjbev, withVariant("ADJ85", Variant::Relief2020), "", "", "adj85d"},
    {ReturnTable::Adjbev, "ADJ261", "", "adj261", "adj261"},
    {ReturnTable::Adjbev, "ADJ162A", "", "", ""}, // a text
    {ReturnTable::Adjbev, "ADJ167X", "", "", ""}, // a flag
    {ReturnTable::Adjbev, "ADT12", "", "", ""},   // a key
    {ReturnTable::Adsbev, withVariant("ADJ200", Variant::StartCard), "adj200s", "adj200s", "adj200s"},
    {ReturnTable::Adsbev, withVariant("ADJ202", Variant::PlusCard), "adj202p", "adj202p", "adj202p"},
    {ReturnTable::Adsbev, withVariant("ADJ206", Variant::Allowance), "", "adj206k", "adj206k"},
    {ReturnTable::Adsbev, withVariant("ADJ202", Variant::ExpectedRaise), "", "adj202n", "adj202n"},
    {ReturnTable::Adsbev2, withVariant("ADJ200", Variant::StartCard), "adj200s", "adj200s", "adj200s"},
    {ReturnTable::Adebev, "ADJ85", "adj85", "adj85", "adj85"},
    {ReturnTable::Adjbev2, "ADJ85", "adj85", "adj85", "adj85"},
};

TEST(ReturnRows, WhichColumnEachCodeReachesInTheYears2011And2019And2025)
{
    for (const int year : {2011, 2019, 2025}) {
        // The year decides which columns the tables have, so each year gets its own company, with
        // its own rows and its own count of missed codes.
        test::TestCompany data(year, test::Content::Empty);
        MissedCodes missed;
        PersonReturns returns(data.db(), someone, "03", &missed);
        // One row in every table stands ready before anything is added, so an add that reaches a
        // column returns 1. The ASSERT ends the test if a row could not be made, because the
        // result of find is dereferenced unchecked below.
        for (const ReturnTable table : returnTables)
            ASSERT_NE(returns.findOrMake(table, today), nullptr) << year << nameOf(table).toStdString();

        QStringList nothing;
        for (const Reach& reach : reaches) {
            const QString column = reach.in(year);
            // add returns the number of rows it changed, which is 0 when the year has no such
            // column or the column takes no amount.
            EXPECT_EQ(returns.add(reach.table, reach.code, 1'000), column.isEmpty() ? 0 : 1)
                << year << reach.code.toStdString();
            if (column.isEmpty())
                nothing << nameOf(reach.table) + "." + reach.code.toUpper();
            else
                EXPECT_EQ(returns.find(reach.table)->amount(column), 1'000) << year << reach.code.toStdString();
        }
        // A second miss of a code already missed in the loop: 1'000 and then 500 must give one
        // entry with times 2 and total 1'500, not two entries.
        returns.add(ReturnTable::Adobev, "ADT46", 500);

        QStringList noted;
        for (const MissedCodes::Entry& entry : missed.entries()) {
            noted << nameOf(entry.table) + "." + entry.code;
            if (entry.code == "ADT46") {
                EXPECT_EQ(entry.times, 2);
                EXPECT_EQ(entry.total, 1'500);
            }
        }
        // Both lists are sorted because the comparison is about which codes were missed, not the
        // order in which they were noted.
        std::ranges::sort(nothing);
        std::ranges::sort(noted);
        EXPECT_EQ(noted, nothing) << year;

        // So far the amounts were checked in memory. After the store each is summed from the table
        // itself, and the sum is again 1'000 because the company holds one row per table.
        returns.store(data.db());
        for (const Reach& reach : reaches) {
            if (reach.in(year).isEmpty())
                continue;
            const RowType& type = *rowTypeNamed(nameOf(reach.table));
            EXPECT_EQ(Selection(data.db(), type).sum(ColumnRef(type, reach.in(year))), 1'000)
                << year << reach.code.toStdString();
        }
    }
}

TEST(ReturnRows, TheYearsColumnsWithTheirTypesAndWidths)
{
    test::TestCompany old(2011, test::Content::Empty);
    test::TestCompany data(2025, test::Content::Empty);
    const ReturnColumns adjbev(data.db(), ReturnTable::Adjbev);
    // Column names are accepted in small letters and in capitals alike.
    EXPECT_EQ(adjbev.width("adt12"), 3);
    EXPECT_EQ(adjbev.width("ADJ162A"), 4);
    EXPECT_EQ(adjbev.column("adj43")->type, FieldType::Date);
    EXPECT_EQ(adjbev.column("ADJ85J")->width, 10);
    // Asking for a column that the year lacks is no error: has is false and the width is 0.
    EXPECT_FALSE(ReturnColumns(old.db(), ReturnTable::Adjbev).has("adj85j"));
    EXPECT_EQ(ReturnColumns(old.db(), ReturnTable::Adjbev).width("adj85j"), 0);
    // The columns that tell one split of a person from another. A table with an empty split key,
    // such as Adobev, is not divided into splits.
    EXPECT_EQ(adjbev.splitKey(), (QStringList{"adt11", "adt12", "adt13", "adt14", "adt15", "adj43", "adt43"}));
    EXPECT_TRUE(ReturnColumns(data.db(), ReturnTable::Adobev).splitKey().isEmpty());
    const QStringList codes2025 = ReturnColumns(data.db(), ReturnTable::Adobev).codes();
    const QStringList codes2011 = ReturnColumns(old.db(), ReturnTable::Adobev).codes();
    EXPECT_EQ(codes2025.mid(0, 5), (QStringList{"zan11", "adt10", "adj50", "adt46", "adt64"}));
    EXPECT_TRUE(codes2025.contains("adh607"));
    EXPECT_FALSE(codes2011.contains("ado445"));
    // A new Adobev column in schema/ that starts after 2011 and is present in 2025 changes this
    // difference, so the number has to be kept in step.
    EXPECT_EQ(codes2025.size() - codes2011.size(), 52); // the columns of schema/ whose first year is after 2011
    // A code written as a literal, asked again and again of tables and years that have it or not, as a built text.
    const ReturnColumns adobev2025(data.db(), ReturnTable::Adobev);
    const ReturnColumns adobev2011(old.db(), ReturnTable::Adobev);
    // The same name is asked of a table that has it, of a year that lacks it and of another table,
    // then all over again. An answer remembered for one of them must not be given for another, and
    // -1 means absent.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(adobev2025.presentIndex(QStringLiteral("ado445")), adobev2025.presentIndex(QString("ado") + "445"));
        EXPECT_GE(adobev2025.presentIndex(QStringLiteral("ado445")), 0);
        EXPECT_EQ(adobev2011.presentIndex(QStringLiteral("ado445")), -1);
        EXPECT_EQ(adjbev.presentIndex(QStringLiteral("ado445")), -1);
        EXPECT_EQ(adjbev.presentIndex(QStringLiteral("ADJ85J")), adjbev.presentIndex(QStringLiteral("adj85j")));
    }

    // With the table gone, its columns report that it does not exist, findOrMake returns null and
    // add changes 0 rows. Callers must therefore check the pointer before using it.
    data.db().dropTable("adebev");
    PersonReturns returns(data.db(), someone, "03");
    EXPECT_FALSE(returns.columns(ReturnTable::Adebev).exists());
    EXPECT_EQ(returns.findOrMake(ReturnTable::Adebev, today), nullptr);
    EXPECT_EQ(returns.add(ReturnTable::Adebev, "ADJ85", 1), 0);

    ReturnRow& row = *returns.findOrMake(ReturnTable::Adobev, today);
    EXPECT_EQ(row.person(), someone);
    EXPECT_EQ(row.month(), "03");
    // findOrMake fills in the person, the month and the date it was given, before any set is
    // called.
    EXPECT_EQ(row.get("adj50"), Value(today));
    EXPECT_TRUE(row.set("adt46", 2));
    // A dictionary item number can be set but not added to, since a sum of two item numbers would
    // mean nothing.
    EXPECT_FALSE(row.add("adt46", 2));
    // An unknown name reads as null, while a text put into an amount column throws.
    EXPECT_TRUE(row.get("nincsilyen").isNull());
    EXPECT_THROW(row.set("adh011", "szöveg"), Error);

    PersonReturns oldReturns(old.db(), someone, "03");
    ReturnRow& oldRow = *oldReturns.findOrMake(ReturnTable::Adobev, today);
    EXPECT_FALSE(oldRow.set("ado445", 5));
    // A column that other years have but this one lacks reads as a zero amount, not as null like
    // an unknown name, and setting it returns false without throwing.
    EXPECT_EQ(oldRow.get("ado445"), Value(Number(0)));

    // Posting months of 2009 send Adjbev and Adsbev to their second tables, and January 2010 is
    // back on the first. Adobev stays itself even for August 2009.
    EXPECT_EQ(forPostingMonth(ReturnTable::Adjbev, Month(2009, 7)), ReturnTable::Adjbev2);
    EXPECT_EQ(forPostingMonth(ReturnTable::Adsbev, Month(2009, 12)), ReturnTable::Adsbev2);
    EXPECT_EQ(forPostingMonth(ReturnTable::Adsbev, Month(2010, 1)), ReturnTable::Adsbev);
    EXPECT_EQ(forPostingMonth(ReturnTable::Adobev, Month(2009, 8)), ReturnTable::Adobev);
}

// Inserts a row straight into the table, past PersonReturns, to stand for what was there before or
// what another user wrote. The returned copy carries the record number, which the tests compare
// later.
template <class R>
R stored(Database& db, const QString& month, const Number& amount, bool deleted = false,
         const QString& person = someone)
{
    R row = db.newRow<R>();
    row.zan11 = person;
    row.adt10 = month;
    row.deleted = deleted;
    // The branch not chosen is left out when the template is instantiated, so a row type needs
    // just the amount field of its own branch.
    if constexpr (std::is_same_v<R, Adobev>)
        row.adh011 = amount;
    else
        row.adj16 = amount;
    db.insert(row);
    return row;
}

TEST(ReturnRows, FindOrMakeRecallsADeletedRowAndDeletesDuplicates)
{
    test::TestCompany data(2025, test::Content::Empty);
    Database& db = data.db();
    // The month starts with a deleted Adobev row and two live Adsbev rows. The row of month 04
    // must come through untouched.
    const Adobev gone = stored<Adobev>(db, "03", 1, true);
    const Adsbev first = stored<Adsbev>(db, "03", 7);
    stored<Adsbev>(db, "03", 8);
    stored<Adobev>(db, "04", 9);

    {
        PersonReturns returns(db, someone, "03");
        ReturnRow& row = *returns.findOrMake(ReturnTable::Adobev, today);
        EXPECT_EQ(row.row().recno, gone.recno);
        // A recalled row still holds its old amount of 1. Without the clear below, adding 400'000
        // would give 400'001; clear empties the amounts but keeps the person.
        EXPECT_EQ(row.amount("adh011"), 1);
        row.clear();
        EXPECT_EQ(row.person(), someone);
        row.add("adh011", 400'000);
        returns.findOrMake(ReturnTable::Adsbev, today)->add("adj16", 1);
        returns.findOrMake(ReturnTable::Adebev, today);
        returns.store(db);
    }
    const auto adobev = db.from<Adobev>().where(&Adobev::adt10, "03").withDeleted().all();
    ASSERT_EQ(adobev.size(), 1u);
    EXPECT_FALSE(adobev[0].deleted);
    EXPECT_EQ(adobev[0].adh011, 400'000);
    const auto adsbev = db.from<Adsbev>().where(&Adsbev::adt10, "03").all();
    ASSERT_EQ(adsbev.size(), 1u);
    // The first duplicate is the one kept, with 7 + 1 = 8. The deleted one also held 8, so the
    // amount alone would not tell them apart and the record number decides.
    EXPECT_EQ(adsbev[0].recno, first.recno);
    EXPECT_EQ(adsbev[0].adj16, 8);
    EXPECT_EQ(db.from<Adobev>().where(&Adobev::adt10, "04").count(), 1);

    // Twice over, and with a row that another user made in between: one row, the later one's.
    for (int run = 0; run < 2; ++run) {
        PersonReturns returns(db, someone, "03");
        returns.findOrMake(ReturnTable::Adobev, today)->set("adh011", Number(500'000 + run));
        // This row comes after findOrMake has read the table, so store itself has to deal with it.
        // It must not survive beside the row in memory, which keeps its record number through both
        // runs.
        stored<Adobev>(db, "03", 3);
        returns.store(db);
    }
    const auto again = db.from<Adobev>().where(&Adobev::adt10, "03").all();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].adh011, 500'001);
    EXPECT_EQ(again[0].recno, gone.recno);
}

TEST(ReturnRows, AMonthOfManyPersonsIsReadAndStoredAtOnce)
{
    test::TestCompany data(2025, test::Content::Empty);
    Database& db = data.db();
    const Adobev kept = stored<Adobev>(db, "03", 1);
    stored<Adobev>(db, "03", 2);
    stored<Adobev>(db, "03", 3, false, other);
    stored<Adobev>(db, "04", 4, false, third);

    MissedCodes missed;
    MonthReturns month(db, "03", &missed);
    ASSERT_NE(month.of(someone).find(ReturnTable::Adobev), nullptr);
    // Of the two rows that this person has for the month, find gives the first. It makes nothing,
    // so the third person, whose row is in month 04, gets null below.
    EXPECT_EQ(month.of(someone).find(ReturnTable::Adobev)->row().recno, kept.recno);
    EXPECT_EQ(month.of(third).find(ReturnTable::Adobev), nullptr);
    month.of(someone).findOrMake(ReturnTable::Adobev, today)->add("adh011", 10);
    month.of(third).findOrMake(ReturnTable::Adobev, today)->add("adh011", 30);
    // set returns the number of rows changed, as add does. The add after it reaches no amount, so
    // that one alone leaves a missed code, noted in capitals.
    EXPECT_EQ(month.of(third).set(ReturnTable::Adobev, "adt46", 2), 1);
    month.of(third).add(ReturnTable::Adobev, "adt46", 1);
    stored<Adobev>(db, "03", 5, false, third); // meanwhile, by another user
    month.store(db);

    const auto rows = db.from<Adobev>().orderBy(&Adobev::zan11).orderBy(&Adobev::adt10).all();
    ASSERT_EQ(rows.size(), 4u);
    // 1 + 10 = 11 on the first row, and the duplicate with 2 is gone. The other person was never
    // touched and keeps 3.
    EXPECT_EQ(std::tuple(rows[0].zan11, rows[0].adt10, rows[0].adh011, rows[0].recno),
              std::tuple(someone, QString("03"), Number(11), kept.recno));
    EXPECT_EQ(std::tuple(rows[1].zan11, rows[1].adh011), std::tuple(other, Number(3)));
    // The amount is 30 from memory, not the 5 inserted meanwhile, and adt46 is still the 2 that
    // was set because the add was refused.
    EXPECT_EQ(std::tuple(rows[2].zan11, rows[2].adt10, rows[2].adh011, rows[2].adt46),
              std::tuple(third, QString("03"), Number(30), 2));
    EXPECT_EQ(std::tuple(rows[3].zan11, rows[3].adt10), std::tuple(third, QString("04")));
    ASSERT_EQ(missed.entries().size(), 1u);
    EXPECT_EQ(missed.entries()[0].code, "ADT46");
}

SplitKey split(const QString& activity, Date start)
{
    // The activity is padded to the three characters of adt12, so readers must trim it before
    // comparing. Two columns of the year's split key, adt15 and adt43, are not given.
    return {{"adt11", "0"}, {"adt12", activity + " "}, {"adt13", "250310"}, {"adt14", "001"}, {"adj43", start}};
}

TEST(ReturnRows, SplitsAreFoundByTheYearsKey)
{
    test::TestCompany data(2025, test::Content::Empty);
    Database& db = data.db();
    {
        PersonReturns returns(db, someone, "03");
        returns.findOrMakeSplit(ReturnTable::Adjbev, split("20", Date(2025, 3, 10)), OtherSplits::Delete, today)
            ->add("adj16", 1);
        returns.findOrMakeSplit(ReturnTable::Adjbev, split("25", Date(2025, 3, 1)), OtherSplits::Keep, today)
            ->add("adj16", 2);
        // The same activity with another start date is another split, because adj43 belongs to the
        // key. That makes three rows.
        returns.findOrMakeSplit(ReturnTable::Adjbev, split("25", Date(2025, 3, 20)), OtherSplits::Keep, today)
            ->add("adj16", 3);
        EXPECT_EQ(returns.rows(ReturnTable::Adjbev).size(), 3u);
        EXPECT_EQ(returns.add(ReturnTable::Adjbev, "adj85", 10), 3);
        const auto activity25 = [](const ReturnRow& row) { return trimRight(row.get("adt12").text()) == "25"; };
        // The condition picks the two rows of activity 25. Three rows have 10 and two get 5 more,
        // which gives the 40 summed after the store.
        EXPECT_EQ(returns.add(ReturnTable::Adjbev, "adj85", 5, activity25), 2);
        returns.store(db);
    }
    EXPECT_EQ(db.from<Adjbev>().sum(&Adjbev::adj85), 40);
    Adjbev firstSplit = *db.from<Adjbev>().where(&Adjbev::adj16, 1).first();
    // Removing leaves the row marked as deleted with its amounts in place, and the blocks below
    // recall it by its record number.
    db.remove(firstSplit);

    // A rebuild recalls the first split and deletes the others; a second item keeps every split.
    {
        PersonReturns returns(db, someone, "03");
        // findSplit passes over deleted rows, whereas findOrMakeSplit brings them back.
        EXPECT_EQ(returns.findSplit(ReturnTable::Adjbev, split("20", Date(2025, 3, 10))), nullptr);
        ReturnRow& row =
            *returns.findOrMakeSplit(ReturnTable::Adjbev, split("20", Date(2025, 3, 10)), OtherSplits::Delete, today);
        EXPECT_EQ(row.row().recno, firstSplit.recno);
        EXPECT_EQ(returns.rows(ReturnTable::Adjbev).size(), 1u);
        returns.store(db);
    }
    EXPECT_EQ(db.from<Adjbev>().count(), 1);
    EXPECT_EQ(db.from<Adjbev>().first()->recno, firstSplit.recno);
    {
        PersonReturns returns(db, someone, "03");
        returns.findOrMakeSplit(ReturnTable::Adjbev, split("25", Date(2025, 3, 20)), OtherSplits::Keep, today);
        ReturnRow& kept =
            *returns.findOrMakeSplit(ReturnTable::Adjbev, split("20", Date(2025, 3, 10)), OtherSplits::Keep, today);
        // The amount of 1 from the very first build has survived the deletion, the recall and two
        // stores. A caller that rebuilds a split from nothing has to clear it first.
        EXPECT_EQ(kept.amount("adj16"), 1);
        returns.store(db);
    }
    EXPECT_EQ(db.from<Adjbev>().count(), 2);

    // Without a key: the first split, alone.
    {
        PersonReturns returns(db, someone, "03");
        // findOrMake on a table with splits keeps the first and deletes the rest, so the count
        // falls from 2 to 1. Code that wants to keep several splits must go through
        // findOrMakeSplit.
        EXPECT_EQ(returns.findOrMake(ReturnTable::Adjbev, today)->row().recno, firstSplit.recno);
        returns.store(db);
    }
    EXPECT_EQ(db.from<Adjbev>().count(), 1);
}

/// The month's rows of one table as they stand: record number, person, first amount, delete mark.
template <class R>
std::vector<std::tuple<RecNo, QString, Number, bool>> standing(const Database& db)
{
    std::vector<std::tuple<RecNo, QString, Number, bool>> rows;
    // Deleted rows are included, so a row that was merely marked instead of removed shows up as a
    // difference between two companies.
    for (const R& row : db.from<R>().withDeleted().all()) {
        if constexpr (std::is_same_v<R, Adobev>)
            rows.emplace_back(row.recno, row.zan11, row.adh011, row.deleted);
        else
            rows.emplace_back(row.recno, row.zan11, row.adj16, row.deleted);
    }
    return rows;
}

/// One month's work on two empty companies: stored at once, and written ahead person by person as the wage posting
/// writes a large month.
struct BothWays {
    test::TestCompany atOnce{2025, test::Content::Empty};
    test::TestCompany byPerson{2025, test::Content::Empty};

    // Both companies are built before the work runs on them, and they differ in the early flag
    // alone. Any difference in their rows then comes from writing persons ahead.
    explicit BothWays(const std::function<void(Database& db, bool early)>& work)
    {
        work(atOnce.db(), false);
        work(byPerson.db(), true);
    }
};

TEST(ReturnRows, AMonthMadeAfreshAndWrittenPersonByPersonStandsAsOneStoreWouldHaveWrittenIt)
{
    // Persons come in any order: the one with the first key is made last, as a person without payroll is.
    const auto work = [&](Database& db, bool early) {
        stored<Adobev>(db, "03", 1);
        stored<Adobev>(db, "02", 2, false, third);
        // Afresh does not build on the month's earlier rows: the row with 1 inserted above is gone
        // at the end, even among deleted rows, and its person ends with 10, not 11.
        MonthReturns month(db, "03", MonthReturns::Afresh{});
        Transaction transaction(db);
        const auto leave = [&](const QString& person) {
            if (early)
                month.storePerson(db, person);
        };
        month.of(third).findOrMake(ReturnTable::Adobev, today)->add("adh011", 30);
        month.of(third)
            .findOrMakeSplit(ReturnTable::Adjbev, split("20", Date(2025, 3, 1)), OtherSplits::Delete, today)
            ->add("adj16", 3);
        leave(third);
        month.of(other).findOrMake(ReturnTable::Adobev, today)->add("adh011", 20);
        leave(other);
        // What a later phase adds to persons let go, on their rows read back: a new split, amounts.
        month.of(other)
            .findOrMakeSplit(ReturnTable::Adjbev, split("25", Date(2025, 3, 5)), OtherSplits::Keep, today)
            ->add("adj16", 2);
        month.of(other).add(ReturnTable::Adobev, "adh011", 5);
        month.of(third).add(ReturnTable::Adobev, "adh011", 7);
        EXPECT_EQ(month.of(third).rows(ReturnTable::Adjbev).size(), 1u);
        // This person has the lowest key but is made last, after the others may already be
        // written. His row must still get the lowest record number of the month.
        month.of(someone).findOrMake(ReturnTable::Adobev, today)->add("adh011", 10);
        month.of(someone)
            .findOrMakeSplit(ReturnTable::Adjbev, split("20", Date(2025, 3, 1)), OtherSplits::Delete, today)
            ->add("adj16", 1);
        month.store(db);
        transaction.commit();
    };
    BothWays companies(work);

    const auto adobev = standing<Adobev>(companies.atOnce.db());
    ASSERT_EQ(adobev.size(), 4u);
    // The record number is taken from the row itself, so this checks just the rest: 20 + 5 = 25
    // for the second person and 30 + 7 = 37 for the third. The comparison of the two companies
    // covers the numbers.
    EXPECT_EQ(adobev[1], std::tuple(std::get<0>(adobev[1]), someone, Number(10), false));
    EXPECT_EQ(adobev[2], std::tuple(std::get<0>(adobev[2]), other, Number(25), false));
    EXPECT_EQ(adobev[3], std::tuple(std::get<0>(adobev[3]), third, Number(37), false));
    EXPECT_EQ(standing<Adobev>(companies.byPerson.db()), adobev);
    EXPECT_EQ(standing<Adjbev>(companies.byPerson.db()), standing<Adjbev>(companies.atOnce.db()));
    EXPECT_EQ(standing<Adjbev>(companies.atOnce.db()).size(), 3u);
}

TEST(ReturnRows, ASplitWrittenAheadAndDeletedByALaterBuildLeavesTheRecordNumbersOfOneStore)
{
    const auto work = [&](Database& db, bool early) {
        stored<Adjbev>(db, "02", 1);
        stored<Adjbev>(db, "03", 2, false, third);
        MonthReturns month(db, "03", MonthReturns::Afresh{});
        Transaction transaction(db);
        const auto first = [&](const QString& person, int amount) {
            month.of(person)
                .findOrMakeSplit(ReturnTable::Adjbev, split("20", Date(2025, 3, 1)), OtherSplits::Delete, today)
                ->add("adj16", amount);
        };
        // A build of another split that deletes the person's others, as a later item of another quality may.
        const auto rebuilt = [&](const QString& person, int amount) {
            month.of(person)
                .findOrMakeSplit(ReturnTable::Adjbev, split("25", Date(2025, 3, 5)), OtherSplits::Delete, today)
                ->add("adj16", amount);
        };
        // The first row written goes again: the numbers close up from the row of February on.
        first(third, 3);
        if (early)
            month.storePerson(db, third);
        // Held until the store, as a person whom a later phase comes back to: his deleted row is never written.
        first(other, 2);
        rebuilt(other, 20);
        // In the early run this deletes a split that is already in the table. It must vanish
        // altogether, since a row left with a delete mark would make five rows and shift the
        // numbers.
        rebuilt(third, 30);
        first(someone, 1);
        month.store(db);
        transaction.commit();
    };
    BothWays companies(work);

    const auto adjbev = standing<Adjbev>(companies.atOnce.db());
    ASSERT_EQ(adjbev.size(), 4u);
    // The record numbers run on without a gap from the February row, in order of person and not in
    // the order of the builds.
    EXPECT_EQ(adjbev[1], std::tuple(std::get<0>(adjbev[0]) + 1, someone, Number(1), false));
    EXPECT_EQ(adjbev[2], std::tuple(std::get<0>(adjbev[0]) + 2, other, Number(20), false));
    EXPECT_EQ(adjbev[3], std::tuple(std::get<0>(adjbev[0]) + 3, third, Number(30), false));
    EXPECT_EQ(standing<Adjbev>(companies.byPerson.db()), adjbev);
}

TEST(ReturnRows, APersonsRowsAreWrittenAheadOnlyWhenMadeAfreshInAnOpenTransaction)
{
    test::TestCompany data(2025, test::Content::Empty);
    Database& db = data.db();
    MonthReturns afresh(db, "03", MonthReturns::Afresh{});
    afresh.of(someone).findOrMake(ReturnTable::Adobev, today);
    // Without an open transaction storePerson refuses to write, as a month written in part could
    // not be taken back as a whole.
    EXPECT_THROW(afresh.storePerson(db, someone), Error);
    Transaction transaction(db);
    MonthReturns read(db, "03");
    read.of(someone).findOrMake(ReturnTable::Adobev, today);
    // Here a transaction is open, but the month was read in the ordinary way and not made afresh,
    // so writing ahead is refused too.
    EXPECT_THROW(read.storePerson(db, someone), Error);
    EXPECT_EQ(db.from<Adobev>().withDeleted().count(), 0);
}

TEST(ReturnRows, APersonsRowsAreStoredWholeOrNotAtAll)
{
    test::TestCompany data(2025, test::Content::Empty);
    Database& db = data.db();
    PersonReturns returns(db, someone, "03");
    returns.findOrMake(ReturnTable::Adobev, today)->add("adh011", 400'000);
    // set takes the text although adt12 holds three characters, and the error comes at store.
    returns.findOrMake(ReturnTable::Adjbev, today)->set("adt12", "1234"); // wider than its column
    EXPECT_THROW(returns.store(db), Error);
    // The Adobev row was valid in itself, yet it is not written either. The test opens no
    // transaction, so store alone has to see to that.
    EXPECT_EQ(db.from<Adobev>().withDeleted().count(), 0);
    EXPECT_EQ(db.from<Adjbev>().withDeleted().count(), 0);
}

} // namespace
} // namespace zan::returns
