#pragma once

#include "payroll/contributions/contribution_sheet.h"

#include <QHash>

#include <functional>

namespace zan {
class Progress;
}

namespace zan::contributions {

/// jarlap: the sheets of the persons computed so far, as long as the window that shows them is open. They are never
/// stored.
class SheetCursor {
public:
    bool has(const QString& azon) const { return m_sheets.contains(azon); }
    /// In order of month and kind; empty for a person without a sheet.
    const std::vector<returns::Jarlap>& linesOf(const QString& azon) const;
    /// For amounts typed into a shown line, which only the prints of the same window see.
    returns::Jarlap* line(const QString& azon, const QString& ho, const QString& hs);
    const returns::Jarlap* summaryOf(const QString& azon) const;

    void put(const QString& azon, std::vector<returns::Jarlap> lines) { m_sheets.insert(azon, std::move(lines)); }
    void drop(const QString& azon) { m_sheets.remove(azon); }

private:
    QHash<QString, std::vector<returns::Jarlap>> m_sheets;
};

/// How the window computes.
struct SheetSettings {
    Variant variant = Variant::Berjar2;
    FundKinds funds;
};

/// What a run of the computation came to.
struct SheetRunResult {
    int computed = 0;
    /// Persons left without a sheet, as a month had no parameters; the run tells it once.
    std::vector<QString> failed;
};

/// Computes the sheets of the persons, in the order given: with `refresh` each of them again, else only those that
/// have none. Each person's writes are stored in a transaction of his own, and nothing of a failed person is written.
SheetRunResult computeSheets(const Rulebook& rules, SheetCursor& sheets, const SheetSettings& settings, PersonKind kind,
                             const std::vector<QString>& personIds, bool refresh, Progress* progress = nullptr);

} // namespace zan::contributions
