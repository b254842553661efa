#include "core/text.h"
#include "payroll/returns/certificate_cursors.h"
#include "payroll/returns/cursor_parts.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace zan::returns {
namespace {

constexpr int lostTimeSlots = 10;
constexpr int absenceSlots = 20;
constexpr int employmentSlots = 12;
/// From July 2020 the certificate's monthly base is the pension base; before, the health insurance base.
constexpr Month pensionBaseFrom(2020, 7);

/// A cursor of `azon` and periods as "mm.dd" texts.
struct TextPeriodLayout {
    CursorLayout columns;
    std::vector<std::pair<int, int>> periods; ///< Where each one's first and last day lie.
};

TextPeriodLayout textPeriodLayout(int slots)
{
    std::vector<Field> fields{{"azon", FieldType::Text, 11}};
    for (int i = 1; i <= slots; ++i) {
        fields.push_back({QString("tol%1").arg(i), FieldType::Text, 5});
        fields.push_back({QString("ig%1").arg(i), FieldType::Text, 5});
    }
    TextPeriodLayout layout{CursorLayout(std::move(fields)), {}};
    for (int i = 1; i <= slots; ++i)
        layout.periods.emplace_back(layout.columns.place("tol", i), layout.columns.place("ig", i));
    return layout;
}

/// The columns of mv_oepb1: the absences with their reasons, and the bases of each month of both years.
struct OepLayout {
    CursorLayout columns;
    std::vector<std::array<int, 3>> absences; ///< First day, last day, reason.
    std::array<int, 13> alap;                 ///< By month; 0 for the year's total.
    std::array<int, 13> talap;
};

const OepLayout& oepLayout()
{
    static const OepLayout layout = [] {
        std::vector<Field> all{{"azon", FieldType::Text, 11}};
        const auto addAbsence = [&](int n) {
            all.push_back({QString("tol%1").arg(n), FieldType::Date, 8});
            all.push_back({QString("ig%1").arg(n), FieldType::Date, 8});
            all.push_back({QString("ok%1").arg(n), FieldType::Text, 40});
        };
        for (int n = 1; n <= 12; ++n) {
            addAbsence(n);
            all.push_back({"talap" + monthText(n), FieldType::Number, 8});
            all.push_back({"alap" + monthText(n), FieldType::Number, 8});
        }
        addAbsence(13);
        all.push_back({"talapossz", FieldType::Number, 9});
        all.push_back({"alapossz", FieldType::Number, 9});
        for (int n = 14; n <= absenceSlots; ++n)
            addAbsence(n);

        OepLayout made{CursorLayout(std::move(all)), {}, {}, {}};
        const CursorLayout& c = made.columns;
        for (int n = 1; n <= absenceSlots; ++n)
            made.absences.push_back({c.place("tol", n), c.place("ig", n), c.place("ok", n)});
        made.alap[0] = c.place("alapossz");
        made.talap[0] = c.place("talapossz");
        for (int month = 1; month <= 12; ++month) {
            made.alap[month] = c.place("alap", month, 2);
            made.talap[month] = c.place("talap", month, 2);
        }
        return made;
    }();
    return layout;
}

struct Span {
    Date from;
    Date to; ///< Empty while it lasts.
    QString reason = {};
};

/// The last day, but not after the exit; one that lasts ends with the exit.
Date cappedAt(Date exit, Date to)
{
    return exit.isEmpty() ? to : to.isEmpty() ? exit : std::min(to, exit);
}

bool startsBefore(Date exit, Date from)
{
    return exit.isEmpty() || from < exit;
}

/// Joins the spans that follow on each other where `joins` lets them, up to `slots`. A span that begins after the exit
/// leaves its slot empty. The walk stops at the first span that would need one slot more.
std::vector<Span> joined(const std::vector<Span>& spans, Date exit, int slots,
                         const std::function<bool(const Span&, const Span&)>& joins)
{
    std::vector<Span> periods;
    for (const Span& span : spans) {
        if (periods.empty()) {
            periods.push_back(span);
            continue;
        }
        Span& current = periods.back();
        if (!current.to.isEmpty() && span.from == current.to + 1 && joins(current, span)
            && startsBefore(exit, span.from)) {
            current.to = cappedAt(exit, span.to);
            continue;
        }
        if (std::ssize(periods) == slots)
            break;
        periods.push_back(startsBefore(exit, span.from) ? Span{span.from, cappedAt(exit, span.to), span.reason}
                                                        : Span{});
    }
    return periods;
}

Zantovar employeeOf(const CertificateRows& person)
{
    return person.employee.value_or(Zantovar());
}

/// Within the employment: beginning before the exit (or the year's last day) and ending after the entry.
bool isWithin(const Span& span, const Zantovar& employee, Date yearEnd)
{
    const Date end = employee.zan44.isEmpty() ? yearEnd : employee.zan44;
    return span.from < end && (span.to.isEmpty() || span.to > employee.zan43);
}

/// Appends the person's row of text periods.
void appendTextPeriods(DataTable& cursor, int slots, const QString& person, const std::vector<Span>& periods)
{
    static const std::map<int, TextPeriodLayout> layouts = {{lostTimeSlots, textPeriodLayout(lostTimeSlots)},
                                                            {employmentSlots, textPeriodLayout(employmentSlots)}};
    const TextPeriodLayout& layout = layouts.at(slots);
    std::vector<Value>& row = appendRow(cursor, layout.columns);
    row[0] = person;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        row[layout.periods[i].first] = textDate(periods[i].from);
        row[layout.periods[i].second] = textDate(periods[i].to);
    }
}

