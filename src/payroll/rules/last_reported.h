#pragma once

#include "core/number.h"

#include <QHash>
#include <QString>

// What was last known or reported of a person. Month 0 asks for the end of the previous year.
namespace zan {

class Rulebook;

/// The occupation code of the latest return row up to the posting month.
QString get_adj162a(const Rulebook& rules, const QString& personId, int month, const QString& fallback);
/// The daily hours of the latest payslip up to the month, else those of that month's return row.
Number get_blt53(const Rulebook& rules, const QString& personId, int month, const Number& fallback);
/// get_adj162a() and get_blt53() of every person for one month, from the rows read once.
class LastReported {
public:
    LastReported(const Rulebook& rules, int month);

    QString adj162a(const QString& personId, const QString& fallback) const;
    Number blt53(const QString& personId, const Number& fallback) const;

private:
    struct Latest {
        QString month;
        QString occupation;
        Number hours;
    };
    QHash<QString, Latest> m_occupations;
    QHash<QString, Latest> m_hours;
    QHash<QString, Number> m_reportedWeekly;
};

/// "I" if last year's return had the tax authority assess the person's tax, else "N".
QString allami_ado(const Rulebook& rules, const QString& personId);

} // namespace zan
