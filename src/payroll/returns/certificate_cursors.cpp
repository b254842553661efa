#include "payroll/returns/certificate_cursors.h"

#include "core/number.h"
#include "core/text.h"
#include "payroll/returns/cursor_parts.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

#include <map>

namespace zan::returns {
namespace {

constexpr int insuredPeriods = 3;

/// The columns of a period in `bizt`.
struct PeriodPlaces {
    int tol, ig, m, nyugalap, nyugjar, eugyalap, eugyjar;
};

struct BiztLayout {
    CursorLayout columns;
    std::vector<PeriodPlaces> periods;
};

const BiztLayout& biztLayout()
{
    static const BiztLayout layout = [] {
        std::vector<Field> all{{"azon", FieldType::Text, 11}};
        for (int i = 1; i <= insuredPeriods; ++i) {
            all.push_back({QString("tol%1").arg(i), FieldType::Date, 8});
            all.push_back({QString("ig%1").arg(i), FieldType::Date, 8});
        }
        for (int i = 1; i <= insuredPeriods; ++i)
            all.push_back({QString("m%1").arg(i), FieldType::Number, 1});
        for (const char* kind : {"nyug", "eugy"}) {
            for (int i = 1; i <= insuredPeriods; ++i) {
                all.push_back({QString("%1alap%2").arg(kind).arg(i), FieldType::Number, 8});
                all.push_back({QString("%1jar%2").arg(kind).arg(i), FieldType::Number, 7});
            }
        }
        BiztLayout made{CursorLayout(std::move(all)), {}};
        const CursorLayout& c = made.columns;
        for (int i = 1; i <= insuredPeriods; ++i) {
            made.periods.push_back({c.place("tol", i), c.place("ig", i), c.place("m", i), c.place("nyugalap", i),
                                    c.place("nyugjar", i), c.place("eugyalap", i), c.place("eugyjar", i)});
        }
        return made;
    }();
    return layout;
}

/// The sheet lines of one start key: a month, or the part of it after lost time at its beginning.
struct Piece {
    QString start; ///< mmdd
    QString end;   ///< mmdd
    int quality = 1;
    Number havinap;
    QString hoveg;
    Number magny, nyugalap, nyugjar, eugyalap, eugyjar;

    void add(const Jarlap& line, const QString& lineEnd)
    {
        end = std::max(end, lineEnd);
        havinap = std::max(havinap, line.havinap);
        hoveg = std::max(hoveg, line.hoveg);
        magny += line.magny;
        nyugalap += line.havijov;
        nyugjar += line.fizny;
        eugyalap += line.havieug;
        eugyjar += line.fizeg;
    }
};

QString dayAfter(const QString& day)
{
    return zeroPadded(Number::parseLeading(day).toInt() + 1, 2);
}

QString dayBefore(const QString& day)
{
    return zeroPadded(Number::parseLeading(day).toInt() - 1, 2);
}

/// An employee's piece begins after lost time that opens the month, and ends before lost time that reaches the
/// month's last insured day. Only the months that have a payslip count.
std::map<QString, Piece> employeePieces(const CertificateRows& person, const std::vector<const Jarlap*>& lines)
{
    std::map<QString, Piece> pieces;
    const bool pensioner = person.employee && person.employee->zan125;
    for (const Jarlap* line : lines) {
        const auto payslip = std::ranges::find(person.payslips, line->ho, &CertificatePayslip::blt00);
        if (payslip == person.payslips.end())
            continue;
        const bool hasBase = line->halmjov + line->halmeug > 0 || line->havijov + line->havieug > 0;
        if (!hasBase && !pensioner)
            continue;
        const QString start = line->ho + (line->tol == u"01" ? dayAfter(line->ig) : QString("01"));
        const QString end = line->ho + line->ig == line->hoveg ? line->ho + dayBefore(line->tol) : line->hoveg;
        Piece& piece =
            pieces.try_emplace(start, Piece{start, end, hasEmploymentQuality(payslip->blt46) ? payslip->blt46 : noItem})
                .first->second;
        piece.add(*line, end);
    }
    return pieces;
}

/// A contractor's piece begins after the lost time of the month and ends on its last insured day.
std::map<QString, Piece> contractorPieces(const std::vector<const Jarlap*>& lines)
{
    std::map<QString, Piece> pieces;
    for (const Jarlap* line : lines) {
        if (line->halmjov + line->halmeug <= 0)
            continue;
        const QString start = line->ho + (isBlank(line->ig) ? QString("01") : dayAfter(line->ig));
        Piece& piece = pieces.try_emplace(start, Piece{start, line->hoveg, 1}).first->second;
        piece.add(*line, line->hoveg);
    }
    return pieces;
}

struct Period {
    Date from;
    Date to;
    int m = 0; ///< 1 with private fund fees, 2 without.
    Number nyugalap, nyugjar, eugyalap, eugyjar;

