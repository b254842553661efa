/*
 * Checks the yearly wage card: how collectCard turns payslips, payroll items and posted rows into
 * card rows, how writeAverages stores the averages with the person, and how the cards are printed
 * as text. Most tests put rows into a temporary company through the fixture, build a Rulebook and
 * a CardCatalogue from it, collect a card and look its rows up by their text. A row has twelve
 * months and a total, and the total may carry markers in its hundredths, which is why many checks
 * round it. The write-back tests also add the year 2026 and compare both databases afterwards.
 */
#include "payroll/lists/wage_card.h"
#include "payroll/lists/wage_card_print.h"

#include "core/error.h"
#include "core/progress.h"
#include "payroll/company/installation.h"
#include "payroll/rules/field_text.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/small_business_tax.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adobev.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zanparm.h"
#include "store/company_lock.h"
#include "store/transaction.h"
#include "support/further_company.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace zan::lists {
namespace {

struct MonthItem {
    int month;
    Number gross;
    Number days;
};

class WageCard : public testing::Test {
protected:
    // The employee is created in the company, so company has to stay declared before person:
    // members are initialised in the order of their declaration.
    WageCard() : person(company.addEmployee("Átlag Ádám", 300'000)) {}

    /// The first title that counts into absence pay.
    int averagingTitle()
    {
        // Takes the code from the shipped titles instead of fixing a number here. Returns 0 after
        // recording a failure when no title has both jog19 and a name that is not blank.
        const Rulebook rules(company.company());
        for (const Berjogcm& title : rules.titles().all()) {
            if (title.jog19 && !title.jog11.trimmed().isEmpty())
                return title.jog10;
        }
        ADD_FAILURE() << "no title counts into absence pay";
        return 0;
    }

    // Stores the given items in one transaction, all under the same averaging title. Without a key
    // they belong to the fixture's person.
    void addItems(const std::vector<MonthItem>& items, const QString& key = {})
    {
        const int title = averagingTitle();
        Transaction transaction(company.db());
        for (const MonthItem& given : items) {
            Zanber item = company.db().newRow<Zanber>();
            item.ber11 = key.isEmpty() ? person.zan11 : key;
            item.ber10 = item.ber12 = monthText(given.month);
            item.ber14 = given.gross;
            item.ber27 = title;
            item.ber29 = given.days;
            item.ber18 = true; // a monthly payroll item: it counts only into the averages
            company.db().insert(item);
        }
        transaction.commit();
    }

    Berlist payslip(int month)
    {
        Berlist p = company.db().newRow<Berlist>();
        p.blt11 = person.zan11;
        // Both months start out equal. blt00 decides the column of the card and blt10 is shown as
        // the posting month, so a test of late posting changes blt10 alone.
        p.blt00 = p.blt10 = monthText(month);
        return p;
    }

    // Works on a copy, because insert takes a row it may change; the caller's payslip stays as it
    // was.
    void store(Berlist p) { insert(p); }

    void insert(Row& row)
    {
        Transaction transaction(company.db());
        company.db().insert(row);
        transaction.commit();
    }

    /// A title of the company's own, after the shipped ones.
    Berjogcm addTitle(const QString& name, int taxType)
    {
        Berjogcm title = company.db().newRow<Berjogcm>();
        // The code is one above the highest stored, read afresh at each call. The title is not
        // inserted here, so the caller must insert it before asking for another, or both get the
        // same code.
        title.jog10 = Rulebook(company.company()).titles().highestCode() + 1;
        title.jog11 = name;
        title.jog13 = taxType;
        return title;
    }

    /// A contractor's payment in a month.
    Zanber paymentOf(const Zanalk& contractor, const QString& month, const Number& gross)
    {
        // Returned without being stored, so that a test can still set its title, deductions and
        // flags before it calls insert.
        Zanber item = company.db().newRow<Zanber>();
        item.ber11 = contractor.alk11;
        item.ber10 = item.ber12 = month;
        item.ber14 = gross;
        return item;
    }

    Card cardOf(const Zanalk& contractor)
    {
        // The rules are read anew for each card, so titles, parameters and employer data stored
        // just before are taken into account.
        const Rulebook rules(company.company());
        const CardCatalogue catalogue(rules);
        return collectCard(rules, catalogue, cardPerson(contractor), {1, 12});
    }

    Card cardOf(CardRange range, const Zantovar& whom)
    {
        // The person is taken from the object passed in, not read back from the database. Tests
        // may therefore change fields of person, such as zan126, without saving them.
        const Rulebook rules(company.company());
        const CardCatalogue catalogue(rules);
        return collectCard(rules, catalogue, cardPerson(whom), range);
    }
    Card cardOf(CardRange range) { return cardOf(range, person); }

    static const CardRow& row(const Card& card, const QString& text)
    {
        // The result points into the card, so the card must outlive it. A missing row ends the
        // test with its name instead of a null pointer being followed.
        const CardRow* found = cardRow(card, text);
        if (!found)
            throw std::runtime_error(("no row " + text).toStdString());
        return *found;
    }

    static void expectNoTaxableRow(const Card& card)
    {
        // Rows of taxable and tax-free income are told by how their text begins, whatever title
        // follows.
        for (const CardRow& row : card)
            EXPECT_FALSE(row.jogcim.startsWith("adóköt.") || row.jogcim.startsWith("adóment."))
                << row.jogcim.toStdString();
    }

    // Reads the stored state from the given database, since writeAverages changes the database and
    // not the person held here. The person must exist there, as the result is dereferenced
    // unchecked.
    Zantovar reread(Database& db) { return *db.from<Zantovar>().where(&Zantovar::zan11, person.zan11).first(); }

    test::TestCompany company;
    Zantovar person;
    ScriptedPrompter prompter;
    SilentProgress progress;
};

// March is left out on purpose, to show that a month without items does not pull an average down.
// The sum is 1,590,000 over 103 days.
const std::vector<MonthItem> firstHalf = {
    {1, 300'000, 21}, {2, 330'000, 20}, {4, 320'000, 22}, {5, 320'000, 19}, {6, 320'000, 21}};

TEST_F(WageCard, AveragesOfTheFirstHalfYearAreWrittenIntoBothYears)
{
    addItems(firstHalf);
    const Card card = cardOf({1, 6});

    EXPECT_EQ(round(row(card, "átlagkereset alapja").osszesen), 1'590'000);
    const CardRow& daily = row(card, "egy napi átlagkereset");
    const CardRow& monthly = row(card, "egy havi átlagkereset");
    // 1,590,000 / 103 = 15,436.89, rounded to 15,437. The monthly figure is 22 times the rounded
    // daily one: 15,437 × 22 = 339,614, where the unrounded value would give 339,612.
    EXPECT_EQ(round(daily.osszesen), 15'437);
    EXPECT_EQ(round(monthly.osszesen), 339'614);
    const struct {
        int month;
        int daily, monthly;
    } months[] = {{1, 14'286, 314'292}, {2, 16'500, 363'000}, {3, 0, 0}, {5, 16'842, 370'524}};
    // The same rule holds within a month. January: 300,000 / 21 rounds to 14,286, and 14,286 × 22
    // = 314,292. March has no items and stays 0 instead of dividing by no days.
    for (const auto& expected : months) {
        EXPECT_EQ(daily.month(expected.month), expected.daily) << expected.month;
        EXPECT_EQ(monthly.month(expected.month), expected.monthly) << expected.month;
    }
    const CardRow& quarterly = row(card, "negyedévi átlagkereset");
    // A quarter's average stands in its last month and is the mean of the months that have items:
    // (300,000 + 330,000) / 2 = 315,000 for the first quarter, without March. The total stays 0
    // because the range does not cover the whole year.
    EXPECT_EQ(quarterly.month(3), 315'000);
    EXPECT_EQ(quarterly.month(6), 320'000);
    EXPECT_EQ(quarterly.osszesen, 0);

    const Alkalmazo next = test::addYear(company, 2026);
    // The answer has to be queued before the call, which asks whether the next year is to be
    // updated as well.
    prompter.willAnswer(Answer::Yes);
    ASSERT_TRUE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    EXPECT_TRUE(prompter.said("Frissítsük a 2026. évi állományban is ?"));
    EXPECT_TRUE(prompter.said("Átlag Ádám 2026. évi adatainak frissítése..."));
    EXPECT_EQ(prompter.notices.last(), "Kész!");

    const auto nextYear = openCompanyBeside(company.installation(), next);
    for (Database* db : {&company.db(), &nextYear->db()}) {
        const Zantovar stored = reread(*db);
        // Next to the year and the number of finished quarters stand the averages of the four
        // quarters, zan107 to zan110, and of the year, zan111. Those not yet reached are written
        // as 0.
        EXPECT_EQ(stored.zan104, "2025");
        EXPECT_EQ(stored.zan105, 2);
        EXPECT_EQ(stored.zan107, 315'000);
        EXPECT_EQ(stored.zan108, 320'000);
        EXPECT_EQ(stored.zan109, 0);
        EXPECT_EQ(stored.zan110, 0);
        EXPECT_EQ(stored.zan111, 0);
    }
}

TEST_F(WageCard, AnHourlyPaidPersonsRangeKeepsTheDecimalsOfHisWorkingDay)
{
    person.zan134 = PayForm::Hourly;
    // A working day of 7.5 hours, given as 75 with one decimal. It is the half hour that makes the
    // month and the range round differently below.
    person.zan53 = Number::scaled(75, 1);
    int basePay = 0;
    const Rulebook rules(company.company());
    // The search goes on to the end, so the last title that fits is the one used. The words are
    // compared in exact case.
    for (const Berjogcm& title : rules.titles().all()) {
        if (title.jog19 && title.jog11.contains(u"alapbér"))
            basePay = title.jog10;
    }
    ASSERT_NE(basePay, 0);
    Zanber item = company.db().newRow<Zanber>();
    item.ber11 = person.zan11;
    item.ber10 = item.ber12 = monthText(1);
    item.ber14 = 300'000;
    item.ber27 = basePay;
    item.ber29 = 20;
    // Pay divided by hours gives the hourly average: 300,000 / 160 = 1,875. The 20 days of ber29
    // do not enter it; 300,000 / 20 would make the day 15,000 and not 14,063.
    item.ber31 = 160;
    item.ber18 = true;
    insert(item);

    const Card card = cardOf({1, 12});
    const CardRow& daily = row(card, "egy napi átlagkereset");
    const CardRow& monthly = row(card, "egy havi átlagkereset");
    EXPECT_EQ(row(card, "egy órai átlagkereset").month(1), 1'875);
    // The month keeps whole forints, 1,875 × 7.5 rounded; the range keeps 14,062.5 and its month's marker.
    EXPECT_EQ(daily.month(1), 14'063);
    EXPECT_EQ(daily.osszesen, Number::scaled(1'406'251, 2));
    // The factor from day to month is taken from the card itself, so the check holds for whatever
    // factor the month used. The last hundredth is the month's marker and is added after the
    // multiplication.
    const Number perMonth = monthly.month(1) / daily.month(1);
    EXPECT_EQ(monthly.osszesen, Number::scaled(1'406'250, 2) * perMonth + Number::scaled(1, 2));
}

TEST_F(WageCard, TheYearlyAverageIsTheMeanOfTheQuartersWithDecembersMarker)
{
    std::vector<MonthItem> items = firstHalf;
    for (const int month : {7, 8, 9})
        items.push_back({month, 330'000, 21});
    // October has no items, so the last quarter is the mean of two months, 340,000.
    for (const int month : {11, 12})
        items.push_back({month, 340'000, 20});
    addItems(items);
    const Card card = cardOf({1, 12});

    const CardRow& quarterly = row(card, "negyedévi átlagkereset");
    EXPECT_EQ(quarterly.month(9), 330'000);
    EXPECT_EQ(quarterly.month(12), 340'000);
    // (315,000 + 320,000 + 330,000 + 340,000) / 4 = 326,250, with a marker of 0.01 on top. Neither
    // the printed total nor the stored zan111 may show that marker.
    EXPECT_EQ(quarterly.osszesen, Number::scaled(32'625'001, 2));
    EXPECT_EQ(kartossz(quarterly.jogcim, quarterly.osszesen).trimmed(), "326250");

    ASSERT_TRUE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    const Zantovar stored = reread(company.db());
    EXPECT_EQ(stored.zan111, 326'250);
    EXPECT_EQ(stored.zan105, 4);
}

TEST_F(WageCard, ARangeEndingOutsideAQuarterEndWritesNothing)
{
    addItems(firstHalf);
    const Card card = cardOf({1, 5});
    EXPECT_FALSE(cardRow(card, "negyedévi átlagkereset"));

    // Having nothing to write counts as success: the call returns true, asks nothing and leaves
    // the stored year untouched.
    ASSERT_TRUE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join('|').toStdString(); // no "Kész!" for one person
    EXPECT_EQ(reread(company.db()).zan104, person.zan104);
}

TEST_F(WageCard, EverybodyWritesOnlyThoseWithAQuarterlyRowInBothYears)
{
    const Zantovar noCard = company.addEmployee("Kártya Nélküli");
    const Zantovar noQuarter = company.addEmployee("Negyed Nélküli");
    // One person has no card at all, one has a card whose range ends in February and so lacks the
    // quarterly row, and one has a complete half year. Just the last may be written.
    addItems(firstHalf);
    addItems({{1, 200'000, 20}}, noQuarter.zan11);
    const Card card = cardOf({1, 6});
    const Card partial = cardOf({1, 2}, noQuarter);
    // The year is added after the employees, because the loop below dereferences the row of all
    // three in the 2026 database too.
    const Alkalmazo next = test::addYear(company, 2026);

    prompter.willAnswer(Answer::Yes);
    const std::vector<AveragesOf> persons = {{noCard.zan11, noCard.zan12, nullptr},
                                             {noQuarter.zan11, noQuarter.zan12, &partial},
                                             {person.zan11, person.zan12, &card}};
    ASSERT_TRUE(writeAverages(company.company(), persons, true, prompter, progress));
    // With true for everybody, the closing notice comes once for the whole run and not once per
    // person.
    EXPECT_EQ(prompter.notices.filter("Kész!").size(), 1);

    const auto nextYear = openCompanyBeside(company.installation(), next);
    for (Database* db : {&company.db(), &nextYear->db()}) {
        EXPECT_EQ(db->from<Zantovar>().where(&Zantovar::zan11, noQuarter.zan11).first()->zan104, noQuarter.zan104);
        EXPECT_EQ(db->from<Zantovar>().where(&Zantovar::zan11, noCard.zan11).first()->zan104, noCard.zan104);
        EXPECT_EQ(reread(*db).zan107, 315'000);
    }
}

TEST_F(WageCard, ADamagedNextYearIsNamedAndOnlyThisYearIsWritten)
{
    addItems(firstHalf);
    const Card card = cardOf({1, 6});
    const Alkalmazo next = test::addYear(company, 2026);
    // Overwrites a file in the next year's folder with bytes that are no database, so that opening
    // that year fails. This is known before saving starts, and the current year is still written,
    // unlike with a busy database.
    QFile file(company.installation().resolve(next.dir) + "/zantovar.db");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(8192, 'x'));
    file.close();

    prompter.willAnswer(Answer::Yes);
    EXPECT_FALSE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    EXPECT_TRUE(prompter.said("2026. évi állománya nem nyitható meg"));
    EXPECT_FALSE(prompter.said("Kész!"));
    EXPECT_EQ(reread(company.db()).zan107, 315'000);
}

TEST_F(WageCard, ABusyNextYearIsNamedAndNeitherYearIsWritten)
{
    addItems(firstHalf);
    const Card card = cardOf({1, 6});
    const Alkalmazo next = test::addYear(company, 2026);
    const QString nextFile = company.installation().companyDatabasePath(next.dir);
    Database otherUser(nextFile);
    // Held in an optional so that it can be ended in the middle of the test. While it is open, the
    // second connection keeps the next year's database from being written.
    std::optional<Transaction> writing(otherUser); // longer than a save waits

    prompter.willAnswer(Answer::Yes);
    EXPECT_FALSE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    EXPECT_TRUE(prompter.said("Az adatbázist éppen más használja: " + nextFile));
    EXPECT_TRUE(prompter.said("Az átlagkeresetek egyik évben sem frissültek."));
    EXPECT_FALSE(prompter.said("Kész!"));
    writing.reset();
    // The current year could have been saved, yet it must keep its old value: a busy second
    // database holds back both, so the two years cannot drift apart.
    EXPECT_EQ(reread(company.db()).zan107, person.zan107);
    EXPECT_EQ(reread(otherUser).zan107, person.zan107);

    // Once he is done, the write-back reaches both.
    prompter.willAnswer(Answer::Yes);
    EXPECT_TRUE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    EXPECT_EQ(reread(company.db()).zan107, 315'000);
    EXPECT_EQ(reread(otherUser).zan107, 315'000);
}

TEST_F(WageCard, ANextYearUnderMaintenanceIsNamedAndNeitherYearIsWritten)
{
    addItems(firstHalf);
    const Card card = cardOf({1, 6});
    const Alkalmazo next = test::addYear(company, 2026);
    const QString nextFolder = company.installation().resolve(next.dir);
    // Locks the whole folder of the next year, not its database alone, so the message names the
    // folder. The optional allows the lock to be given up before the database is opened for
    // checking.
    std::optional<CompanyLock> maintenance(std::in_place, nextFolder, Access::Exclusive);

    prompter.willAnswer(Answer::Yes);
    EXPECT_FALSE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    EXPECT_TRUE(prompter.said("A cég adatain éppen karbantartás folyik: " + nextFolder));
    EXPECT_TRUE(prompter.said("Az átlagkeresetek egyik évben sem frissültek."));
    EXPECT_FALSE(prompter.said("Kész!"));
    maintenance.reset();
    EXPECT_EQ(reread(company.db()).zan107, person.zan107);
    Database nextYear(company.installation().companyDatabasePath(next.dir));
    EXPECT_EQ(reread(nextYear).zan107, person.zan107);
}

TEST_F(WageCard, AFailedSaveIsToldByNameAndKeepsBackDone)
{
    addItems(firstHalf);
    const Card card = cardOf({1, 6});
    // Makes writes of Zantovar rows fail from here on. The error must not leave writeAverages: it
    // is turned into a message with the person's name and a result of false. No next year exists,
    // so no answer is queued.
    company.db().checkWrites(Zantovar::rowType(), [](const Row&) { throw Error(ErrorKind::Busy, "A tábla foglalt."); });

    EXPECT_FALSE(writeAverages(company.company(), {{person.zan11, person.zan12, &card}}, false, prompter, progress));
    EXPECT_TRUE(prompter.said("Átlag Ádám 2025. évi átlagkeresetei nem menthetők"));
    EXPECT_FALSE(prompter.said("Kész!"));
}

TEST_F(WageCard, ASmallBusinessTaxPayerWithoutPostingTakesTheYearsRate)
{
    Alkalmazo employer = company.company().employer();
    employer.adotipus = 3;
    // A rate of 0 means that the employer has none of his own, so the rate of the year applies.
    // With blt26 at 0 as well, the card has to work the tax out itself: 10% of 400,000 is 40,000.
    employer.adokulcs = 0;
    company.company().setEmployer(employer);
    Berlist p = payslip(3);
    p.blt16 = 400'000;
    p.blt26 = 0;
    p.blt53 = 8;
    p.blt44 = 0;
    store(p);
    person.zan64 = 0;

    const Card card = cardOf({1, 12});
    EXPECT_EQ(round(row(card, "kisvállalati (KIVA) adó").osszesen), 40'000);
    EXPECT_EQ(round(row(card, "kisvállalati (KIVA) adóalap").osszesen), 400'000);

    // A rate set by the employer goes before that of the year: 10 in the last case, although 2019
    // would give 13.
    const struct {
        int adokulcs, ev, rate;
    } rates[] = {{0, 2016, 16}, {0, 2017, 14}, {0, 2019, 13}, {0, 2020, 12},
                 {0, 2021, 11}, {0, 2022, 10}, {0, 2025, 10}, {10, 2019, 10}};
    for (const auto& r : rates) {
        employer.adokulcs = r.adokulcs;
        EXPECT_EQ(kivaRate(employer, r.ev), r.rate) << r.ev;
    }

    // One who has left it for the income tax during the year keeps the rate of that tax as his own.
    employer.adotipuse = 3;
    employer.adotipus = 5;
    for (const auto& [ev, rate] :
         {std::pair(2016, 16), std::pair(2017, 14), std::pair(2021, 11), std::pair(2024, 10)}) {
        employer.adokulcs = gakulcs(employer.adotipus, ev);
        EXPECT_EQ(kivaRate(employer, ev), rate) << ev;
    }
}

TEST_F(WageCard, TheLeaveRowHoldsTheDaysTakenAndTheQuota)
{
    // The quota is the sum of the two, 28. They are set on the object in memory, from which the
    // card is made.
    person.zan126 = 25;
    person.zan124 = 3;
    for (const auto& [month, days] : {std::pair(2, 5), std::pair(7, 7)}) {
        Berlist p = payslip(month);
        p.blt32 = days;
        store(p);
    }
    const Card card = cardOf({1, 12});
    const CardRow& leave = row(card, "fiz. szabadság/keret/maradék");
    // One number holds both values: 5 + 7 = 12 days taken before the point and the quota of 28
    // after it. kartossz takes them apart again and adds the remainder, 28 − 12 = 16.
    EXPECT_EQ(leave.osszesen, Number::scaled(1228, 2));
    EXPECT_EQ(kartossz(leave.jogcim, leave.osszesen), " 12/ 28/ 16");
}

TEST_F(WageCard, AnAmountFindsItsRowByTheExactTextElseByTheFirstThatBeginsWithIt)
{
    const Rulebook rules(company.company());
    const CardCatalogue catalogue(rules);
    const auto textOf = [&](const QString& sought) {
        const int found = catalogue.find(sought);
        return found < 0 ? QString("-") : catalogue.rows()[found].jogcim;
    };
    EXPECT_EQ(textOf("fiz. szabadság"), "fiz. szabadság/keret/maradék");
    // Other rows begin with this word too, such as "nyugdíjbizt. járulék alap", so the exact text
    // has to be tried before the beginnings.
    EXPECT_EQ(textOf("nyugdíj"), "nyugdíj");
    EXPECT_EQ(textOf("szoc. hozzájárulási adó"), "szoc. hozzájárulási adó");
    EXPECT_EQ(textOf("ismeretlen sor"), "-");
    EXPECT_EQ(textOf("társ.bizt.járulék"), "társ.bizt.járulék");
    EXPECT_EQ(textOf("eg.ügyi"), "eg.ügyi és m.piaci járulék");
    // A text longer than a row can be finds nothing, like any unknown one.
    EXPECT_EQ(textOf(QString(50, u'x')), "-");
    for (const CardRow& row : catalogue.rows())
        EXPECT_LE(row.jogcim.size(), cardTextWidth);
    EXPECT_EQ(catalogue.rows().front().jogcim, "feladási hónap");
    EXPECT_EQ(catalogue.rows().back().jogcim, "negyedévi átlagkereset");
}

TEST_F(WageCard, AnItemOfATitleWithoutANameReachesNoTaxableRow)
{
    const Zanalk contractor = company.addContractor();
    Zanber item = paymentOf(contractor, "04", 100'000);
    item.ber15 = 18'500;
    item.ber20 = 15'000;
    // Code 0 stands for no title. The amounts still reach the general rows and the payout, but no
    // row may be made up of a prefix without a name.
    item.ber27 = 0;
    insert(item);
    const Card card = cardOf(contractor);
    EXPECT_EQ(round(row(card, "eseti megbízás").osszesen), 100'000);
    EXPECT_EQ(round(row(card, "egészségbizt. járulék alap").osszesen), 100'000);
    EXPECT_EQ(round(row(card, "nyugdíjbizt. járulék alap").osszesen), 100'000);
    EXPECT_EQ(round(row(card, "társ.bizt.járulék").osszesen), 18'500);
    // The payout is the gross less both deductions: 100,000 − 18,500 − 15,000 = 66,500.
    EXPECT_EQ(round(row(card, "kifizetés").osszesen), 100'000 - 18'500 - 15'000);
    expectNoTaxableRow(card);
}

TEST_F(WageCard, TitlesAreKnownByTheirWordsInAnyLetterCase)
{
    // name, hours and days of the slot, hours on the card (none: no hours row, or one without a value)
    const struct {
        const char* name;
        int hours, days;
        std::optional<int> onCard;
    } wages[] = {
        {"Túlóra 50%", 10, 0, 10},        {"Éjszakai PÓTLÉK", 6, 0, 6},
        {"Alapbér órabérben", 40, 5, 40}, {"Alapbér napibérben", 16, 0, std::nullopt},
        {"Prémium", 3, 0, std::nullopt},
    };
    Berlist p = payslip(3);
    int slot = 0;
    for (const auto& wage : wages) {
        Berjogcm title = addTitle(wage.name, TaxType::Aggregated);
        insert(title);
        // slotColumns gives pointers to the code and amount members of a numbered slot. Slots are
        // counted from 1, hence the increment before use.
        const auto [code, amount] = slotColumns(SlotGroup::WageItems, ++slot);
        p.*code = title.jog10;
        p.*amount = 10'000;
        setWorkedTime(p, slot, {wage.hours, wage.days});
    }
    // The number of slots in use must be stored with the payslip; blt22 below does the same for
    // the two tax-free slots.
    p.blt13 = slot;
    Berjogcm rounding = addTitle("Kerekítés", TaxType::TaxFree);
    insert(rounding);
    Berjogcm meal = addTitle("Étkezési hozzájárulás", TaxType::TaxFree);
    insert(meal);
    const auto [roundingCode, roundingAmount] = slotColumns(SlotGroup::TaxFree, 1);
    p.*roundingCode = rounding.jog10;
    p.*roundingAmount = 7;
    const auto [mealCode, mealAmount] = slotColumns(SlotGroup::TaxFree, 2);
    p.*mealCode = meal.jog10;
    p.*mealAmount = 5'000;
    p.blt22 = 2;
    p.blt16 = 50'000;
    store(p);

    const Card card = cardOf({1, 12});
    for (const auto& wage : wages) {
        // Card rows are in small letters while the titles keep their own case, so the name is
        // lowered before the search.
        const CardRow* hours = cardRow(card, QString(wage.name).toLower() + " órák száma");
        EXPECT_EQ(hours ? std::optional(int(hours->month(3).toInt64())) : std::nullopt, wage.onCard) << wage.name;
    }
    // Five wage items of 10,000 and the meal; the rounding item is no income.
    EXPECT_EQ(row(card, "nettó jövedelem").month(3), 55'000);
    // The rounding amount is missing from the net income but still has a row of its own among the
    // tax-free items.
    EXPECT_EQ(row(card, "adóment.kerekítés").month(3), 7);
}

TEST_F(WageCard, ASmallAmountLandsOnItsOwnRowAndInNoTaxableRow)
{
    Berjogcm small = addTitle("Kis összegű kifizetés", TaxType::SmallAmount);
    insert(small);
    const Zanalk contractor = company.addContractor();
    Zanber item = paymentOf(contractor, "06", 20'000);
    item.ber20 = 3'000;
    item.ber21 = true;
    item.ber18 = true; // a small amount counts even among the monthly items
    item.ber27 = small.jog10;
    insert(item);
    const Card card = cardOf(contractor);
    EXPECT_EQ(round(row(card, "kis összegű kif.").osszesen), 20'000);
    EXPECT_EQ(round(row(card, "bruttó jövedelem").osszesen), 20'000);
    EXPECT_EQ(round(row(card, "összes levonás").osszesen), 3'000);
    // The payout is what remains after the deduction, 20,000 − 3,000, although the title has no
    // taxable row.
    EXPECT_EQ(round(row(card, "kifizetés").osszesen), 17'000);
    expectNoTaxableRow(card);
}

TEST_F(WageCard, OnlyGermanGetsTheSecondLanguagesTexts)
{
    Alkalmazo employer = company.company().employer();
    for (const auto& [language, expected] : {std::pair("német", "Bruttolohn"), std::pair("angol", "")}) {
        employer.nyelv = language;
        company.company().setEmployer(employer);
        // Built inside the loop, after the employer has been stored, so that each language gets
        // its own rules and catalogue. For "angol" the language is kept, but the foreign text
        // stays empty.
        const Rulebook rules(company.company());
        const CardCatalogue catalogue(rules);
        EXPECT_EQ(catalogue.rows()[catalogue.findExact("bruttó bér")].foreign, expected) << language;
        EXPECT_EQ(catalogue.language(), language);
    }
}

TEST_F(WageCard, AnInKindBenefitIsGrossedUpAndAddsNoPayout)
{
    Berjogcm benefit = addTitle("Teszt juttatás", TaxType::FringeBenefit);
    benefit.jog20 = true;
    insert(benefit);
    const Zanalk contractor = company.addContractor();
    Zanber item = paymentOf(contractor, "05", 100'000);
    item.ber27 = benefit.jog10;
    item.ber19 = 1;
    insert(item);
    // The rates of May, the month of the item. They are read rather than written into the test,
    // and a rate of 0 skips its check because there may be no such row.
    const Zanparm par = Rulebook(company.company()).parameters(5);
    const Card card = cardOf(contractor);
    EXPECT_EQ(round(row(card, "természetbeni juttatás").osszesen), 100'000);
    if (par.par_eho2 != 0) {
        // The base is the benefit raised by 18%: 100,000 × 1.18 = 118,000. The row of the benefit
        // itself keeps the plain 100,000.
        EXPECT_EQ(round(row(card, "eü. hozzájárulás").osszesen), round(Number(118'000) * par.par_eho2 / 100));
    }
    if (par.par_termk != 0) {
        EXPECT_EQ(round(row(card, "szja kötelezettség").osszesen), round(Number(118'000) * par.par_termk / 100));
    }
    // The person receives no money, so neither row may exist; a row holding 0 would fail here as
    // well.
    EXPECT_FALSE(cardRow(card, "kifizetés"));
    EXPECT_FALSE(cardRow(card, "bruttó jövedelem"));
}

TEST_F(WageCard, AFundMembersCommissionSplitsTheContributionByTheRates)
{
    Rulebook rules(company.company());
    // The fee's row takes its name from this deduction item, so without one there is nothing to
    // look for.
    if (!rules.dictionaries().firstDeductionItem(DeductionKind::PrivatePensionFund))
        GTEST_SKIP() << "no private fund's fee";
    {
        Transaction transaction(company.db());
        for (Zanparm& par : company.db().from<Zanparm>().all()) {
            par.par_nyug1 = 10;
            par.par_nyug2 = 8;
            company.db().save(par);
        }
        transaction.commit();
    }
    // The rules were read before the parameters changed and would otherwise go on with the old
    // rates.
    rules.refresh();
    Zanalk contractor = company.addContractor();
    contractor.alk27 = "0001";
    Zanber item = paymentOf(contractor, "02", 10'000);
    item.ber15 = 1'000;
    item.ber27 = 0;
    insert(item);
    const CardCatalogue catalogue(rules);
    const Card card = collectCard(rules, catalogue, cardPerson(contractor), {1, 12});
    const QString fee = rules.dictionaries().szoertek(catalogue.gnMnp(), "LEV11").toLower();
    // The contribution of 1,000 on 10,000 is divided by the two rates: 8% of the pay, 800, goes to
    // the fund's row, and the remaining 200 stays on the general one.
    EXPECT_EQ(round(row(card, "társ.bizt.járulék").osszesen), 200);
    EXPECT_EQ(round(row(card, fee).osszesen), 800);
}

TEST_F(WageCard, ASlotOfAnItemThatDoesNotExistLandsOnNoOtherItemsRow)
{
    Berlist p = payslip(2);
    // Codes 98 and 0 belong to no item. The amounts all differ, so one that slipped onto a
    // neighbouring row could be recognised by its value.
    appendSlot(p, SlotGroup::Reliefs, 98, 5'000);
    appendSlot(p, SlotGroup::Deductions, 98, 7'000);
    appendSlot(p, SlotGroup::WageItems, 0, 9'000);
    store(p);
    const Card card = cardOf({1, 12});
    for (const CardRow& row : card) {
        EXPECT_FALSE(row.jogcim.startsWith("adókedv.")) << row.jogcim.toStdString();
        EXPECT_NE(round(row.osszesen), 7'000) << row.jogcim.toStdString();
    }
    expectNoTaxableRow(card);
}

TEST_F(WageCard, PayslipAmountsReachTheirRows)
{
    Berlist p = payslip(3);
    p.blt12 = 400'000;
    p.blt16 = p.blt18 = 400'000;
    p.blt19 = 60'000;
    // Differs from blt19 so that the check below shows which of them the contribution row takes:
    // it is this one, 74,000, with one month's marker of 0.01.
    p.blt192 = 74'000;
    p.blt25 = p.blt24 = 400'000;
    p.blt21 = 0;
    p.blt23 = 266'000;
    p.blt10 = "04"; // posted late
    store(p);
    const Card card = cardOf({1, 12});
    EXPECT_EQ(row(card, "feladási hónap").month(3), 4);
    EXPECT_EQ(row(card, "besorolási bér").month(3), 400'000);
    // The grade pay's own marker and the month's.
    EXPECT_EQ(row(card, "besorolási bér").osszesen, Number::scaled(2, 2));
    EXPECT_EQ(row(card, "társ.bizt.járulék").osszesen, Number::scaled(7'400'001, 2));
    EXPECT_EQ(round(row(card, "nettó jövedelem").osszesen), 266'000);
    EXPECT_EQ(round(row(card, "társ.bizt. járulék alap").osszesen), 400'000);
    // March has 31 days, and the payslip gives no count of its own.
    EXPECT_EQ(row(card, "tb. napok száma").month(3), 31);
}

} // namespace
} // namespace zan::lists

namespace zan::lists {
namespace {

TEST(CharacterCard, PrintsEachPersonsRowsInTheirColumns)
{
    test::TestCompany company;
    const Rulebook rules(company.company());
    CharacterJob job{{}, {Density::Condensed, true, true}, QDateTime({2025, 4, 2}, {8, 30})};
    job.printer.setUp = "<set-up>";
    job.printer.ujlap = "\f";
    CardRow gross{"bruttó bér"};
    gross.month(1) = 400'000;
    gross.month(12) = 1'234'567;
    // 400,000 + 1,234,567 = 1,634,567, with 0.02 of markers for two months. The printed line must
    // end in the whole number.
    gross.osszesen = Number::scaled(163'456'702, 2);
    CardRow leave{"fiz. szabadság/keret/maradék"};
    leave.month(3) = 12;
    leave.osszesen = Number::scaled(1228, 2);
    const Card kiss{gross, leave};
    const Card nagy{gross};
    const std::vector<PrintedCard> cards = {{"1", "Kiss Éva", kiss}, {"2", "Nagy Ödön", nagy}};

    // The width of a line: 20 for the title, 12 columns of 8 for the months and 9 for the total
    // make 125.
    const QString rule(125, u'=');
    // Twelve months cut or padded to 7, each after a blank.
    const QString months =
        " Január  Február Március Április Május   Június  Július  Auguszt Szeptem Október Novembe Decembe"
        " ÖSSZESEN";
    const auto head = [&](const QString& name, int page) {
        return QStringList{captionLine(rules, 125),
                           "",
                           QString(52, u' ') + name + " BÉRKARTONJA",
                           "Tárgyév: 2025." + QString(41, u' ') + "Készült:2025.04.02" + QString(42, u' ')
                               + "Lap:  " + QString::number(page),
                           "",
                           "       JOGCÍM       " + months,
                           rule};
    };
    const QString grossLine = "BRUTTÓ BÉR            400000       0       0       0       0       0       0       0"
                              "       0       0       0 1234567  1634567";
    QStringList expected = {"<set-up>"};
    // In the leave row the title is cut to 20 characters and the total of 12.28 is shown as 12/28,
    // as there is no room for the remainder.
    expected << head("KISS ÉVA", 1) << grossLine
             << "FIZ. SZABADSÁG/KERET       0       0      12       0       0       0       0       0       0       0"
                "       0       0    12/28"
             << rule;
    QStringList second = head("NAGY ÖDÖN", 2);
    // The feed opens the first line of the second card, so it is no line of its own; the one after
    // the last card is.
    second[0].prepend('\f'); // the page feed between persons
    expected << second << grossLine << rule << "\f";
    EXPECT_EQ(characterCards(rules, cards, job).split('\n'), expected);
}

} // namespace
} // namespace zan::lists

namespace zan::lists {
namespace {

TEST(CharacterCard, TheTitleCardHoldsFortyNinePersonsAPage)
{
    test::TestCompany company;
    const Rulebook rules(company.company());
    CharacterJob job{{}, {Density::Condensed, true, true}, QDateTime({2025, 4, 2}, {8, 30})};
    job.printer.ujlap = "\f";
    CardRow gross{"bruttó bér"};
    gross.month(2) = 250'000;
    gross.osszesen = 250'000;
    const Card paid{gross};
    // This card has no row of the title asked for, so its person must be missing from the list
    // instead of appearing with zeros.
    const Card unpaid{CardRow{"alapbér"}};
    std::vector<PrintedCard> cards;
    // One person more than a page holds, which forces a second page with its own heading.
    for (int i = 1; i <= 50; ++i)
        cards.push_back({QString::number(i), "Személy " + QString::number(i), paid});
    cards.push_back({"51", "Sor Nélküli", unpaid});

    const QStringList lines = characterTitleCard(rules, "bruttó bér", cards, job).split('\n');
    const QString rule(125, u'=');
    EXPECT_EQ(lines.filter(" BRUTTÓ BÉR SZERINTI JOGCÍMKARTON").size(), 2);
    EXPECT_EQ(lines.filter("SZEMÉLY NEVE").size(), 2);
    // The digits in the pattern keep the column heading "SZEMÉLY NEVE" out of the count.
    EXPECT_EQ(lines.filter(QRegularExpression("^SZEMÉLY \\d+ ")).size(), 50);
    EXPECT_FALSE(lines.join('\n').contains("SOR NÉLKÜLI"));
    // The set-up line, 7 heading lines and 49 persons, then the rule and a new page.
    EXPECT_TRUE(lines[56].startsWith("SZEMÉLY 49 ")) << lines[56].toStdString();
    EXPECT_EQ(lines[57], rule);
    EXPECT_TRUE(lines[58].startsWith('\f'));
    EXPECT_TRUE(lines[58 + 6].startsWith("="));
    EXPECT_TRUE(lines[58 + 7].startsWith("SZEMÉLY 50                 0  250000")) << lines[65].toStdString();
    EXPECT_EQ(lines.last(), "\f");
}

TEST_F(WageCard, TheSocialContributionTaxComesFromThePostedReturnRowsOfEveryPerson)
{
    // More persons than the cards are made of at one reading, given in the reverse of their stored order, so that
    // each card must come of its own person's rows whichever reading took them, and well after they were read.
    std::vector<Zantovar> persons{person};
    for (int n = 1; n < 250; ++n)
        persons.push_back(company.addEmployee(QString("Dolgozó %1").arg(n), 300'000));
    std::ranges::reverse(persons);
    Transaction transaction(company.db());
    // Each person gets amounts of his own, so a card made of somebody else's rows would show. For
    // i = 10 the tax is 40,000, its base 310,000 and the gross 300,010.
    for (std::size_t i = 0; i < persons.size(); ++i) {
        Berlist p = payslip(3);
        p.blt11 = persons[i].zan11;
        p.blt16 = 300'000 + Number(int(i));
        p.blt26 = 1; // what the card takes only where the posting left no return row
        company.db().insert(p);
        Adobev posted = company.db().newRow<Adobev>();
        posted.zan11 = persons[i].zan11;
        posted.adt10 = "03";
        posted.ado445 = 300'000 + 1'000 * Number(int(i));
        posted.ada446 = 39'000 + 100 * Number(int(i));
        company.db().insert(posted);
    }
    transaction.commit();
    const Rulebook rules(company.company());
    const CardCatalogue catalogue(rules);
    std::vector<CardPerson> cardPersons;
    for (const Zantovar& employee : persons)
        cardPersons.push_back(cardPerson(employee));
    SilentProgress progress;
    // The cards come back in the order in which the persons were given, and the loop below relies
    // on that when it matches them by index.
    const std::vector<Card> cards = collectCards(rules, catalogue, cardPersons, {1, 12}, progress);
    ASSERT_EQ(cards.size(), persons.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(row(cards[i], catalogue.tbjogcim()).month(3), 39'000 + 100 * Number(int(i)));
        EXPECT_EQ(row(cards[i], catalogue.tbjogcim() + "alap").month(3), 300'000 + 1'000 * Number(int(i)));
        EXPECT_EQ(row(cards[i], "bruttó jövedelem").month(3), 300'000 + Number(int(i)));
    }
}

} // namespace
} // namespace zan::lists
