/*
 * Finds out which tax allowances a person holds in a month, which income they cover and how much
 * they exempt. taxAllowancesOf() reads the records and validAllowance() picks from them. The
 * checks that take a database repeat that query at every call, whereas exemptingAllowance() works
 * on records already read, which suits a loop over many titles. A returned record pointer leads
 * into the caller's records and lasts only as long as they do.
 */
#include "payroll/rules/tax_allowances.h"

#include "core/text.h"
#include "payroll/rules/law.h"
#include "payroll/rules/vocabulary.h"
#include "rows/alkalmazo.h"
#include "store/database.h"

namespace zan {
namespace {

bool holdsAllowance(const Database& db, const QString& personId, int kind, Month month)
{
    // The records are a temporary that ends with this statement, so the pointer may be compared
    // with null here but not passed on.
    return validAllowance(taxAllowancesOf(db, personId), kind, month) != nullptr;
}

/// A search in the text, so that a shorter code passes with the listed ones that it begins.
bool isWageLikeField(const QString& returnField)
{
    static const QString fields = "ADH011,ADB181,ADM181,ADD232,ADM232,ADT22,ADB18,ADB182,ADM182,ADB202,ADM202,ADB702,"
                                  "ADO702,ADB703,ADO703,ADB704,ADO704,ADB705,ADO705,ADK24,ADM24,ADK252,ADM252";
    // The blank test is needed because every text contains the empty one: without it a title with
    // no return field would count as covered.
    return !isBlank(returnField) && fields.contains(trim(returnField));
}

} // namespace

std::vector<Berado> taxAllowancesOf(const Database& db, const QString& personId)
{
    return db.from<Berado>().where(&Berado::zan11, personId).all();
}

const Berado* validAllowance(std::span<const Berado> records, int kind, Month month)
{
    for (const Berado& record : records) {
        // Whole months are compared, so a record that ends on 15 March still holds for all of
        // March and not for April. An empty end never expires.
        if (record.ado12 == kind && (record.ado15.isEmpty() || month <= Month::of(record.ado15)))
            return &record;
    }
    return nullptr;
}

bool gy4anya(const Database& db, const QString& personId, Month month)
{
    return holdsAllowance(db, personId, TaxAllowance::MotherOfFour, month);
}

bool am25kedv(const Database& db, const QString& personId, Month month)
{
    return holdsAllowance(db, personId, TaxAllowance::Under25, month);
}

bool anya30kedv(const Database& db, const QString& personId, Month month)
{
    return holdsAllowance(db, personId, TaxAllowance::MotherUnder30, month);
}

Number am25limit(const Database& db, const Zanparm& par, const QString& personId, Month month)
{
    // Kept in a variable because `record` points into it until the limit is worked out.
    const std::vector<Berado> records = taxAllowancesOf(db, personId);
    const Berado* record = validAllowance(records, TaxAllowance::Under25, month);
    // -1 cannot be mistaken for a limit of 0, which arises when both the amount and the average
    // are 0.
    return record ? youngAllowanceLimit(*record, par) : -1;
}

Number youngAllowanceLimit(const Number& amount, const Zanparm& par)
{
    if (amount.isZero())
        return par.par_atlber;
    // With an average of 500,000, an amount of 600,000 gives 500,000 and one of 300,000 stays. An
    // average of 0 counts as not set and does not cap the amount.
    return par.par_atlber > 0 ? min(amount, par.par_atlber) : amount;
}

Number youngAllowanceLimit(const Berado& record, const Zanparm& par)
{
    return youngAllowanceLimit(record.ado13, par);
}

// This and the next two functions share one list, so a change to isWageLikeField() changes all
// three allowances.
bool gy4kedv_jogcim(const QString& returnField)
{
    return isWageLikeField(returnField);
}

bool am25kedv_jogcim(const QString& returnField)
{
    return isWageLikeField(returnField);
}

bool anya30kedv_jogcim(const QString& returnField)
{
    return isWageLikeField(returnField);
}

const Berado* exemptingAllowance(std::span<const Berado> records, int kind, const QString& returnField, Month month)
{
    // A kind other than these three gives null, even when the person holds a valid record of it.
    const bool covers = kind == TaxAllowance::MotherOfFour    ? gy4kedv_jogcim(returnField)
                        : kind == TaxAllowance::Under25       ? am25kedv_jogcim(returnField)
                        : kind == TaxAllowance::MotherUnder30 ? anya30kedv_jogcim(returnField)
                                                              : false;
    return covers ? validAllowance(records, kind, month) : nullptr;
}

bool jarkedv(const Alkalmazo& employer, const QString& employmentCode, Month month)
{
    // A search in the text: a person without a code passes too.
    static const QString relievedCodes = "20,30,35,37,39,34,53,15,21,22,26,36,38,40";
    return employer.teszor != 0 && law::activityRelief.contains(month) && relievedCodes.contains(employmentCode);
}

Number disabledPersonsAllowance(int ev, const Number& minimumWageOfFirstDay)
{
    // For a minimum wage of 200,000 the older rule gives 10,000 and the newer one 66,667.
    return ev < law::disabilityOffBaseFrom.year() ? round(minimumWageOfFirstDay * 5 / 100)
                                                  : round(minimumWageOfFirstDay / 3);
}

} // namespace zan
