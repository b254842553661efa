/*
 * Keeps the payees in `Zanatut` in step with a fixed table of standard ones.
 * `changeStandardPayees` picks the entries by trigger, year and an optional condition, and
 * `change` then inserts the payee or corrects the one found, with `write` setting the fields.
 * Entries are applied in table order and the rows are read again for each, so a later entry sees
 * what an earlier one wrote. `renameTaxAuthority` is a separate step that needs to follow, as some
 * entries still carry the old name.
 */
#include "payroll/service/standard_payees.h"

#include "core/text.h"
#include "rows/alkalmazo.h"
#include "rows/zanatut.h"
#include "rows/zankodszo.h"
#include "store/database.h"

#include <algorithm>

namespace zan::service {

namespace {

/// What is written over a payee that is there already. `Ensure` finds it by its code alone and leaves it as it is;
/// any other finds it by its account too, and also restores its code and account.
enum Corrected : unsigned { Ensure = 0, Name = 1, Frequency = 2, Title = 4, TaxKind = 8 };

// One row of the table: when it applies, what the payee looks like, and how much of an existing
// payee may be overwritten.
struct StandardPayee {
    Trigger trigger;
    // Compared with the upgrade's `ev`, so an entry made with `in` applies in that one year only.
    Years years;
    const char* code;
    const char* name;
    const char* account;
    const char* frequency;
    int title; ///< An item of LEV19.
    const char* taxKind;
    // A sum of `Corrected` bits. It matters only for a payee that exists; a new one gets every
    // field.
    unsigned corrected;
    // Null means that trigger and year alone decide.
    bool (*isDue)(const Upgrade&) = nullptr;
    // Serves the search only; the row found is given `account`. An `Ensure` entry does not use it.
    const char* formerAccount = nullptr; ///< Looked for in place of the account.
};

constexpr int specialTaxTitle = 86;

/// The special tax's payee comes once, with its title, so that a user who needs none can delete it.
bool lacksSpecialTaxTitle(const Upgrade& upgrade)
{
    // Has to be asked before the title is added to LEV19: once item 86 is there, the payee is no
    // longer due.
    return !upgrade.db.from<Zankodszo>()
                .where(&Zankodszo::kod1, "LEV19")
                .where(&Zankodszo::kod2, specialTaxTitle)
                .exists();
}

/// The ninth digit of the tax number is 3 for a payer of the simplified entrepreneurial tax.
bool paysTrainingContribution(const Upgrade& upgrade)
{
    // Separators are dropped before counting, so 12345678-2-41 gives "2" and the contribution is
    // due. A number shorter than nine digits gives an empty string, which also counts as due.
    return digitsOf(upgrade.employer.ado).mid(8, 1) != "3";
}

constexpr Trigger blt186 = u"berlist.blt186";
constexpr Trigger alk46 = u"zanalk.alk46";
constexpr Trigger zan101 = u"zantovar.zan101";
constexpr Trigger closing = closingRules;
// Frequency is left out, so an existing payee keeps the `atu31` it has.
constexpr unsigned all = Name | Title | TaxKind;

// clang-format off
const StandardPayee standardPayees[] = {
    {blt186,  from(2009), "6105", "APEH MKADO",                         "1003200001076105", "H", 86, "",    Ensure,
     lacksSpecialTaxTitle},
    {blt186,  from(2010), "6229", "APEH EBA",                           "1003200006056229", "H", 99, "",    Title},
    {blt186,  from(2010), "7749", "APEH EBA-MP",                        "1003200006057749", "H", 94, "",    Title},
    {alk46,   from(2010), "7763", "APEH EFKÖZTEHER MNYP nélkül",        "1003200006057763", "H", 85, "239", Ensure},
    {alk46,   from(2010), "7770", "APEH EFKÖZTEHER MNYP tagsággal",     "1003200006057770", "H", 85, "249", Ensure},
    {zan101,  everyYear,  "6281", "NAV Rehabilitációs hozzájárulás",    "1003200006056281", "N", 81, "119",
     Title | TaxKind},

    {closing, in(2012),   "5912", "NAV Szociális hozzájárulási adó",    "1003200006055912", "H", 96, "258", Ensure},
    {closing, in(2012),   "6229", "NAV EBA",                            "1003200006056229", "H", 99, "124",
     Title | TaxKind},
    {closing, in(2012),   "5981", "NAV EBA+MP levont",                  "1003200006055981", "H", 94, "293", TaxKind},
    {closing, in(2012),   "6212", "NAV EHO",                            "1003200006056212", "H", 98, "152", TaxKind},
    {closing, in(2012),   "5974", "NAV NYB levont",                     "1003200006055974", "H", 92, "291", TaxKind},
    {closing, in(2012),   "6353", "NAV SZJA kötelezettség",             "1003200006056353", "H", 90, "103",
     Name | TaxKind},
    {closing, in(2012),   "5950", "NAV SZJA előleg",                    "1003200006055950", "H", 90, "290", TaxKind},
    {closing, in(2012),   "6061", "NAV SZKEP",                          "1003200006056061", "H", 97, "182",
     Frequency | TaxKind, paysTrainingContribution},

    {closing, in(2013),   "6349", "NAV Kisadózók tételes adója (KATA)", "1003200001076349", "H", 83, "288", Ensure},
    {closing, in(2013),   "6356", "NAV Kisvállalati adó (KIVA)",        "1003200001076356", "H", 84, "289", Ensure},

    {closing, in(2017),   "6360", "NAV Kifizetői ekho",                 "1003200006056360", "H", 82, "190",
     Title | TaxKind},
    {closing, in(2017),   "6377", "NAV Magánszemélytől levont ekho",    "1003200006056377", "H", 82, "191",
     Title | TaxKind},
    {closing, in(2017),   "6391", "NAV Nyugdíjastól levont ekho",       "1003200006056391", "H", 82, "193",
     Title | TaxKind},

    // The health contribution merged into the social contribution tax.
    {closing, in(2019),   "6212", "NAV SZOCHO LEVONÁS",                 "1003200006055912", "H", 98, "258", all,
     nullptr, "1003200006056212"},

    {closing, in(2020),   "5819", "NAV TÁRS.BIZT.JÁRULÉK LEVONÁS",      "1003200006055819", "H", 91, "407", all},
    {closing, in(2020),   "5802", "NAV TÁRS.BIZT.JÁRULÉK BEFIZETÉS",    "1003200006055802", "H", 91, "406", all},
    {closing, in(2020),   "5826", "NAV EÜ. SZOLGÁLTATÁSI JÁRULÉK",      "1003200006055826", "H", 99, "408", all},
};
// clang-format on

void write(Zanatut& row, const StandardPayee& payee, unsigned fields)
{
    // Code and account are written whatever `fields` says. That is how a payee found by its
    // account alone gets its standard code back, and how one found by a former account moves to
    // the new one.
    row.atu11 = payee.code;
    row.atu15 = payee.account;
    if (fields & Name)
        row.atu12 = payee.name;
    if (fields & Frequency)
        row.atu31 = payee.frequency;
    if (fields & Title)
        row.atu32 = payee.title;
    if (fields & TaxKind)
        row.atu33 = payee.taxKind;
}

// Works on the first row that matches, by code or, unless the entry is `Ensure`, by account;
// further matches stay as they are.
void change(Database& db, const StandardPayee& payee)
{
    // In 2019 the payee 6212 takes over the account that 5912 has in this table. Searching for the
    // new account could hit the row of 5912 and overwrite it, so the former account is looked for.
    const QString searchedAccount = payee.formerAccount ? payee.formerAccount : payee.account;
    auto rows = db.from<Zanatut>().all();
    const auto found = std::ranges::find_if(rows, [&](const Zanatut& row) {
        return row.atu11 == payee.code || (payee.corrected != Ensure && row.atu15 == searchedAccount);
    });

    if (found == rows.end()) {
        constexpr int remarkIsTaxNumber = 1;
        auto row = db.newRow<Zanatut>();
        // A new row needs all four fields, whichever of them the entry would correct in an
        // existing row.
        write(row, payee, Name | Frequency | Title | TaxKind);
        row.atu17 = 0;
        row.atu28 = remarkIsTaxNumber;
        // An `Ensure` entry whose code is found ends without writing, so a user's changes to that
        // payee survive.
        db.insert(row);
    } else if (payee.corrected != Ensure) {
        write(*found, payee, payee.corrected);
        db.save(*found);
    }
}

} // namespace

// Without a trigger the entries of all triggers are considered, as each is then compared with its
// own. Year and condition still apply.
void changeStandardPayees(const Upgrade& upgrade, std::optional<Trigger> trigger)
{
    for (const StandardPayee& payee : standardPayees) {
        // The condition stands last, so its database query runs only for an entry whose trigger
        // and year already match. In 2012 without a trigger both entries of 6229 apply: the first
        // makes sure of the payee and its title, the second finds it by code and adds the tax
        // kind, but leaves the name.
        if (trigger.value_or(payee.trigger) == payee.trigger && payee.years.contains(upgrade.ev)
            && (!payee.isDue || payee.isDue(upgrade)))
            change(upgrade.db, payee);
    }
}

// Belongs after `changeStandardPayees`: from 2011 on, entries such as 7749 can still insert a name
// with the old prefix.
void renameTaxAuthority(const Upgrade& upgrade)
{
    constexpr int renamedIn = 2011;
    if (upgrade.ev < renamedIn)
        return;
    // The space is part of the searched text, so only the separate word changes: "APEH EBA"
    // becomes "NAV EBA". A second run finds nothing more to replace.
    changeEveryRow<Zanatut>(upgrade.db, [](Zanatut& payee) { payee.atu12.replace("APEH ", "NAV "); });
}

} // namespace zan::service
