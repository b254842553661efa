/*
 * Declares a form that switches between a list of employees and a list of contractors and works on
 * the contribution lines of the person current in the chosen one. m_personKind selects the list,
 * and persons(), personId() and hasPerson() all follow it, so code that goes through them needs no
 * case for the kind. The further-lines flag opens deletion, while adding and editing records stay
 * off. Two small subclasses differ only in the Variant they hand to the shared base.
 */
#pragma once

#include "forms/person_list.h"
#include "kit/table_rows.h"
#include "payroll/contributions/absence_editing.h"
#include "payroll/contributions/sheet_prints.h"
#include "payroll/contributions/sheet_run.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"

namespace zan {
class Workspace;
}

namespace zan::contributions {

/// `berjar` and `berjar2`: the yearly contribution sheets of the employees and contractors, with the absences behind
/// them, the settlement sheet and the certificates.
class ContributionSheetForm : public DataForm {
public:
    ContributionSheetForm(Workspace& workspace, Variant variant);

private:
    // Numbered from 1 and kept in the plain int m_personKind. Values 1 and 2 both count as
    // employees, because showsEmployees() tests only for Contractors; a further kind would be
    // taken for employees too unless that test changes.
    enum { ActiveEmployees = 1, FormerEmployees, Contractors };
    enum { Everyone = 1, Single };

    void addChoices(Panel& panel);
    void addMonthGrid(Panel& panel);
    void addLineFields(Panel& panel);

    bool showsEmployees() const { return m_personKind != Contractors; }
    PersonKind personKind() const { return showsEmployees() ? PersonKind::Employee : PersonKind::Contractor; }
    // Refers to one of two member lists and is chosen anew at each call, so a reference kept
    // across a change of m_personKind would point to the wrong list.
    const PersonList& persons() const { return showsEmployees() ? m_employeeList : m_contractorList; }
    QString personId() const { return persons().personId(); }
    std::vector<QString> listedIds() const;
    bool hasPerson() const { return persons().grid().rows().hasRow(); }
    bool showsFundFees() const;

    void personKindChanged();
    void singleChanged();
    /// The month grid of the current person.
    void showSheet();
    void lineChanged();
    // May be null, which is why mayDelete() and takesAbsence() test it before they use the row.
    const returns::Jarlap* line() const { return m_lines.row(); }
    returns::Jarlap* storedLine();

    void run();
    bool compute(const std::vector<QString>& ids, bool refresh);
    void print() override;
    void printSettlement(const std::vector<SheetPerson>& selected);
    void printCertificates(const std::vector<SheetPerson>& selected);
    void printHealthCertificates(const std::vector<SheetPerson>& selected);
    void printK32(const Rulebook& rules, const std::vector<SheetPerson>& selected);
    void printBike(const Rulebook& rules, const std::vector<SheetPerson>& selected);
    void exportRecords(const Rulebook& rules, const std::vector<SheetPerson>& selected);
    std::vector<std::pair<QString, Value>> recordsVariables(const Rulebook& rules) const;
    bool hasOwner(const Rulebook& rules) const;
    QString k32Definition() const;

    void switchFurtherLines();
    Verdict startDayLeft();
    Verdict endDayLeft();
    void reasonChosen();
    void noteLeft();
    void qualityChosen();
    void remove() override;
    // Needs the edit mode, a current line and a start day; an m_tol of spaces alone counts as
    // empty.
    bool mayDelete() const override { return m_furtherLines && line() && !m_tol.trimmed().isEmpty(); }
    bool mayAdd() const override { return false; }
    bool mayEdit() const override { return false; }
    /// Where typed amounts are taken: reasons of the export codes 22 and 23.
    bool takesAmounts() const;
    // The null test must come before the read of hs. The year's summary line is excluded.
    bool takesAbsence() const { return showsEmployees() && line() && line()->hs != returns::yearSummaryLine; }
    Verdict told(Verdict verdict);

    void activated() override;
    void deactivated() override;

    // Members are initialised in the order declared here, whatever the constructor's list says, so
    // one whose initialiser reads another must stay below it.
    Workspace& m_workspace;
    Variant m_variant;
    int m_ev;
    SheetCursor m_sheets;
    SheetSettings m_settings;

    int m_personKind = ActiveEmployees;
    int m_single = Single;
    bool m_furtherLines = false; ///< The edit mode: the further lines shown and the absences open to entry.
    bool m_preview = true;
    bool m_settlement = true;
    bool m_certificate = true;
    bool m_oepb1 = false;
    bool m_k32 = false;
    bool m_abev = false;
    bool m_nyenyi = false;
    bool m_bike = false;
    int m_supplementKind = 1;

    QString m_tol;
    QString m_ig;
    QString m_jegyzet;
    int m_reason = 0;
    int m_quality = 0;
    ShownAbsence m_shown;
    std::optional<Zantovar> m_employee; ///< The current employee whole, for the texts of the interruptions.
    Button* m_further = nullptr;

    // References have to be bound in the constructor's initialiser list and cannot be pointed at
    // other rows later.
    Rows<Zantovar>& m_employees;
    Rows<Zanalk>& m_contractors;
    ValueRows<returns::Jarlap>& m_lines;
    PersonList m_employeeList;
    PersonList m_contractorList;
};

class BerjarForm : public ContributionSheetForm {
public:
    explicit BerjarForm(Workspace& workspace) : ContributionSheetForm(workspace, Variant::Berjar) {}
};

class Berjar2Form : public ContributionSheetForm {
public:
    explicit Berjar2Form(Workspace& workspace) : ContributionSheetForm(workspace, Variant::Berjar2) {}
};

} // namespace zan::contributions
