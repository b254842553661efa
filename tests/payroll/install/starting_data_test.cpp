/*
 * Checks the data a new company starts with against tables of expected values: the wage and tax
 * parameters of 2011 to 2026, the wage titles and dictionaries, the shipped code lists and the
 * calendar of working days. The StartingData tests build a TestCompany and read its tables, while
 * the StatutoryCalendar tests call statutoryCalendar() directly and need no database. Titles and
 * dictionary entries are looked up by words in their names, so the tests pin down which codes each
 * set of words finds; a renamed or added entry shows up as a different list of codes.
 */
#include "files/dbase.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/public_holidays.h"
#include "payroll/rules/rulebook.h"
#include "rows/adotabla.h"
#include "rows/zanatut.h"
#include "rows/zanber.h"
#include "rows/zankod.h"
#include "rows/zanparm.h"
#include "support/test_company.h"

#include <gtest/gtest.h>
#include <numeric>

namespace zan::install {
namespace {

using test::TestCompany;
using Codes = std::vector<int>;

// Splits words at single spaces and looks for each as a piece of the text; a leading ! means the
// piece must be absent. "fiz szab !nyug" thus needs both "fiz" and "szab" and rejects a text with
// "nyug" anywhere in it. Upper and lower case differ.
bool holdsAll(const QString& text, const QString& words)
{
    return std::ranges::all_of(words.split(' '), [&](const QString& word) {
        return word.startsWith('!') ? !text.contains(word.mid(1)) : text.contains(word);
    });
}

/// What a wage costs the person and the employer, in percent, by the title's flags.
std::pair<Number, Number> ratesOf(const Berjogcm& t, const Zanparm& p)
{
    // An unset flag gives a zero rate, so the sums below can list each contribution without a
    // branch.
    const auto when = [](bool flag, const Number& rate) { return flag ? rate : Number(); };
    // par_eujar includes par_etjar and par_mpjar, so jog31 adds just the remainder. A title with
    // all three health flags then counts par_eujar once, not its parts twice.
    const Number person = when(t.jog34, p.par_tbjar) + when(t.jog32, p.par_nyug1) + when(t.jog52, p.par_etjar)
                          + when(t.jog62, p.par_mpjar) + when(t.jog31, p.par_eujar - p.par_etjar - p.par_mpjar);
    // From 2012 the employer's side is par_tb1 and par_szjar. Before that par_tb1 is split into
    // par_tb0, par_ebt, par_mpj and a remainder under jog21; with all four flags set these again
    // add up to par_tb1.
    if (p.par_modat.year() >= 2012)
        return {person, when(t.jog22, p.par_tb1) + when(t.jog25, p.par_szjar)};
    return {person, when(t.jog22, p.par_tb0) + when(t.jog51, p.par_ebt) + when(t.jog61, p.par_mpj)
                        + when(t.jog21, p.par_tb1 - p.par_tb0 - p.par_ebt - p.par_mpj) + when(t.jog25, p.par_szjar)};
}

TEST(StartingData, EveryYearEndsWithItsOwnLaw)
{
    // The rates are those of the last period of each year, as a year with two periods changes its
    // parameters on the way. 2011, for example, ends with 17.5 % for the person and 28.5 % for the
    // employer.
    const struct {
        int year;
        int minimumWage;
        int tax;
        Number person;
        Number employer;
        size_t periods;
    } cases[] = {
        {2011, 78'000, 16, 17.5_n, 28.5_n, 1},  {2012, 93'000, 16, 18.5_n, 28.5_n, 1},
        {2013, 98'000, 16, 18.5_n, 28.5_n, 1},  {2014, 101'500, 16, 18.5_n, 28.5_n, 1},
        {2015, 105'000, 16, 18.5_n, 28.5_n, 1}, {2016, 111'000, 15, 18.5_n, 28.5_n, 1},
        {2017, 127'500, 15, 18.5_n, 23.5_n, 1}, {2018, 138'000, 15, 18.5_n, 21, 1},
        {2019, 149'000, 15, 18.5_n, 19, 2},     {2020, 161'000, 15, 18.5_n, 17, 2},
        {2021, 167'400, 15, 18.5_n, 17, 2},     {2022, 200'000, 15, 18.5_n, 13, 1},
        {2023, 266'800, 15, 18.5_n, 13, 2},     {2024, 266'800, 15, 18.5_n, 13, 1},
        {2025, 290'800, 15, 18.5_n, 13, 1},     {2026, 322'800, 15, 18.5_n, 13, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        TestCompany t(c.year);
        const auto parameters = t.db().from<Zanparm>().all();
        // Besides checking the number of periods, this guards front() and back(), which are
        // undefined on an empty vector.
        ASSERT_EQ(parameters.size(), c.periods);
        // The first period has to begin on 1 January, or the first days of the year would have no
        // parameters.
        EXPECT_EQ(parameters.front().par_modat, Date(c.year, 1, 1));
        const Zanparm& last = parameters.back();
        EXPECT_EQ(last.par_minber, c.minimumWage);
        // The tax rate is stored in two parameters and in the tax table, and all three must agree.
        // The table must hold exactly one value, as a vector of one is expected.
        EXPECT_EQ(last.par_kifad, c.tax);
        EXPECT_EQ(last.par_ertpa, c.tax);
        EXPECT_EQ(t.db().from<Adotabla>().values(&Adotabla::tbl13), std::vector<Value>{c.tax});
        EXPECT_EQ(ratesOf(Titles(t.db()).title(title::basePay), last), std::pair(c.person, c.employer));

        const Dictionaries dictionaries(t.db());
        EXPECT_EQ(t.db().from<Zankod>().count(), 18);
        for (const Zankod& dictionary : t.db().from<Zankod>().all())
            EXPECT_GT(dictionaries.items(dictionary.kod1).size(), 4) << qPrintable(dictionary.kod1);
        const Titles titles(t.db());
        // jog13 must be a known code. jog15 and jog16 may be empty; otherwise they name a column
        // of adolap or adobev whose comment is "I". The emptiness test comes first, so no column
        // is looked up by an empty name.
        for (const Berjogcm& title : titles.all()) {
            EXPECT_TRUE(dictionaries.find("JOG13", title.jog13)) << qPrintable(title.jog11);
            EXPECT_TRUE(title.jog15.isEmpty() || t.db().table("adolap")->column(title.jog15)->comment == "I");
            EXPECT_TRUE(title.jog16.isEmpty() || t.db().table("adobev")->column(title.jog16)->comment == "I");
        }
        // A payee's atu32 is a code of the LEV19 dictionary, and the entry found there must have
        // its kod42 filled.
        for (const Zanatut& payee : t.db().from<Zanatut>().all())
            EXPECT_NE(dictionaries.item("LEV19", payee.atu32).kod42, "") << qPrintable(payee.atu12);
    }
}

TEST(StartingData, TheRulesFindExactlyTheIntendedTitles)
{
    using namespace title;
    // Codes are expected in the order of the titles. The empty lists matter as much as the full
    // ones: "szab !fiz !bet !megv" says that no leave title falls outside paid leave, sick leave
    // and redemption, and "túlóra !pótlék" keeps overtime apart from its supplement.
    const std::pair<const char*, Codes> cases[] = {
        {"fiz szab !nyug", {paidLeave}},
        {"fiz szab nyug", {pensionerPaidLeave}},
        {"fiz ünn !nyug", {paidHoliday}},
        {"fiz ünnep nyug", {pensionerPaidHoliday}},
        {"bet szab !nyug", {sickLeave}},
        {"bet szab nyug", {pensionerSickLeave}},
        {"kerek", {rounding}},
        {"szab megv", {leaveRedemption}},
        {"szab !fiz !bet !megv", {}},
        {"ünnep !fiz", {}},
        {"alapbér", {basePay, pensionerBasePay}},
        {"túlóra !pótlék", {overtime}},
        {"műszakpótlék", {shiftSupplement}},
        {"pótlék",
         {shiftSupplement, nightSupplement, sundaySupplement, holidayWorkSupplement, managerSupplement,
          languageSupplement, overtimeSupplement}},
        {"nyelv", {languageSupplement}},
        {"jutalom", {bonus, pensionerBonus}},
        {"prémium", {premium}},
        {"végkiel", {severance}},
        {"csal pót", {}},
        {"tag", {memberIncome}},
        {"megbízás", {commissionFee}},
        {"munkába", {travelAllowance}},
        {"osztalék", {dividend}},
        {"egyszerűsített", {simplifiedEmployment}},
        {"ekho", {ekho}},
    };
    TestCompany t;
    const Titles titles(t.db());
    for (const auto& [words, expected] : cases) {
        Codes found;
        // Title names are matched as written, without lower-casing, so a title that begins with a
        // capital could drop out of its list.
        for (const Berjogcm& title : titles.all()) {
            if (holdsAll(title.jog11, words))
                found.push_back(title.jog10);
        }
        EXPECT_EQ(found, expected) << words;
    }
}

TEST(StartingData, OnlyTheWageAdvanceHasAFixedCode)
{
    TestCompany t;
    const Rulebook rules(t.company());
    // One payment is entered in March under each title, with 50,000 for the wage advance and 1 for
    // the others. Had bereloleg() taken in another title as well, it would give 50,001, and a
    // single title counted by napidij() would show as 1.
    for (const Berjogcm& title : rules.titles().all()) {
        auto item = t.db().newRow<Zanber>();
        item.ber11 = "1800101";
        item.ber10 = item.ber12 = "03";
        item.ber27 = title.jog10;
        item.ber14 = title.jog11 == "bérelőleg" ? 50'000 : 1;
        t.db().insert(item);
    }
    EXPECT_EQ(bereloleg(rules, "1800101", 3), 50'000);
    EXPECT_EQ(napidij(rules, "1800101", 3), 0);
}

TEST(StartingData, TheRulesFindExactlyTheIntendedItems)
{
    using namespace deduction;
    // An empty list means that the dictionary must have no entry with these words, so a lookup by
    // them finds nothing.
    const struct {
        const char* dictionary;
        const char* words;
        Codes expected;
    } cases[] = {
        {"LEV11", "letilt", {garnishment}},
        {"LEV11", "letiltás", {garnishment}},
        {"LEV11", "átutalás", {bankTransfer}},
        {"LEV11", "előleg", {advance}},
        {"LEV11", "gyer tart", {childSupport}},
        {"LEV11", "tan szer", {studyContract}},
        {"LEV11", "szaksz", {unionFee}},
        {"LEV11", "tagdíj", {cooperativeFee}},
        {"LEV11", "mag nyug", {privatePensionFund}},
        {"LEV11", "kieg nyug", {supplementaryPensionFund}},
        {"LEV11", "munk nyug", {}},
        {"LEV11", "dim munk", {}},
        {"LEV11", "külön adó", {}},
        {"ZAN22", "magyar", {hungarianCitizen}},
        {"ZAN46", "tanul", {quality::apprentice}},
        {"ZAN49", "ügyvezet", {2}},
        {"ZAN49", "igazgat", {}},
    };
    TestCompany t;
    const Dictionaries dictionaries(t.db());
    for (const auto& c : cases) {
        Codes found;
        for (const Zankodszo& item : dictionaries.items(c.dictionary)) {
            // Dictionary names are lower-cased first, as the words searched for are written in
            // small letters.
            if (holdsAll(item.kod3.toLower(), c.words))
                found.push_back(item.kod2);
        }
        EXPECT_EQ(found, c.expected) << c.words;
    }
    EXPECT_EQ(dictionaries.employmentCode(quality::employment), "20");
    EXPECT_EQ(dictionaries.employmentCode(quality::studentCooperative), "15");
}

TEST(StartingData, TheCodeListsCoverTheDictionaries)
{
    TestCompany t;
    // Maps the first column of a shipped dBASE file to its second; when a code occurs twice, the
    // later row wins.
    const auto namesIn = [&](const char* file) {
        QMap<QString, QString> names;
        for (const auto& row : readDbase(t.installation().shippedFile(file)).rows)
            names[row[0].text()] = row[1].text();
        return names;
    };
    const auto countries = namesIn("orszag.dbf");
    const auto occupations = namesIn("feor.dbf");
    EXPECT_GT(countries.size(), 240);
    // Reading a missing key from a const QMap gives an empty string, so an absent code fails the
    // comparison and does not crash.
    EXPECT_EQ(occupations["7325"], "Hegesztő, lángvágó");

    const Dictionaries dictionaries(t.db());
    // The first entry of the dictionary is skipped. The others must have their code in the shipped
    // list: kod41 among the countries here, kod42 among the occupations below.
    for (const Zankodszo& item : dictionaries.items("ZAN22") | std::views::drop(1))
        EXPECT_TRUE(countries.contains(item.kod41)) << qPrintable(item.kod3);
    for (const Zankodszo& item : dictionaries.items("ZAN49") | std::views::drop(1))
        EXPECT_TRUE(occupations.contains(item.kod42)) << qPrintable(item.kod3);
}

TEST(StatutoryCalendar, HasTheHolidaysAndTheMovedDays)
{
    // One character stands for each day from the 1st: a dot for a working day, S for a rest day
    // like Saturday, V for Sunday, Ü for a holiday. In March 2016 the 5th is a Saturday worked,
    // the 14th a Monday off for it and the 15th a holiday. A holiday that falls on a Saturday
    // stays S, as on 15 March 2025.
    const struct {
        const char* what;
        int year;
        int month;
        const char* marks;
        int firstHoliday;
        int secondHoliday;
    } cases[] = {
        {"Good Friday is a working day", 2016, 3, ".....V.....SVSÜ...SV.....SVÜ...", 15, 28},
        {"Good Friday is a holiday", 2017, 4, "SV.....SV....ÜSVÜ....SV.....SV", 14, 17},
        {"Whit Monday", 2025, 6, "V.....SVÜ....SV.....SV.....SV.", 9, 0},
        {"a holiday on Saturday", 2025, 3, "SV.....SV.....SV.....SV.....SV.", 0, 0},
        {"a moved day", 2025, 5, "ÜSSV.....SV......V.....SV.....S", 1, 0},
        {"a moved day", 2025, 10, "...SV.....SV......V...ÜSSV.....", 23, 0},
        {"a moved day", 2025, 12, ".....SV......V.....SV..SÜÜSV...", 25, 26},
        {"a moved day", 2024, 8, "...V.....SV.....SVSÜ...SV.....S", 20, 0},
        {"two moved days", 2024, 12, "V......V......V.....SV.SÜÜSSV..", 25, 26},
        {"a leap year", 2024, 2, "..SV.....SV.....SV.....SV....", 0, 0},
        {"three holidays", 2027, 3, ".....SV.....SVÜ....SV....ÜSVÜ..", 15, 26},
        {"24 December a holiday", 2026, 12, "....SV.....SV.....SV...ÜÜSV....", 24, 25},
        {"24 December a holiday", 2027, 12, "...SV.....SV.....SV....ÜSV.....", 24, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ' ' << c.year << '.' << c.month);
        // The calendar holds its months in order from January, so month 3 is at index 2.
        const Bernap row = statutoryCalendar(c.year).at(c.month - 1);
        QString marks;
        // A row has 31 day fields whatever the month; the fields past the month's end must be
        // blank, and trimmed() removes them, leaving 29 marks for February 2024.
        for (int day = 1; day <= 31; ++day)
            marks += row.get(QString::asprintf("nap_%02d", day)).text();
        EXPECT_EQ(marks.trimmed(), c.marks);
        EXPECT_EQ(row.honap.toInt(), c.month);
        EXPECT_EQ(row.ho_00, marks.count('.'));
        // Ü takes two bytes in UTF-8 and does not fit a char, hence the string where the dot above
        // is a character.
        EXPECT_EQ(row.ho_01, marks.count("Ü"));
        // The row records the days of the first two holidays, with 0 where there is none. March
        // 2027 has three, on the 15th, 26th and 29th, and keeps 15 and 26.
        EXPECT_EQ(std::pair(row.ho_02, row.ho_03), std::pair(c.firstHoliday, c.secondHoliday));
    }
}

TEST(StatutoryCalendar, Of2026HasTheDecreedMoves)
{
    const std::vector<Bernap> rows = statutoryCalendar(2026);
    std::vector<int> working;
    for (const Bernap& row : rows)
        working.push_back(row.ho_00.toInt());
    EXPECT_EQ(working, (std::vector{21, 20, 22, 20, 19, 22, 23, 20, 22, 21, 21, 21}));
    EXPECT_EQ(std::accumulate(working.begin(), working.end(), 0), 252);
    QString marks;
    // The marks are joined in this order, so each letter of the expected text belongs to one pair:
    // the third, a dot, is 8 August, a Saturday worked, and the fifth, S, is 12 December, an
    // ordinary Saturday.
    const std::pair<int, int> moved[] = {{1, 2}, {1, 10}, {8, 8}, {8, 21}, {12, 12}, {12, 24}};
    for (const auto& [month, day] : moved)
        marks += dayMark(rows.at(month - 1), day);
    EXPECT_EQ(marks, "S..SSÜ")
        << "2 January and 21 August are rest days for Saturdays worked; 24 December is a holiday";
}

// Of each month, the rest days and worked Saturdays of the decree; every other day keeps its own mark or is a holiday.
TEST(StatutoryCalendar, HasTheMovedDaysOfEveryDecree)
{
    // A day off and the Saturday worked for it may fall in different months: 31 October 2011 is
    // made up on 5 November, so each of the two months has one empty list.
    const struct {
        int year;
        int month;
        std::vector<int> restDays;
        std::vector<int> workedSaturdays;
        int workingDays;
    } cases[] = {
        {2011, 3, {14}, {19}, 22},  {2011, 10, {31}, {}, 20},
        {2011, 11, {}, {5}, 22},    {2012, 3, {16}, {24}, 21},
        {2012, 4, {30}, {21}, 20},  {2012, 12, {24, 31}, {1, 15}, 19},
        {2013, 8, {19}, {24}, 21},  {2013, 12, {24, 27}, {7, 21}, 20},
        {2014, 5, {2}, {10}, 21},   {2014, 10, {24}, {18}, 22},
        {2015, 1, {2}, {10}, 21},   {2015, 8, {21}, {8}, 20},
        {2016, 3, {14}, {5}, 21},   {2016, 10, {31}, {15}, 21},
        {2017, 12, {}, {}, 19}, // no decree that year
        {2018, 3, {16}, {10}, 20},  {2018, 12, {24, 31}, {1, 15}, 19},
        {2019, 8, {19}, {10}, 21},  {2019, 12, {24, 27}, {7, 14}, 20},
        {2020, 8, {21}, {29}, 20},  {2020, 12, {24}, {12}, 22},
        {2021, 12, {24}, {11}, 23}, {2022, 3, {14}, {26}, 22},
        {2022, 10, {31}, {15}, 21}, {2023, 10, {}, {}, 21}, // nor that year
        {2026, 12, {}, {}, 21}, // the 24th is a holiday, and the 12th no longer worked for it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '.' << c.month);
        const Month month(c.year, c.month);
        const Bernap row = statutoryCalendar(c.year).at(c.month - 1);
        const std::vector<Date> holidays = publicHolidays(c.year);
        for (int day = 1; day <= month.days(); ++day) {
            const Date date = month.day(day);
            // The expected mark is built in layers: the day's own mark, then the holiday if the
            // day would be a working day, then the decree. The decree comes last because it
            // overrides the others, and a holiday at a weekend keeps the weekend's mark.
            QChar expected = munkanap(date);
            if (expected == DayMark::Working && std::ranges::count(holidays, date))
                expected = DayMark::Holiday;
            if (std::ranges::count(c.restDays, day))
                expected = DayMark::Saturday;
            if (std::ranges::count(c.workedSaturdays, day))
                expected = DayMark::Working;
            EXPECT_EQ(QString(dayMark(row, day)), QString(expected)) << day;
        }
        // March 2011 has 23 weekdays; less the holiday on the 15th and the rest day on the 14th,
        // plus the Saturday worked on the 19th, that makes 22.
        EXPECT_EQ(row.ho_00, c.workingDays);
    }
}

} // namespace
} // namespace zan::install