bool fallsIn(Date day, int year)
{
    return !day.isEmpty() && day.year() == year;
}

/// The absences of the two years, the same once, in order of their first day.
std::vector<Span> absencesOfTwoYears(const Rulebook& rules, const CertificateRows& person)
{
    const int ev = rules.ev();
    std::vector<std::pair<const CertificateAbsence*, int>> chosen; // the row, and the year whose days count
    if (person.hasLastYearsAbsences) {
        for (const CertificateAbsence& row : person.lastYearsAbsences)
            chosen.emplace_back(&row, ev - 1);
        for (const CertificateAbsence& row : person.absences)
            chosen.emplace_back(&row, ev);
    } else {
        for (const CertificateAbsence& row : person.absences)
            chosen.emplace_back(&row, 0);
    }
    std::vector<Span> spans;
    for (const auto& [row, year] : chosen) {
        const bool counts = row->zan66.isEmpty()
                            || (year ? fallsIn(row->zan65, year) || fallsIn(row->zan66, year)
                                     : fallsIn(row->zan65, ev) || fallsIn(row->zan66, ev) || fallsIn(row->zan65, ev - 1)
                                           || fallsIn(row->zan66, ev - 1));
        if (!counts)
            continue;
        Span span{row->zan65, row->zan66,
                  rules.dictionaries().szoertek(row->zan67, Dictionary::AbsenceReason).left(40)};
        const auto same = [&](const Span& s) {
            return s.from == span.from && s.to == span.to && s.reason == span.reason;
        };
        if (std::ranges::none_of(spans, same))
            spans.push_back(std::move(span));
    }
    std::ranges::stable_sort(spans, {}, &Span::from);
    return spans;
}

/// The base of each month, and their total, into the columns of one year: before July 2020 the health insurance
/// base, from then on the pension base.
void addBases(std::vector<Value>& row, const std::array<int, 13>& columns, int year,
              const std::vector<CertificatePayslip>& payslips, const std::vector<CertificateOccasional>& occasional)
{
    const auto add = [&](const QString& month, const Number& before, const Number& after) {
        const int number = monthNumber(month);
        if (number < 1 || number > 12)
            return;
        const Number& base = Month(year, number) < pensionBaseFrom ? before : after;
        row[columns[number]] = row[columns[number]].number() + base;
        row[columns[0]] = row[columns[0]].number() + base;
    };
    for (const CertificatePayslip& payslip : payslips)
        add(payslip.blt00, payslip.blt24, payslip.blt25);
    for (const CertificateOccasional& totals : occasional)
        add(totals.ho_00, totals.ho_26, totals.ho_25);
}

/// Where the absences leave off the employment: the period begins where they end.
class EmploymentPeriods {
public:
    EmploymentPeriods(int ev, const Zantovar& employee) : m_ev(ev), m_employee(employee) {}

    std::vector<Span> walk(const std::vector<Span>& absences) const
    {
        std::vector<Span> periods{{firstStart()}};
        for (const Span& absence : absences) {
            Span& current = periods.back();
            if (periods.size() == 1) {
                const Date passed = std::max({yearStart(), m_employee.zan43, current.from});
                if (absence.from <= passed)
                    continue;
            } else if (!current.from.isEmpty() && absence.from <= current.from) {
                // The next month's piece of the same absence, or the other source's row of it.
                current.from = std::max(current.from, absence.to + 1);
                continue;
            }
            if (!startsBefore(exit(), absence.from) || current.from.isEmpty())
                continue;
            if (std::ssize(periods) == employmentSlots)
                break;
            current.to = absence.from - 1;
            periods.push_back({absence.to + 1});
        }
        finish(periods.back());
        return periods;
    }

private:
    Date yearStart() const { return {m_ev, 1, 1}; }
    Date yearEnd() const { return {m_ev, 12, 31}; }
    Date exit() const { return m_employee.zan44; }

