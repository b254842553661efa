#pragma once

#include "forms/entry/entry_page.h"
#include "payroll/entry/absences.h"

namespace zan::entry {

/// The editor of a month's periods: the days, the kind and the note of the current one over a grid of them all.
template <class Period>
class PeriodsPage : public EntryPage {
public:
    RowSource& rows() const override { return m_periods; }
    bool mayDelete() const override { return m_periods.hasRow(); }
    void add() override;
    void focusEditing() override { m_from.focus(); }
    Verdict checkSave(FollowUp& followUp) override;
    void editEnded(bool) override { m_periods.pinWhileEditing(false); }
    void browsing() override { showDays(); }

protected:
    struct Captions {
        QString period;
        QString kind;
        QString startColumn;
        QString endColumn;
        QString kindColumn;
    };

    PeriodsPage(EntryForm& form, Panel& panel, Query<Period> (*periodsOf)(const EntryContext&));
    /// The grid gets the period's columns after those that it has.
    void layOut(const Captions& captions);

    Rows<Period>& m_periods;
    Racs& m_grid;
    Combo& m_kind;

private:
    Input& dayBox(const QString& name, QString& day);
    /// Whether the page is in front and has a row to change.
    bool isAtWork() const;
    using TakeDay = bool (*)(const EntryContext&, Period&, const QString&);
    /// Takes the typed day into the period, and shows both days again.
    Verdict takeDay(TakeDay take, const QString& day);
    void showDays();

    QString m_fromDay;
    QString m_toDay;
    Input& m_from;
};

class AbsencesPage : public PeriodsPage<Zantavol> {
public:
    AbsencesPage(EntryForm& form, Panel& panel);

    void add() override;
};

class LeavesPage : public PeriodsPage<Zanszab> {
public:
    LeavesPage(EntryForm& form, Panel& panel);
};

} // namespace zan::entry
