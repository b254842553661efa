#include "forms/master/contractor_print_dialog.h"

#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/master/contractors.h"

namespace zan::master {

ContractorPrintDialog::ContractorPrintDialog(Workspace& workspace, const Zanalk& contractor, ContractorPrint& print)
    : Window(workspace.windowContext(), "zanalkval", "Listázás, bejelentés"),
      m_workspace(workspace),
      m_contractor(contractor),
      m_print(print)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const int ev = workspace.company().ev();
    const Date today = workspace.clock().today();
    m_datum = std::max(contractor.alk43, today);
    m_datumig = std::max(contractor.alk44, today);
    print.datol = Date(ev, 1, 1);
    print.datig = std::min(Date(ev, 12, 31), today);
    print.lpreview = workspace.printing().preview();

    const bool simplified = isInSimplifiedEmployment(contractor);
    const int lowest = m_datum.year() == ev ? m_datum.month() : 1;
    const int highest = m_datumig.year() == ev ? m_datumig.month() : 12;
    m_month = std::clamp(workspace.ho(), lowest, std::max(lowest, highest));
    workspace.state().ho = m_month;

    Panel& choices = body().group(" Nyomtatandó:");
    choices.row(checkBox(variable("chkPreview", print.lpreview), "Nyomtatási kép"));
    choices.row(checkBox(variable("chkKarton", print.lKarton), "Törzskarton"));
    if (simplified && workspace.printing().layoutExists("jelefhavi")) {
        const auto enterable = [this, ev] { return m_datumig.isEmpty() || m_datumig > Date(ev, 1, 1); };
        Spinner& month = subjectMonthSpinner(*this, workspace, m_month);
        month.bounds([lowest, highest] { return std::pair(lowest, std::max(lowest, highest)); })
            .label("")
            .onEnter([this] { m_sheet = true; })
            .enabledIf(enterable);
        choices.row(checkBox(variable("chkJeliv", m_sheet), "Jelenléti ív").enabledIf(enterable), month, "Hó");
    }
    choices.row(checkBox(variable("chkJovlista", print.lJovlista), "Jövedelmi lista:"),
                dateField(variable("txtDatol", print.datol)), "-", dateField(variable("txtDatig", print.datig)));

    body().buttons(
        button("cmdPrint", "Listázás",
               [this] {
                   m_print.nJeliv = m_sheet ? m_month : 0;
                   accept();
               })
            .icon("document-print")
            .tip("Listázás indítása"),
        button("cmdExit", "Kilépés", [this] { dismiss(); }).icon("window-close").tip("Kilépés listázás nélkül"));
}

} // namespace zan::master