    void add(const Piece& piece)
    {
        nyugalap += piece.nyugalap;
        nyugjar += piece.nyugjar;
        eugyalap += piece.eugyalap;
        eugyjar += piece.eugyjar;
        if (piece.magny > 0)
            m = 1;
    }
};

class InsuredPeriods {
public:
    InsuredPeriods(int ev, const CertificateRows& person, PersonKind kind)
        : m_ev(ev), m_isEmployee(kind == PersonKind::Employee), m_employee(person.employee.value_or(Zantovar()))
    {
    }

    /// The pieces in order of their start; the walk stops at the first that would need a fourth period.
    std::vector<Period> walk(const std::map<QString, Piece>& pieces) const
    {
        std::vector<Period> periods;
        int quality = 0;
        for (const auto& [key, piece] : pieces) {
            if (piece.start > piece.end)
                continue; // lost from the first day to the last insured one
            const Date start = dayOf(m_ev, piece.start);
            const Date end = endOf(piece, start);
            if (!periods.empty() && piece.quality == quality && continues(periods.back(), start)) {
                periods.back().to = end;
                periods.back().add(piece);
                continue;
            }
            if (periods.size() == insuredPeriods)
                break;
            Period& opened =
                periods.emplace_back(Period{m_isEmployee ? laterOf(m_employee.zan43, start) : start, end, 2});
            opened.add(piece);
            quality = piece.quality;
        }
        return periods;
    }

    /// An employee without pieces is insured for his employment within the year.
    std::vector<Period> employment() const
    {
        if (!m_isEmployee)
            return {};
        return {Period{laterOf(m_employee.zan43, Date(m_ev, 1, 1)), earlierOf(Date(m_ev, 12, 31), exit())}};
    }

private:
    /// None for a contractor, whatever employee there may be of his key.
    Date exit() const { return m_isEmployee ? m_employee.zan44 : Date(); }

    Date endOf(const Piece& piece, Date start) const
    {
        if (!m_isEmployee)
            return start + (piece.havinap.toInt() - 1);
        return earlierOf(dayOf(m_ev, piece.hoveg), exit());
    }

    /// A contractor's piece continues a period only on its next day; an employee's also after a gap, but for one
    /// that begins more than a day after his exit.
    bool continues(const Period& period, Date start) const
    {
        if (!period.to.isEmpty() && start == period.to + 1)
            return true;
        if (!m_isEmployee)
            return false;
        return exit().isEmpty() || start <= exit() + 1;
    }

    int m_ev;
    bool m_isEmployee;
    Zantovar m_employee;
};

} // namespace

void bizt_ido(const Rulebook& rules, DataTable& bizt, const CertificateRows& person, PersonKind kind,
              std::span<const Jarlap> sheet)
{
    const std::vector<const Jarlap*> lines = linesOf(sheet, person.azon, false);
    const InsuredPeriods insured(rules.ev(), person, kind);
    std::vector<Period> periods =
        insured.walk(kind == PersonKind::Employee ? employeePieces(person, lines) : contractorPieces(lines));
    if (periods.empty())
        periods = insured.employment();

    const BiztLayout& layout = biztLayout();
    std::vector<Value>& row = appendRow(bizt, layout.columns);
    row[0] = person.azon;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const PeriodPlaces& at = layout.periods[i];
        const Period& period = periods[i];
        row[at.tol] = period.from;
        row[at.ig] = period.to;
        row[at.m] = period.m;
        row[at.nyugalap] = period.nyugalap;
        row[at.nyugjar] = period.nyugjar;
        row[at.eugyalap] = period.eugyalap;
        row[at.eugyjar] = period.eugyjar;
    }
}

} // namespace zan::returns
