/*
 * Works out the posting month felho from the subject month and the first open month.
 */
#include "payroll/rules/work_months.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"

namespace zan {

WorkMonths::WorkMonths(const Database& db, int subjectMonth) : minfelho(firstOpenMonth(db))
{
    choose(subjectMonth);
}

int WorkMonths::lowestPosting() const
{
    // With no open month minfelho is 13, which is no month, hence the ceiling.
    return std::min(minfelho, 12);
}

bool WorkMonths::isClosed(const QString& postingMonth) const
{
    const int month = monthNumber(postingMonth);
    return month != 0 && month < minfelho;
}

void WorkMonths::choose(int subjectMonth)
{
    ho = subjectMonth;
    felho = std::max(ho, lowestPosting());
}

void WorkMonths::follow(int subjectMonth)
{
    ho = subjectMonth;
    // With minfelho 5, subject month 3 leaves felho as it was, where choose() would set 5.
    if (ho >= lowestPosting())
        felho = ho;
}

void WorkMonths::catchUp(const Database& db)
{
    minfelho = firstOpenMonth(db);
    felho = std::max(felho, lowestPosting());
}

} // namespace zan
