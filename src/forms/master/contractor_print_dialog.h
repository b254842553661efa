#pragma once

#include "kit/table_rows.h"
#include "kit/window.h"
#include "payroll/master/simplified_period.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"

#include <functional>
#include <optional>

namespace zan {
class Workspace;
}

namespace zan::master {

/// What the contractor's print run is to print.
struct ContractorPrint {
    bool lKarton = false;
    bool lJovlista = false;
    bool lSzerz = false;    ///< The contract of simplified employment.
    bool lKtgnyil = false;  ///< The year's cost declaration.
    bool lAm25nyil = false; ///< The year's declaration of the young under 25.
    bool lEkhonyil = false; ///< The year's EKHO declaration.
    int nJeliv = 0;         ///< The month of the attendance sheet; 0 for none.
    bool lpreview = true;
    Date datol; ///< The income list's range.
    Date datig;
    Number mber14; ///< The gross payment of the period.

    bool choosesAny() const
    {
        return lKarton || lSzerz || lJovlista || lKtgnyil || lAm25nyil || lEkhonyil || nJeliv > 0;
    }
};

/// How the dialog has the contractor form store the period that it records, and read its rows again after the
/// registration has changed them. `alongside` writes, in the same transaction, what goes with the period.
struct ContractorStore {
    std::function<bool(const Zanalk&, const std::function<void()>& alongside)> save;
    std::function<void()> reread;
};

/// `zanalkval`, "Listázás, bejelentés": the choice of a contractor's documents. Esc leaves it without a choice. For a
/// simplified-employment worker it also records the period of work in the contractor, which the caller stores when
/// the dialog is accepted.
class ContractorPrintDialog : public Window {
public:
    ContractorPrintDialog(Workspace& workspace, Zanalk& contractor, ContractorPrint& print, ContractorStore store = {});

private:
    void addRegistration();
    Verdict checkContract() const;
    Verdict checkStart() const;
    Verdict checkEnd();
    void periodChanged();
    void rebuildDays();
    Verdict takeGross();
    void storeItem();
    /// The exempt basis the user chose, else the one proposed for the occupation as now typed.
    int basis() const;
    void exportRegistration(const QString& shippedCode);

    Workspace& m_workspace;
    Zanalk& m_contractor;
    ContractorPrint& m_print;
    const int m_ev;
    ContractorStore m_store;
    std::vector<WorkedDays> m_worked;
    ValueRows<WorkedDays>* m_days = nullptr;
    std::optional<Zanber> m_item; ///< The period's payment item being filled in; none before the gross payment.
    int m_basis = 0;              ///< Chosen by the user; 0 while none was.
    Button* m_report = nullptr;   ///< The export; none when its definition table does not ship.
    bool m_contract = false;
    bool m_sheet = false;
    int m_month = 1;
    Date m_datum;   ///< The later of the period's start and today: the lowest month of the sheet.
    Date m_datumig; ///< The later of the period's end and today: the highest.
};

} // namespace zan::master
