/*
 * Brings the code dictionaries of a company's database up to the tax year. Small factory functions
 * such as ensure, set and renumber build steps, which are closures that do their work once they
 * are given an Upgrade with the database, year and employer. A constant table groups these steps
 * under a trigger and a range of years, and changeDictionaries walks it from top to bottom,
 * running the groups that fit. Order matters both in the table and within a group, since a later
 * step may work on items that an earlier one has added or moved.
 */
#include "payroll/service/dictionary_changes.h"

#include "rows/alkalmazo.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"
#include "rows/zantovar.h"
#include "store/database.h"

#include <set>

namespace zan::service {

namespace {

using Step = std::function<void(const Upgrade&)>;
using Text = const char*;

/// An item as a change writes it. What is null is not written.
struct Item {
    // The texts are bare pointers that the steps copy and keep until they run, so they must point
    // to string literals or other storage that lasts as long as the table.
    Text code;
    int number;
    Text text = nullptr;
    Text kod41 = nullptr;
    Text kod42 = nullptr;
};

// Code and number together identify an item; the result is empty when there is none. The
// operations below use this to choose between adding, changing and leaving alone.
std::optional<Zankodszo> find(const Database& db, Text code, int number)
{
    return db.from<Zankodszo>().where(&Zankodszo::kod1, code).where(&Zankodszo::kod2, number).first();
}

// The row comes by value and decides what is saved: a row that find() returned is changed in
// place, a default one becomes a new item. Fields that the item does not mention, such as kod6,
// keep what the row had.
void write(Database& db, Zankodszo row, const Item& item)
{
    row.kod1 = item.code;
    row.kod2 = item.number;
    // Tests the pointer, not the length: an empty string would be written and clear the field,
    // while null leaves it. {"ZAN22", 2, nullptr, "HUN", "HU"} thus sets both codes and keeps the
    // wording.
    if (item.text)
        row.kod3 = item.text;
    if (item.kod41)
        row.kod41 = item.kod41;
    if (item.kod42)
        row.kod42 = item.kod42;
    db.save(row);
}

// Ignores case, so "Magyar" is found by "magyar". The conditions for setIf use it to recognise an
// item by its wording, since the number alone does not tell what it holds.
bool mentions(const Zankodszo& row, Text part)
{
    return row.kod3.contains(part, Qt::CaseInsensitive);
}

// The operations

Step ensure(Item item)
{
    // An item that is there is left untouched, even if its text differs from the one given. Use
    // insertOrSet where the new wording has to win.
    return [=](const Upgrade& u) {
        if (!find(u.db, item.code, item.number))
            write(u.db, {}, item);
    };
}

/// A missing item is not added.
Step setIf(Item item, bool (*applies)(const Zankodszo&))
{
    // The condition sees the row as stored, before anything is written. One that no longer holds
    // for the new text makes the change happen once and leaves later edits alone.
    return [=](const Upgrade& u) {
        if (const auto row = find(u.db, item.code, item.number); row && applies(*row))
            write(u.db, *row, item);
    };
}

// Overwrites the wording each time the step runs, whatever it was, but only where the item exists.
// A number missing from the dictionary stays missing.
Step set(Item item)
{
    return setIf(item, [](const Zankodszo&) { return true; });
}

// Afterwards the item is there with the given text in either case. An existing row is reused, so
// its other fields survive; a missing one starts from a default row.
Step insertOrSet(Item item)
{
    return [=](const Upgrade& u) { write(u.db, find(u.db, item.code, item.number).value_or(Zankodszo()), item); };
}

/// The data that store the old number keep it. Where the new number is taken the item stays, since two items under
/// one number could not be told apart.
Step renumber(int oldNumber, Item item)
{
    // Writes onto the row found under the old number, so what the item leaves null moves along
    // with it. {"ZAN64", 38} with old number 25 changes the number alone: text, codes and the kod6
    // flag stay as they were. A second run finds nothing under 25, or finds 38 taken, and does
    // nothing.
    return [=](const Upgrade& u) {
        if (const auto row = find(u.db, item.code, oldNumber); row && !find(u.db, item.code, item.number))
            write(u.db, *row, item);
    };
}

// With old number 9 and new number 21, an existing 9 becomes 21, and without a 9 a new 21 is
// added. If 21 is there already, neither half acts and a 9 stays where it is. The item needs its
// text, since it may have to be inserted.
Step renumberOrInsert(int oldNumber, Item item)
{
    return [=](const Upgrade& u) {
        // Must come before ensure: that would fill the new number first, and renumber would then
        // find it taken and leave the old item behind.
        renumber(oldNumber, item)(u);
        ensure(item)(u);
    };
}

// Only the code and number of the item count here; a missing item is no error. Records that store
// the number are not looked at.
Step remove(Item item)
{
    return [=](const Upgrade& u) {
        if (auto row = find(u.db, item.code, item.number))
            u.db.remove(*row);
    };
}

/// A reason of long absence, whose meaning must not change under an employee who is away for it.
Step absenceReason(int number, Text text, Text countsAsInsured, Text returnCodes)
{
    // Whether the absence counts as insured goes to kod41 and the return code to kod42. Reason 2
    // is thus stored with "Igen" and "1211".
    const Item item{"ZAN67", number, text, countsAsInsured, returnCodes};
    return [=](const Upgrade& u) {
        // A single record with this number is enough. The existing item then keeps its text and
        // codes, and is added only if it is missing; a number that nobody uses is rewritten in
        // full.
        const bool inUse = u.db.from<Zantovar>().where(&Zantovar::zan67, number).exists();
        (inUse ? ensure(item) : insertOrSet(item))(u);
    };
}

struct Dictionary {
    Text code;
    int kod2;
    Text name;
    int kod4;
    int kod5;
    // Stored in kod6 of the dictionary's own row in Zankod. The kod6 of an item in Zankodszo is
    // another field, the flag that flagAllowances sets.
    bool fixed;
};

/// The items follow "not set" from number 2 on. A dictionary that is there already is not completed.
Step ensureDictionary(Dictionary dictionary, std::vector<Text> items)
{
    return [=](const Upgrade& u) {
        // Judged by the dictionary's own row, not by its items. To reach companies that already
        // have the dictionary, a new item needs an ensure of its own after this step, as number 8
        // of ZAN139 has.
        if (u.db.from<Zankod>().where(&Zankod::kod1, dictionary.code).exists())
            return;
        Zankod row;
        row.kod1 = dictionary.code;
        row.kod2 = dictionary.kod2;
        row.kod3 = dictionary.name;
        row.kod4 = dictionary.kod4;
        row.kod5 = dictionary.kod5;
        row.kod6 = dictionary.fixed;
        u.db.insert(row);

        // Number 1 is the "not set" entry, and the increment comes before each use, so the first
        // text gets 2. The six texts of ZAN139 take 2 to 7, which is why the ensure after them
        // continues with 8. Inserting a text in the middle would shift the numbers of those behind
        // it.
        int number = 1;
        ensure({dictionary.code, number, "ismeretlen v. nincs"})(u);
        for (Text text : items)
            ensure({dictionary.code, ++number, text})(u);
    };
}

// The changes that are no plain operation

constexpr Text pensionActExemption = "Fbrt. 2. § (2) bekezdés szerint mentesül";
// Shared by two years: 2015 adds the item or overwrites it for employers with deviza set, 2017
// only rewords it where it exists.
constexpr Text lorryAllowance = "SZJA-köteles: nemzetközi fuv. napidíj";
// Both written by the changes from 2013 on and read by hasPensionerStatusesOf2013, which knows
// that set by this text. A new wording here would make databases with the old one fail that test
// until the change has run again.
constexpr Item balletAnnuity{"ZAN139", 11, "balettművészeti életjáradék", "17"};

/// The flag marks the allowances that also reduce the vocational training contribution.
Step flagAllowances(std::set<int> numbers)
{
    return [=](const Upgrade& u) {
        for (Zankodszo& row : u.db.from<Zankodszo>().where(&Zankodszo::kod1, "ZAN64").all()) {
            // Flags are only added: a row that has one keeps it even if its number is not in the
            // set. Only rows that exist are reached, so in 2019 this step stands last, after 37,
            // 40, 41 and 42 have been ensured and 33 has become 45.
            row.kod6 = row.kod6 || numbers.contains(row.kod2);
            u.db.save(row);
        }
    };
}

Step flagAllowancesUnlessChosen(std::set<int> numbers)
{
    return [=](const Upgrade& u) {
        // One flagged item anywhere in the dictionary counts as a choice already made, and then no
        // row is touched. Otherwise the given numbers are flagged.
        if (!u.db.from<Zankodszo>().where(&Zankodszo::kod1, "ZAN64").where(&Zankodszo::kod6, true).exists())
            flagAllowances(numbers)(u);
    };
}

// Makes room at 33 by moving its item to 34, then adds the new item at 33. The row moves with its
// other fields, while the data that store 33 are not changed.
void addDoctoralCandidates(const Upgrade& u)
{
    // An item at 34 means that the move has been made or the number is taken. Without this test a
    // second run would rewrite nothing but could still add a 33 to a dictionary that lacks it.
    if (find(u.db, "ZAN64", 34) || !find(u.db, "ZAN64", 33))
        return;
    renumber(33, {"ZAN64", 34, pensionActExemption})(u);
    ensure({"ZAN64", 33, "doktorjelölt foglalkoztatása utáni"})(u);
}

// Unlike the plain operations this depends on the employer: without deviza nothing is added, and
// an item already there is not removed.
void addLorryAllowanceForCurrencyPayers(const Upgrade& u)
{
    if (u.employer.deviza)
        insertOrSet({"JOG13", 9, lorryAllowance})(u);
}

// True only for the former wording. The text that the 2021 change writes does not contain "testi
// fogy", so the item is rewritten once and then left alone.
bool isDisabilityAllowance(const Zankodszo& row)
{
    return mentions(row, "testi fogy");
}

// The new text itself contains "25 év", so the condition fails after the first rewrite. An item 13
// that speaks of 25 years in other words is also kept.
bool isNotYouthAllowance(const Zankodszo& row)
{
    return !mentions(row, "25 év");
}

// One missing code is enough, and both are then written, so a single code that was filled in is
// overwritten too. Once both are there the condition no longer holds.
bool isHungarianWithoutCodes(const Zankodszo& row)
{
    return mentions(row, "magyar") && (row.kod41.isEmpty() || row.kod42.isEmpty());
}

// A group runs only when both its trigger and its years fit. Several groups may share a trigger,
// and those for one year may build on the group for every year that stands above them.
struct Change {
    Trigger trigger;
    Years years;
    // Run in the order listed. Plain functions such as addDoctoralCandidates fit in beside the
    // factories' results, since they take the same Upgrade.
    std::vector<Step> steps;
};

// clang-format off

/// In the order in which a structure check comes to them.
const Change changes[] = {
    {u"berlist.blt186", everyYear, {
        ensure({"ZAN132", 7, "legmagasabb adókulccsal"}),
        ensure({"LEV19", 86, "magánszemély különadó"})}},
    {u"berlist.blt186", from(2010), {
        ensure({"LEV19", 99, "egészségügyi szolg.járulék"})}},
    {u"zanalk.alk46", everyYear, {
        ensure({"LEV19", 85, "Közteher: egysz. foglalkoztatás"}),
        ensure({"JOG13", 8, "egysz. foglalkoztatás közterhe"})}},
    {u"zanszab.zan67", everyYear, {
        ensureDictionary({"ZAN124", 10, "Fizetett szabadság jogcímek", 40, 9, false}, {
            "éves fizetett szabadság kereten belüli",
            "gyermek(ek) után járó pótszabadság",
            "fogy.gyermek(ek) utáni pótszabadság",
            "apának gyermek szül.utáni pótszabadság",
            "18 év alatti munkavállalónak járó",
            "veszélyes munkahely miatti pótszabadság",
            "egészségkárosodás miatti pótszabadság",
            "hozzátartozó halála miatti pótszabadság"})}},
    {u"zantovar.zan101", everyYear, {
        ensureDictionary({"ZAN101", 5, "Megváltozott munkaképesség oka", 40, 5, true}, {
            "egészségi állapota legfeljebb 60%-os",
            "legalább 40%-os egészségkárosodás",
            "munkaképesség-csökkenése 50-100%-os",
            "fogyatékos támogatású/vaksági járadékos"}),
        ensure({"LEV19", 81, "Rehabilitációs hozzájárulás"})}},

    // Pensioner statuses. From 2013 kod41 holds the status's code in exports.
    {u"zantovar.zan139", everyYear, {
        ensureDictionary({"ZAN139", 6, "Nyugdíjas státusz", 30, 7, true}, {
            "2007.dec.31. előtt nyugdíjazva",
            "öregségi nyugdíj",
            "szolgálati nyugdíj",
            "rehabilitációs járadék",
            "rokkantsági nyugdíj",
            "eg.károsodott szoc. járadék"}),
        ensure({"ZAN139", 8, "Korhatárbetöltött öregségi nyugdíjas"})}},
    {u"zantovar.zan139", in(2012), {
        set({"ZAN139", 2, "2008. előtti korhatár előtti"}),
        set({"ZAN139", 3, "2007. utáni korhatár előtti"}),
        set({"ZAN139", 4, "2007. utáni szolgálati járandóság"}),
        set({"ZAN139", 5, "rehabilitációs járadék"}),
        set({"ZAN139", 6, "volt III.csoportos rokkant 57 év alatt"}),
        set({"ZAN139", 7, "volt eg.károsodott szociális járadékkal"}),
        insertOrSet({"ZAN139", 8, "volt I-III.csoportos rokkant 57 évtől"}),
        insertOrSet({"ZAN139", 9, "új rokkantsági ellátás"}),
        insertOrSet({"ZAN139", 10, "új rehabilitációs ellátás"}),
        insertOrSet({"ZAN139", 11, "Korhatárbetöltött öregségi nyugdíjas"}),
        remove({"ZAN139", 12})}},
    {u"zantovar.zan139", from(2013), {
        set({"ZAN139", 2, "korhatár előtti ellátás", "12"}),
        set({"ZAN139", 3, "szolgálati járandóság", "20"}),
        set({"ZAN139", 4, "rehabilitációs járadék 2011.12.31-i jsz.", "22"}),
        set({"ZAN139", 5, "rehabilitációs ellátás", "27"}),
        set({"ZAN139", 6, "rokkantsági ellátás", "26"}),
        set({"ZAN139", 7, "eg.károsodott bányász szociális járadéka", "19"}),
        set({"ZAN139", 8, "nők kedvezményes öregségi nyugdíja", "30"}),
        set({"ZAN139", 9, "korhatárbetöltött öregségi nyugdíjas", "11"}),
        set({"ZAN139", 10, "átmeneti bányászjáradék", "16"}),
        set(balletAnnuity)}},

    {u"zantovar.zan61", everyYear, {
        ensure({"LEV19", 87, "start kártyás járulék"})}},

    // Contribution allowances
    {u"zantovar.zan64", everyYear, {
        ensureDictionary({"ZAN64", 6, "Járulék kedvezmény", 30, 7, true}, {
            "START-tárgyhavi",
            "tartósan álláskereső",
            "EKHO-s tárgyhavi",
            "Tbj. 4.§ a)1. szerint jelent",
            "Tbj. 30/A.§ szerint átvállal",
            "ösztöndíjas"}),
        ensure({"ZAN64", 7, "ösztöndíjas foglalkoztatás"}),
        ensure({"ZAN64", 12, "START PLUSZ tárgyhavi"}),
        ensure({"ZAN64", 14, "START EXTRA tárgyhavi"})}},
    {u"zantovar.zan64", in(2008), {
        renumber(3, {"ZAN64", 10, "tartós álláskereső, nem t.havi"})}},
    {u"zantovar.zan64", {2009, 2011}, {
        renumber(10, {"ZAN64", 3, "tartósan álláskereső"}),
        set({"ZAN64", 5, "közcélú foglalkoztatás"})}},
    {u"zantovar.zan64", in(2012), {
        ensure({"ZAN64", 8, "karrier híd program"}),
        ensure({"ZAN64", 9, "részmunkaidős foglalkoztatás"}),
        ensure({"ZAN64", 10, "rehabilitációs kártya"}),
        ensure({"ZAN64", 15, "Pftv. 8.§ (1) bekezdés szerinti"}),
        ensure({"ZAN64", 16, "START bónusz kártya"})}},
    {u"zantovar.zan64", in(2013), {
        ensure({"ZAN64", 20, "munkabér nettó érték megőrzés"}),
        renumberOrInsert(9, {"ZAN64", 21, "részmunkaidős foglalkoztatás"}),
        renumberOrInsert(5, {"ZAN64", 22, "közcélú foglalkoztatás"}),
        renumberOrInsert(10, {"ZAN64", 23, "rehabilitációs kártya"}),
        ensure({"ZAN64", 24, "társas vállalkozást megillető"}),
        ensure({"ZAN64", 25, "szakképzetlen foglalkoztatás miatti"}),
        ensure({"ZAN64", 26, "25 év alatti, 180 napig foglalkoztatott"}),
        ensure({"ZAN64", 27, "25 év alatti, 180 napon túl foglalkozt."}),
        ensure({"ZAN64", 28, "55 év feletti foglalkoztatott"}),
        renumberOrInsert(3, {"ZAN64", 29, "tartósan álláskereső"}),
        ensure({"ZAN64", 30, "GYED,GYES,GYET utáni/alatti foglalkozt."}),
        ensure({"ZAN64", 31, "szabad vállalkozási zóna miatt"}),
        ensure({"ZAN64", 32, "kutató foglalkoztatása utáni"}),
        ensure({"ZAN64", 33, pensionActExemption})}},
    {u"zantovar.zan64", in(2015), {
        addDoctoralCandidates}},
    {u"zantovar.zan64", in(2016), {
        flagAllowancesUnlessChosen({26, 27, 29, 30, 31, 32}),
        ensure({"ZAN64", 35, "mezőgazdasági munkakör utáni"}),
        renumber(8, {"ZAN64", 36})}},
    {u"zantovar.zan64", in(2019), {
        ensure({"ZAN64", 37, "védett korban elbocsátott köztisztviselő"}),
        renumber(25, {"ZAN64", 38}),
        renumber(35, {"ZAN64", 39}),
        ensure({"ZAN64", 40, "munkaerőpiacra lépők utáni"}),
        ensure({"ZAN64", 41, "három vagy több gyermekes nő"}),
        ensure({"ZAN64", 42, "megváltozott munkaképességű személy"}),
        renumber(22, {"ZAN64", 43}),
        renumber(32, {"ZAN64", 44}),
        renumber(33, {"ZAN64", 45}),
        flagAllowances({37, 40, 41, 42, 45})}},

    // Year by year
    {closingRules, in(2011), {
        insertOrSet({"JOG13", 7, "Forrásadó: béren kívüli juttatás"}),
        ensure({"JOG13", 8, "Közteher: egysz. foglalkoztatás utáni"}),
        set({"ADO12", 11, "családi kedvezmény"})}},
    {closingRules, in(2012), {
        set({"LEV19", 96, "szociális hozzájárulási adó"}),
        insertOrSet({"ZAN132", 7, "adóalap kiegészítéssel"}),
        set({"ADO12", 2, "szoc. hozzájárulási adókedv."})}},
    {closingRules, in(2013), {
        insertOrSet({"LEV19", 83, "kisadózók tételes adója (KATA)"}),
        insertOrSet({"LEV19", 84, "kisvállalati adó (KIVA)"})}},
    {closingRules, in(2015), {
        set({"ADO12", 9, "első házasok kedvezménye"}),
        addLorryAllowanceForCurrencyPayers}},
    {closingRules, in(2017), {
        ensure({"ZAN132", 8, "ekho tv. szerinti adózással"}),
        set({"JOG13", 9, lorryAllowance}),
        ensure({"JOG13", 10, "Közteher ekho tv. szerint"}),
        ensure({"LEV19", 82, "Egysz. közteherviselési hozzájárulás"})}},
    {closingRules, {2019, 2020}, {
        set({"LEV19", 98, "szociális hozzájárulási adó levonás"}),
        ensure({"ZAN76", 12, "tudományos fokozat (PhD, DLA)"})}},
    {closingRules, in(2020), {
        insertOrSet({"LEV19", 91, "társadalombiztosítási járulék"}),
        set({"ADO12", 12, "4 vagy több gyermekes anya"})}},
    {closingRules, in(2021), {
        setIf({"ADO12", 6, "személyi kedvezmény miatt"}, isDisabilityAllowance),
        absenceReason(2,  "táppénz",                                  "Igen", "1211"),
        absenceReason(3,  "baleseti táppénz",                         "Igen", "1212"),
        absenceReason(4,  "CSED",                                     "Igen", "1321"),
        absenceReason(5,  "GYED",                                     "Igen", "1322"),
        absenceReason(6,  "GYES",                                     "Igen", "1323"),
        absenceReason(7,  "GYET",                                     "Igen", "1324"),
        absenceReason(8,  "ápolási díjban részesül",                  "Igen", "1325"),
        absenceReason(9,  "katonai szolg. teljesítő önkéntes",        "Igen", "1330"),
        absenceReason(10, "előzetes letartóztatás",                   "Nem",  "1241"),
        absenceReason(11, "szabadságvesztés",                         "Nem",  "1242"),
        absenceReason(12, "munkavégzési köt. alóli mentesítés",       "Nem",  "1246"),
        absenceReason(13, "ügyvéd, szab. ügyvivő kam. tags. szünet.", "Nem",  "1251"),
        absenceReason(14, "állatorvos tevékenysége szünetel",         "Nem",  "1252"),
        absenceReason(15, "tanulószerződés szüneteltetése",           "Igen", "1253"),
        absenceReason(16, "fiz. nélk. szabadság gyermekápolásra",     "Igen", "1269"),
        absenceReason(17, "fizetés nélküli szabadság",                "Nem",  "1271"),
        absenceReason(18, "igazolt távollét",                         "Igen", "1272"),
        absenceReason(19, "igazolatlan távollét",                     "Nem",  "1273"),
        absenceReason(20, "jogszerű sztrájk időtartama",              "Igen", "1275"),
        absenceReason(21, "gyermekek otthongondozása",                "Igen", "1276"),
        absenceReason(22, "pénzbeli ellátás nélküli keresőképtelen",  "Nem",  "1284")}},
    {closingRules, in(2022), {
        setIf({"ADO12", 13, "25 év alatti adómentesség"}, isNotYouthAllowance),
        setIf({"ZAN22", 2, nullptr, "HUN", "HU"}, isHungarianWithoutCodes),
        absenceReason(23, "örökbefogadói díj",                        "Igen", "1277")}},
    {closingRules, in(2023), {
        ensure({"ADO12", 14, "természetbeni hozzájárulás"}),
        ensure({"ADO12", 15, "30 év alatti anya"})}},
    {closingRules, in(2025), {
        set({"ADO12", 5, "elszámolható költség"}),
        set({"ADO12", 14, "természetbeni juttatás"})}},
};

// clang-format on

} // namespace

// With a trigger, only its own groups are considered; without one, all triggers are. The year is
// tested in both cases: zantovar.zan139 in 2012 runs the group for every year and then that of
// 2012, but not the one from 2013 on.
void changeDictionaries(const Upgrade& upgrade, std::optional<Trigger> trigger)
{
    for (const Change& change : changes) {
        // value_or puts the group's own trigger in place of a missing one, so the comparison
        // cannot fail then and only the year decides.
        if (trigger.value_or(change.trigger) != change.trigger || !change.years.contains(upgrade.ev))
            continue;
        // Nothing is caught: if a step throws, the steps and groups after it are not run.
        for (const Step& step : change.steps)
            step(upgrade);
    }
}

// Looks at the text as well as the number, because the 2012 set also has an item 11, with another
// meaning. Without an item 11 the answer is false.
bool hasPensionerStatusesOf2013(const Database& db)
{
    const auto row = find(db, balletAnnuity.code, balletAnnuity.number);
    return row && row->kod3 == balletAnnuity.text;
}

} // namespace zan::service
