/*
 * Holds the tax years' parameter values as tables and writes them into a company's database.
 * openParameters reduces the parameter table to one row for the new year, carried on from the last
 * one and overlaid with openingValues. writeParameters then applies the year's own values, adding
 * or renewing a second row where the law changed within the year, and writeTaxBands adjusts the
 * bands. applyYearlyValues runs them in that order, because writeParameters works on the row that
 * openParameters has saved. amountsKeptAtOpening tells which yearly amounts were merely carried
 * over.
 */
#include "payroll/service/yearly_values.h"

#include "core/text.h"
#include "payroll/service/dictionary_changes.h"
#include "payroll/service/standard_payees.h"
#include "rows/adotabla.h"
#include "rows/zanparm.h"
#include "store/database.h"

#include <map>

namespace zan::service {

namespace {

using P = Zanparm;

// One cell to write: a pointer to the member and its value. This lets write, sets and the tables
// treat columns as data, so a new value needs a new table line and no code.
struct Setting {
    Number Zanparm::*column;
    Number value;
};
using Settings = std::vector<Setting>;

/// A change of the law within the year, which makes the second row.
struct SecondPeriod {
    int month;
    Settings values;
    /// Whether the row is first made a copy of row 1 even when it is there already.
    bool rebuilt = true;
};

// An empty firstRow still matters: 2007 has no values for row 1 but has an entry, so its second
// period is written.
struct YearEntry {
    Settings firstRow;
    std::optional<SecondPeriod> second = {};
};

// clang-format off

/// What the year opening writes over the last row of the year before.
const std::map<int, Settings> openingValues = {
    {2011, {{&P::par_adojov, 16}, {&P::par_maxjov, 12'100}, {&P::par_minber, 78'000}, {&P::par_maxber, 21'000},
            {&P::par_eho2, 0}}},
    {2012, {{&P::par_eujar, 8.5_n}, {&P::par_adojov, 0}, {&P::par_maxjov, 0}, {&P::par_eho2, 10}, {&P::par_tb0, 0},
            {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb2, 6'390}, {&P::par_minber, 93'000},
            {&P::par_maxber, 21'700}, {&P::par_garmin, 108'000}}},
    {2013, {{&P::par_eho2, 14}, {&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb2, 6'660},
            {&P::par_minber, 98'000}, {&P::par_maxber, 0}, {&P::par_garmin, 114'000}}},
    {2014, {{&P::par_eho2, 14}, {&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb2, 6'810},
            {&P::par_minber, 101'500}, {&P::par_maxber, 0}, {&P::par_garmin, 118'000}}},
    {2015, {{&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb2, 6'930}, {&P::par_minber, 105'000},
            {&P::par_maxber, 0}, {&P::par_garmin, 122'000}}},
    {2016, {{&P::par_kifad, 15}, {&P::par_oszta, 15}, {&P::par_ingat, 15}, {&P::par_termk, 15}, {&P::par_tb0, 0},
            {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb2, 7'050}, {&P::par_minber, 111'000}, {&P::par_maxber, 0},
            {&P::par_garmin, 129'000}}},
    {2017, {{&P::par_kifad, 15}, {&P::par_oszta, 15}, {&P::par_ingat, 15}, {&P::par_termk, 15}, {&P::par_eho, 22},
            {&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb1, 22}, {&P::par_tb2, 7'110},
            {&P::par_minber, 127'500}, {&P::par_maxber, 0}, {&P::par_garmin, 161'000}}},
    {2018, {{&P::par_eho, 19.5_n}, {&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb1, 19.5_n},
            {&P::par_tb2, 7'320}, {&P::par_minber, 138'000}, {&P::par_kozte, 19.5_n}, {&P::par_garmin, 180'500}}},
    {2019, {{&P::par_eho, 0}, {&P::par_eho2, 0}, {&P::par_eho4, 0}, {&P::par_tb2, 7'500}, {&P::par_minber, 149'000},
            {&P::par_kozte, 19.5_n}, {&P::par_garmin, 195'000}}},
    {2020, {{&P::par_eho, 0}, {&P::par_eho2, 0}, {&P::par_eho4, 0}, {&P::par_tb1, 17.5_n}, {&P::par_tb2, 7'710},
            {&P::par_minber, 161'000}, {&P::par_kozte, 17.5_n}, {&P::par_garmin, 210'600}}},
    {2021, {{&P::par_tb2, 8'000}}},
    {2022, {{&P::par_szjar, 0}, {&P::par_tb1, 13}, {&P::par_tb2, 8'400}, {&P::par_minber, 200'000},
            {&P::par_garmin, 260'000}, {&P::par_atlber, 433'700}}},
    {2023, {{&P::par_tb2, 9'600}, {&P::par_minber, 232'000}, {&P::par_garmin, 296'400}, {&P::par_atlber, 499'952}}},
    {2024, {{&P::par_tb2, 11'300}, {&P::par_minber, 266'800}, {&P::par_garmin, 326'000}, {&P::par_atlber, 574'945}}},
    {2025, {{&P::par_tb2, 11'800}, {&P::par_minber, 290'800}, {&P::par_garmin, 348'800}, {&P::par_atlber, 656'785}}},
    {2026, {{&P::par_minber, 322'800}, {&P::par_garmin, 373'200}, {&P::par_atlber, 715'765}}},
};

/// The amounts that the law sets anew every year, and that a year's opening values therefore name.
const std::pair<Number Zanparm::*, const char*> yearlyAmounts[] = {
    {&P::par_minber, "a minimálbér"},
    {&P::par_garmin, "a garantált bérminimum"},
    {&P::par_atlber, "az átlagkereset, a fiatalok kedvezményének határa"},
    {&P::par_tb2, "a kiegészítő tevékenység eü. szolgáltatási járuléka"},
};

/// The years of the two tax credits, whose values go into every row.
const std::map<int, Settings> everyRowValues = {
    {2002, {{&P::par_tbdat, 8}, {&P::par_tbdat2, 4}, {&P::par_adojo2, 18}, {&P::par_maxjo2, 9'000}}},
    {2003, {{&P::par_tbdat, 12}, {&P::par_tbdat2, 0}, {&P::par_adojo2, 0}, {&P::par_maxjo2, 0}}},
    {2004, {{&P::par_tbdat, 12}, {&P::par_tbdat2, 12}, {&P::par_adojo2, 18}, {&P::par_maxjo2, 540}}},
};

/// What every structure check writes.
const std::map<int, YearEntry> yearEntries = {
    {2006, {{{&P::par_eho4, 4}},
            {{.month = 9,
              .values = {{&P::par_mvjar, 1.5_n}, {&P::par_vajar, 4}, {&P::par_eujar, 6}, {&P::par_etjar, 4},
                         {&P::par_ebt, 7}, {&P::par_tb2, 10}, {&P::par_eho, 11}, {&P::par_eho4, 4},
                         {&P::par_terma, 54}},
              .rebuilt = false}}}},
    {2007, {{},
            {{4, {{&P::par_tb2, 9}}}}}},
    {2008, {{{&P::par_tb0, 24}, {&P::par_ebt, 4.5_n}, {&P::par_tb2, 4'350}, {&P::par_eujar, 6}, {&P::par_nyug1, 9.5_n},
             {&P::par_nyug2, 8}, {&P::par_tbdat, 12}, {&P::par_tbdat2, 0}, {&P::par_adojo2, 0}, {&P::par_maxjo2, 0},
             {&P::par_maxjov, 11'340}, {&P::par_jovisz, 9}, {&P::par_minber, 69'000}, {&P::par_mintb, 30},
             {&P::par_maxber, 19'500}}}},
    {2009, {{{&P::par_tb2, 4'500}, {&P::par_minber, 71'500}, {&P::par_maxber, 20'400}, {&P::par_eho2, 0},
             {&P::par_start1, 15}, {&P::par_start2, 25}},
            {{.month = 7,
              .values = {{&P::par_ebtk, 4.5_n}, {&P::par_majark, 3}, {&P::par_vajark, 4}, {&P::par_tb1k, 29},
                         {&P::par_ebt, 1.5_n}, {&P::par_majar, 1}, {&P::par_vajar, 2.5_n}, {&P::par_tb1, 26},
                         {&P::par_mszor, 2}, {&P::par_start1, 10}, {&P::par_start2, 20}},
              .rebuilt = false}}}},
    {2010, {{{&P::par_mszor, 0}, {&P::par_tb1, 27}, {&P::par_tb0, 24}, {&P::par_ebt, 1.5_n}, {&P::par_mpj, 1},
             {&P::par_tb2, 4'950}, {&P::par_eujar, 7.5_n}, {&P::par_mpjar, 1.5_n}, {&P::par_nyug1, 9.5_n},
             {&P::par_nyug2, 8}, {&P::par_tbdat, 12}, {&P::par_tbdat2, 0}, {&P::par_adojov, 17}, {&P::par_adojo2, 0},
             {&P::par_maxjo2, 0}, {&P::par_maxjov, 15'100}, {&P::par_jovisz, 12}, {&P::par_minber, 73'500},
             {&P::par_mintb, 30}, {&P::par_maxber, 20'420}, {&P::par_ebtk, 0}, {&P::par_mvjar, 0}, {&P::par_majar, 0},
             {&P::par_vajar, 0}, {&P::par_majark, 0}, {&P::par_vajark, 0}, {&P::par_tb1k, 0}, {&P::par_eho, 27},
             {&P::par_euhoz, 0}, {&P::par_kifad, 32}, {&P::par_kisfa, 32}, {&P::par_termk, 25}, {&P::par_terma, 27},
             {&P::par_start1, 10}, {&P::par_start2, 20}},
            {{10, {{&P::par_nyug2, 0}}}}}},
    {2011, {{{&P::par_mszor, 0}, {&P::par_tb1, 27}, {&P::par_tb0, 24}, {&P::par_ebt, 1.5_n}, {&P::par_mpj, 1},
             {&P::par_tb2, 5'100}, {&P::par_eujar, 7.5_n}, {&P::par_mpjar, 1.5_n}, {&P::par_nyug1, 10},
             {&P::par_nyug2, 0}, {&P::par_tbdat, 12}, {&P::par_tbdat2, 0}, {&P::par_adojov, 16}, {&P::par_adojo2, 0},
             {&P::par_maxjo2, 0}, {&P::par_maxjov, 12'100}, {&P::par_jovisz, 12}, {&P::par_minber, 78'000},
             {&P::par_mintb, 30}, {&P::par_maxber, 21'000}, {&P::par_ebtk, 0}, {&P::par_mvjar, 0}, {&P::par_majar, 0},
             {&P::par_vajar, 0}, {&P::par_majark, 0}, {&P::par_vajark, 0}, {&P::par_tb1k, 0}, {&P::par_eho, 27},
             {&P::par_euhoz, 0}, {&P::par_kifad, 16}, {&P::par_oszta, 16}, {&P::par_ingat, 16}, {&P::par_kisfa, 0},
             {&P::par_kislim, 0}, {&P::par_termk, 16}, {&P::par_terma, 27}, {&P::par_start1, 10},
             {&P::par_start2, 20}}}},
    {2012, {{{&P::par_eujar, 8.5_n}, {&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb2, 6'390},
             {&P::par_terma, 27}, {&P::par_eho2, 10}, {&P::par_adojov, 0}, {&P::par_maxjov, 0}, {&P::par_jovisz, 0},
             {&P::par_minber, 93'000}, {&P::par_garmin, 108'000}, {&P::par_maxber, 21'700}}}},
    {2013, {{{&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_tb2, 6'660}, {&P::par_eho2, 14},
             {&P::par_terma, 20}, {&P::par_minber, 98'000}, {&P::par_garmin, 114'000}, {&P::par_maxber, 0}}}},
    {2015, {{{&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_terma, 20}, {&P::par_tb2, 6'930},
             {&P::par_minber, 105'000}, {&P::par_garmin, 122'000}}}},
    {2016, {{{&P::par_kifad, 15}, {&P::par_oszta, 15}, {&P::par_ingat, 15}, {&P::par_termk, 15}, {&P::par_tb0, 0},
             {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_terma, 20}, {&P::par_tb2, 7'050}, {&P::par_minber, 111'000},
             {&P::par_garmin, 129'000}}}},
    {2017, {{{&P::par_kifad, 15}, {&P::par_oszta, 15}, {&P::par_ingat, 15}, {&P::par_termk, 15}, {&P::par_eho, 22},
             {&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_terma, 20}, {&P::par_tb1, 22},
             {&P::par_tb2, 7'110}, {&P::par_minber, 127'500}, {&P::par_garmin, 161'000}, {&P::par_kozte, 20}}}},
    {2018, {{{&P::par_eho, 19.5_n}, {&P::par_tb0, 0}, {&P::par_ebt, 0}, {&P::par_mpj, 0}, {&P::par_terma, 15},
             {&P::par_tb1, 19.5_n}, {&P::par_tb2, 7'320}, {&P::par_minber, 138'000}, {&P::par_garmin, 180'500},
             {&P::par_kozte, 19.5_n}}}},
    {2019, {{{&P::par_eho, 0}, {&P::par_eho2, 0}, {&P::par_eho4, 0}, {&P::par_terma, 15}, {&P::par_tb1, 19.5_n},
             {&P::par_tb2, 7'500}, {&P::par_minber, 149'000}, {&P::par_garmin, 195'000}, {&P::par_kozte, 19.5_n}},
            {{7, {{&P::par_tb1, 17.5_n}}}}}},
    {2020, {{{&P::par_eho, 0}, {&P::par_eho2, 0}, {&P::par_eho4, 0}, {&P::par_terma, 15}, {&P::par_tb1, 17.5_n},
             {&P::par_tb2, 7'710}, {&P::par_minber, 161'000}, {&P::par_garmin, 210'600}, {&P::par_kozte, 17.5_n}},
            {{7, {{&P::par_tb1, 15.5_n}, {&P::par_tbjar, 18.5_n}, {&P::par_nyug1, 10}, {&P::par_eujar, 7},
                  {&P::par_etjar, 4}, {&P::par_mpjar, 0}}}}}},
    {2021, {{{&P::par_tb2, 8'000}},
            {{2, {{&P::par_minber, 167'400}, {&P::par_garmin, 219'000}}}}}},
    {2022, {{{&P::par_szjar, 0}, {&P::par_tb1, 13}, {&P::par_tb2, 8'400}, {&P::par_tbjar, 18.5_n}, {&P::par_nyug1, 10},
             {&P::par_minber, 200'000}, {&P::par_garmin, 260'000}, {&P::par_atlber, 433'700}}}},
    {2023, {{{&P::par_tb2, 9'600}, {&P::par_minber, 232'000}, {&P::par_garmin, 296'400}, {&P::par_atlber, 499'952}},
            {{12, {{&P::par_minber, 266'800}, {&P::par_garmin, 326'000}}}}}},
    {2024, {{{&P::par_szjar, 0}, {&P::par_tb1, 13}, {&P::par_tb2, 11'300}, {&P::par_tbjar, 18.5_n}, {&P::par_nyug1, 10},
             {&P::par_minber, 266'800}, {&P::par_garmin, 326'000}, {&P::par_atlber, 576'601}}}},
    {2025, {{{&P::par_tb2, 11'800}, {&P::par_minber, 290'800}, {&P::par_garmin, 348'800}, {&P::par_atlber, 656'785}}}},
    // The rest of 2026 stands as in 2025 until its values are published (README).
    {2026, {{{&P::par_minber, 322'800}, {&P::par_garmin, 373'200}, {&P::par_atlber, 715'765}}}},
};

// clang-format on

/// The years in which the first two of several tax bands moved.
struct BandChange {
    Number limit;
    // The tax on the whole lower band, to be kept in step with the limit and the rate: 17% of
    // 5'000'000 is 850'000, and 2009's 342'000 is 18% of 1'900'000.
    Number taxBelowLimit;
    // Without a rate the band keeps the one it has, as in 2009.
    std::optional<Number> lowerRate = {};
    std::optional<Number> upperRate = {};
};
const std::map<int, BandChange> bandChanges = {
    {2009, {1'900'000, 342'000}},
    {2010, {5'000'000, 850'000, 17, 32}},
};

/// The years from which one rate holds for every income.
const std::map<int, int> flatTaxRates = {{2011, 16}, {2016, 15}};
constexpr int openBandEnd = 9'999'999;

const std::map<int, int> fundFees = {
    {2001, 85}, {2002, 125}, {2003, 195}, {2004, 199}, {2005, 205}, {2006, 215}, {2007, 217}, {2008, 222}, {2009, 231},
};

// Tested for equality, as is the next one: the rules tied to them run for that year alone, not
// from it onwards.
constexpr int entrepreneurContributionFrom = 2006;
constexpr int simplifiedEmploymentFrom = 2010;
constexpr Years trainingNormYears{2019, 2020};
// The first year without the fill of par_szjar: in 2021 a zero still becomes 1.5, in 2022 it does
// not.
constexpr int trainingContributionEndsIn = 2022;

using Rows = std::vector<Zanparm>;

// Columns that the list does not name keep their value, which is how last year's amounts live on
// in the new year.
void write(Zanparm& row, const Settings& settings)
{
    for (const Setting& setting : settings)
        row.*setting.column = setting.value;
}

// Zero is taken as not filled in, so a value that the user has set is spared, but a zero meant as
// such is replaced as well.
void fillWhereZero(Rows& rows, Number Zanparm::*column, const Number& value)
{
    for (Zanparm& row : rows) {
        if ((row.*column).isZero())
            row.*column = value;
    }
}

/// Null for a year without an entry, and for one whose entry does not fit this table.
const YearEntry* entryFor(const Database& db, int year, const Rows& rows)
{
    // 2006 needs a column that an older table may lack. The entry of 2007 applies only while the
    // year is a single row; with more, the periods that are there stay as they are.
    const auto entry = yearEntries.find(year);
    const bool lacksColumn = year == entrepreneurContributionFrom && !db.has(&P::par_vajar);
    const bool splitAlready = year == 2007 && rows.size() != 1;
    return entry == yearEntries.end() || lacksColumn || splitAlready ? nullptr : &entry->second;
}

void writeFirstPeriod(const Database& db, int year, const Settings& settings, Zanparm& row)
{
    // The entries up to 2009 leave the date to the user, but for that of 2008.
    if (year == 2008 || year > 2009)
        row.par_modat = Date(year, 1, 1);
    write(row, settings);

    // Worked out after the write above, from the row's own two parts, since the first-row values
    // of 2006 do not set it. The second period of 2006 brings its own 4.
    if (year == entrepreneurContributionFrom)
        row.par_vajar = row.par_majar + row.par_mvjar;
    // A small amount is left over from the column's earlier meaning, the monthly charge on an apprentice.
    if (trainingNormYears.contains(year) && db.column(&P::par_osztb).width == 6 && row.par_osztb < 1000)
        row.par_osztb = 480'000;
}

// Row 2 becomes row 1 plus the period's differences, so row 1 has to be finished first. In 2020
// row 1 holds 17.5 in par_tb1; the July row copies everything and changes that to 15.5. Rows after
// the second are left alone.
void writeSecondPeriod(int year, const SecondPeriod& period, Rows& rows)
{
    if (rows.size() == 1) {
        rows.push_back(unstoredCopy(rows[0]));
    } else if (period.rebuilt) {
        // The copy brings row 1's record number with it. Unless row 2's own is put back, saving it
        // would write over row 1 and leave the old row 2 in place.
        const RecNo place = rows[1].recno;
        rows[1] = rows[0];
        rows[1].recno = place;
    }
    // A row 2 that is there already under an entry with rebuilt off keeps its other columns; it
    // gets only the date and the listed values.
    rows[1].par_modat = Date(year, period.month, 1);
    write(rows[1], period.values);
}

bool sets(const Settings& settings, Number Zanparm::*column)
{
    return std::ranges::any_of(settings, [&](const Setting& s) { return s.column == column; });
}

/// Whether the program knows the year's value of the column: from the opening, or from the structure check, which
/// writes a value that the law changed within the year into the row of its month.
bool isBuiltIn(int year, Number Zanparm::*column)
{
    // The minimum wage of 2021 shows why the second period is searched too: neither first-row list
    // names par_minber, but the February period sets it to 167'400, so it is not reported as kept.
    const auto opening = openingValues.find(year);
    const auto entry = yearEntries.find(year);
    return (opening != openingValues.end() && sets(opening->second, column))
           || (entry != yearEntries.end()
               && (sets(entry->second.firstRow, column)
                   || (entry->second.second && sets(entry->second.second->values, column))));
}

/// False when the year has no values to write.
bool writeYearValues(const Database& db, int year, Rows& rows)
{
    // 2002 to 2004 go no further: these years have no entry, and their values go into the rows as
    // they stand, without a new date or a second period.
    if (const auto values = everyRowValues.find(year); values != everyRowValues.end()) {
        for (Zanparm& row : rows)
            write(row, values->second);
        return true;
    }
    const YearEntry* entry = entryFor(db, year, rows);
    if (!entry)
        return false;

    // The order is fixed: the first row's values, then the fill, then the second period, which
    // copies the first row and so inherits both.
    writeFirstPeriod(db, year, entry->firstRow, rows[0]);
    if (year == simplifiedEmploymentFrom)
        fillWhereZero(rows, &P::par_kozte, 30);
    if (entry->second)
        writeSecondPeriod(year, *entry->second, rows);
    return true;
}

void moveFirstBands(Database& db, const BandChange& change)
{
    // Relies on the table giving its bands from the lowest up. For 2010 the first then ends at
    // 5'000'000 with 17, and the second starts at 5'000'001 with 32 and 850'000 as the tax below
    // it; further bands are not touched.
    auto bands = db.from<Adotabla>().all();
    // Checked before anything is changed, so a table that is too short is left as found.
    if (bands.size() < 2)
        throw Error(ErrorKind::Damaged, "Az adótáblában (adotabla) ebben az adóévben legalább két sávnak kell lennie.");
    Adotabla& lower = bands[0];
    Adotabla& upper = bands[1];
    lower.tbl12 = change.limit;
    lower.tbl13 = change.lowerRate.value_or(lower.tbl13);
    upper.tbl11 = change.limit + 1;
    upper.tbl13 = change.upperRate.value_or(upper.tbl13);
    upper.tbl14 = change.taxBelowLimit;
    db.save(lower);
    db.save(upper);
}

void writeSingleBand(Database& db, int rate)
{
    Adotabla band;
    band.tbl11 = 1;
    band.tbl12 = openBandEnd;
    band.tbl13 = rate;

    const auto present = db.from<Adotabla>().all();
    if (present.size() == 1 && sameValues(present[0], band))
        return;
    db.eraseAll(db.from<Adotabla>().withDeleted());
    db.insert(band);
}

} // namespace

// The map is sorted, so its last key is the highest year, now 2026. A new entry moves the limit by
// itself; a year in openingValues alone does not count. closingMessage chooses its wording by it.
int lastBuiltInYear()
{
    return yearEntries.rbegin()->first;
}

void openParameters(Database& db, int newYear)
{
    // The last row is carried on, because it holds what was in force at the year's end. The other
    // rows are dropped below, so running this again within a year folds a second period into the
    // one row until writeParameters splits it anew.
    const Rows rows = db.from<Zanparm>().all();
    Zanparm row = rows.empty() ? db.newRow<Zanparm>() : unstoredCopy(rows.back());

    // The first row holds from the year's first day; a row dated in the year before would pass for that year's.
    row.par_modat = Date(newYear, 1, 1);
    if (const auto values = openingValues.find(newYear); values != openingValues.end()) {
        // With room for four digits, 2024's 11'300 does not fit and the 9'600 carried from 2023
        // comes back; the other values stay written.
        const Number healthServiceFee = row.par_tb2;
        write(row, values->second);
        // The fee outgrew four digits in 2024. The structure check widens an old column, and then writes the fee.
        if (db.check(row, &P::par_tb2))
            row.par_tb2 = healthServiceFee;
    }

    // Both steps or neither: a table left empty would lose the carried values. openYear gets here
    // inside a transaction of its own on the same database, so the two have to nest.
    Transaction transaction(db);
    db.eraseAll(db.from<Zanparm>().withDeleted());
    db.insert(row);
    transaction.commit();
}

std::vector<YearlyAmount> amountsKeptAtOpening(const Database& db, int newYear)
{
    const Zanparm row = db.from<Zanparm>().first().value_or(Zanparm());
    std::vector<YearlyAmount> kept;
    for (const auto& [column, name] : yearlyAmounts) {
        // An older table may lack a column, and a zero is not reported. Opening 2026 names par_tb2
        // with 2025's 11'800, since neither table has a value of 2026 for it; par_minber is set
        // there and is left out.
        if (db.has(column) && !(row.*column).isZero() && !isBuiltIn(newYear, column))
            kept.push_back({name, row.*column});
    }
    return kept;
}

void writeParameters(Database& db, int year)
{
    Rows rows = db.from<Zanparm>().all();
    // An empty table gets one row, because writeFirstPeriod and the flag below use rows[0] without
    // asking.
    if (rows.empty())
        rows.emplace_back().par_modat = Date(year, 1, 1);

    // Must come before the year's values: 2012 sets par_jovisz to 0 on the first row, and a fill
    // after that would turn it into 18 again.
    fillWhereZero(rows, &P::par_jovisz, 18);
    // Years without values, such as 2014, and a 2007 that is split already end up here.
    if (!writeYearValues(db, year, rows))
        rows[0].par_elvart = false;
    // Runs after the year's values, so that a row added for a second period is covered as well.
    if (year < trainingContributionEndsIn)
        fillWhereZero(rows, &P::par_szjar, 1.5_n);

    for (Zanparm& row : rows)
        db.save(row);
}

void writeTaxBands(Database& db, int year)
{
    // Years in neither table leave the bands alone, so 2012 to 2015 rely on the 16 that was
    // written for 2011 coming along with the data.
    if (const auto change = bandChanges.find(year); change != bandChanges.end())
        moveFirstBands(db, change->second);
    if (const auto rate = flatTaxRates.find(year); rate != flatTaxRates.end())
        writeSingleBand(db, rate->second);
}

QString fundFee(int year)
{
    const auto fee = fundFees.find(year);
    // Six digits with leading zeros: 2009 gives 000231, and a year outside the table gives 000000.
    return zeroPadded(fee == fundFees.end() ? 0 : fee->second, 6);
}

void applyYearlyValues(const Upgrade& upgrade)
{
    // Parameters are opened first: that leaves a single row, the only state in which the 2007
    // entry is applied, and the one that writeParameters splits for a second period.
    openParameters(upgrade.db, upgrade.ev);
    writeParameters(upgrade.db, upgrade.ev);
    writeTaxBands(upgrade.db, upgrade.ev);
    changeStandardPayees(upgrade);
    renameTaxAuthority(upgrade);
    changeDictionaries(upgrade);
}

} // namespace zan::service
