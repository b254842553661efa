/*
 * Computes contribution sheets person by person and keeps their lines in memory, in a hash keyed
 * by the person's identifier. A run picks the persons, reads their year in parts, stores the
 * writes of each sheet and then puts its lines into the cursor, from which the lookups serve them.
 * References and pointers from those lookups point into the hash, so they must not be kept across
 * a put or drop.
 */
#include "payroll/contributions/sheet_run.h"

#include "core/progress.h"
#include "payroll/rules/rulebook.h"

namespace zan::contributions {

using returns::Jarlap;

const std::vector<Jarlap>& SheetCursor::linesOf(const QString& azon) const
{
    static const std::vector<Jarlap> none;
    const auto found = m_sheets.constFind(azon);
    return found == m_sheets.cend() ? none : *found;
}

Jarlap* SheetCursor::line(const QString& azon, const QString& ho, const QString& hs)
{
    const auto found = m_sheets.find(azon);
    if (found == m_sheets.end())
        return nullptr;
    for (Jarlap& line : *found) {
        if (line.ho == ho && line.hs == hs)
            return &line;
    }
    return nullptr;
}

const Jarlap* SheetCursor::summaryOf(const QString& azon) const
{
    const std::vector<Jarlap>& lines = linesOf(azon);
    // The year summary is looked for only in the last place, so the order of the lines matters.
    return !lines.empty() && lines.back().hs == returns::yearSummaryLine ? &lines.back() : nullptr;
}

SheetRunResult computeSheets(const Rulebook& rules, SheetCursor& sheets, const SheetSettings& settings, PersonKind kind,
                             const std::vector<QString>& personIds, bool refresh, Progress* progress)
{
    std::vector<QString> wanted;
    for (const QString& id : personIds) {
        if (refresh || !sheets.has(id))
            wanted.push_back(id);
    }
    // Read in parts, so that a large firm's rows are never all in memory at once.
    constexpr std::size_t personsRead = 500;
    SheetRunResult result;
    for (std::size_t first = 0; first < wanted.size(); first += personsRead) {
        // With 1200 persons wanted the parts hold 500, 500 and 200; the minimum keeps the last one
        // inside the list.
        const std::vector<QString> part(wanted.begin() + first,
                                        wanted.begin() + std::min(wanted.size(), first + personsRead));
        const std::vector<PersonYear> years = readPersonYears(rules, kind, part);
        for (std::size_t i = 0; i < years.size(); ++i) {
            const PersonYear& person = years[i];
            if (progress) {
                progress->setText(kind == PersonKind::Employee ? person.employee.zan12 : person.contractor.alk12);
                progress->setDone(qint64(first + i), qint64(wanted.size()));
            }
            // The old sheet goes before the new one is computed, so a person who fails has none
            // instead of a stale one, and a run without refresh tries him again.
            sheets.drop(person.azon());
            std::optional<Sheet> sheet = berjartoltes(rules, person, settings.variant, settings.funds);
            if (!sheet) {
                result.failed.push_back(person.azon());
                continue;
            }
            storeSheetWrites(rules.db(), sheet->writes);
            sheets.put(person.azon(), std::move(sheet->lines));
            ++result.computed;
        }
    }
    return result;
}

} // namespace zan::contributions
