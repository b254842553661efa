#pragma once

#include "kit/window.h"
#include "rows/zanalk.h"

namespace zan {
class Workspace;
}

namespace zan::master {

/// What the contractor's print run is to print.
struct ContractorPrint {
    bool lKarton = false;
    bool lJovlista = false;
    int nJeliv = 0; ///< The month of the attendance sheet; 0 for none.
    bool lpreview = true;
    Date datol; ///< The income list's range.
    Date datig;

    bool choosesAny() const { return lKarton || lJovlista || nJeliv > 0; }
};

/// `zanalkval`, "Listázás, bejelentés": the choice of a contractor's documents. Esc leaves it without a choice.
class ContractorPrintDialog : public Window {
public:
    ContractorPrintDialog(Workspace& workspace, const Zanalk& contractor, ContractorPrint& print);

private:
    Workspace& m_workspace;
    const Zanalk& m_contractor;
    ContractorPrint& m_print;
    bool m_sheet = false;
    int m_month = 1;
    Date m_datum;   ///< The later of the period's start and today: the lowest month of the sheet.
    Date m_datumig; ///< The later of the period's end and today: the highest.
};

} // namespace zan::master