    /// After a long absence that the year begins in, else with the year or the entry.
    Date firstStart() const
    {
        const Date from = m_employee.zan65;
        const Date to = m_employee.zan66;
        if (!from.isEmpty() && from <= yearStart() && (to.isEmpty() || yearStart() <= to))
            return to.isEmpty() ? Date() : to + 1;
        return std::max(yearStart(), m_employee.zan43);
    }

    /// The last period ends with the year or the exit; one that would begin after that is none.
    void finish(Span& last) const
    {
        const Date end = earlierOf(yearEnd(), exit());
        if (last.from > end)
            last.from = {};
        else if (!last.from.isEmpty())
            last.to = end;
    }

    int m_ev;
    const Zantovar& m_employee;
};

/// The absences of the payslips and of the absence rows, one for each first day: the one that lasts longest.
std::vector<Span> absencesOfTheYear(int ev, const CertificateRows& person, const Zantovar& employee)
{
    const Date yearEnd(ev, 12, 31);
    std::map<Date, Date> lasting;
    const auto add = [&](Date from, Date to) {
        if (!employee.zan65.isEmpty() && from == employee.zan65)
            to = employee.zan66;
        if (to.isEmpty())
            to = yearEnd;
        auto [place, added] = lasting.try_emplace(from, to);
        place->second = std::max(place->second, to);
    };
    for (const CertificatePayslip& payslip : person.payslips) {
        if (!payslip.blt35.isEmpty())
            add(payslip.blt35, payslip.blt36);
    }
    for (const CertificateAbsence& row : person.absences) {
        if (fallsIn(row.zan65, ev))
            add(row.zan65, row.zan66);
    }
    std::vector<Span> spans;
    for (const auto& [from, to] : lasting) {
        if (isWithin({from, to}, employee, yearEnd))
            spans.push_back({from, to});
    }
    return spans;
}

} // namespace

void mv_tavido(const Rulebook& rules, DataTable& mv, const CertificateRows& person, std::span<const Jarlap> sheet)
{
    const Zantovar employee = employeeOf(person);
    std::vector<Span> pieces;
    for (const Jarlap* line : linesOf(sheet, person.azon, true)) {
        // Lost days that are only counted ("??" and their number) have no period to show.
        if ((isBlank(line->tol) && isBlank(line->ig)) || line->tol == u"??")
            continue;
        const Span piece{dayOf(rules.ev(), line->ho, line->tol), dayOf(rules.ev(), line->ho, line->ig)};
        if (isWithin(piece, employee, Date(rules.ev(), 12, 31)))
            pieces.push_back(piece);
    }
    std::ranges::stable_sort(pieces, {}, &Span::from);

    appendTextPeriods(mv, lostTimeSlots, person.azon,
                      joined(pieces, employee.zan44, lostTimeSlots, [](const Span&, const Span&) { return true; }));
}

void mv_oepb1(const Rulebook& rules, DataTable& mv, const CertificateRows& person)
{
    const std::vector<Span> absences =
        joined(absencesOfTwoYears(rules, person), employeeOf(person).zan44, absenceSlots,
               [](const Span& slot, const Span& absence) { return slot.reason == absence.reason; });

    const OepLayout& layout = oepLayout();
    std::vector<Value>& row = appendRow(mv, layout.columns);
    row[0] = person.azon;
    for (std::size_t i = 0; i < absences.size(); ++i) {
        const auto [from, to, reason] = layout.absences[i];
        row[from] = absences[i].from;
        row[to] = absences[i].to;
        row[reason] = absences[i].reason;
    }
    addBases(row, layout.alap, rules.ev(), person.payslips, person.occasional);
    if (person.hasLastYear)
        addBases(row, layout.talap, rules.ev() - 1, person.lastYearsPayslips, person.lastYearsOccasional);
}

void mv_idoszak(const Rulebook& rules, DataTable& mv, const CertificateRows& person)
{
    std::vector<Span> periods;
    if (person.employee) {
        const std::vector<Span> absences = absencesOfTheYear(rules.ev(), person, *person.employee);
        periods = EmploymentPeriods(rules.ev(), *person.employee).walk(absences);
    }
    appendTextPeriods(mv, employmentSlots, person.azon, periods);
}

} // namespace zan::returns
