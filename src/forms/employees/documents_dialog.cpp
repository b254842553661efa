#include "forms/employees/documents_dialog.h"

#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "kit/printing.h"

namespace zan::employees {

EmployeeDocumentsDialog::EmployeeDocumentsDialog(Workspace& workspace, const Zantovar& employee,
                                                 EmployeeDocuments& chosen)
    : Window(workspace.windowContext(), "zanvalaszt", "Lista választás"), m_chosen(chosen)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const int ev = workspace.company().ev();
    chosen.datum = std::max(employee.zan43, employee.zan115);
    chosen.lPreview = workspace.printing().preview();
    const Date until = employee.zan44;
    const int lowest = chosen.datum.year() == ev ? chosen.datum.month() : 1;
    const int highest = std::max(lowest, until.year() == ev ? until.month() : 12);
    m_month = std::clamp(workspace.ho(), lowest, highest);
    workspace.state().ho = m_month;

    Panel& choices = body().group("Nyomtatandó:");
    choices.row(checkBox(variable("chkKarton", chosen.lKarton), "Törzskarton"));
    if (workspace.printing().layoutExists("jelhavia")) {
        const auto tickable = [until, ev] { return until.isEmpty() || until > Date(ev, 1, 1); };
        Spinner& month = subjectMonthSpinner(*this, workspace, m_month);
        month.bounds([lowest, highest] { return std::pair(lowest, highest); }).label("").onEnter([this] {
            m_sheet = true;
        });
        choices.row(checkBox(variable("chkJeliv", m_sheet), "Jelenléti ív:").enabledIf(tickable), month, "Hó");
    }
    choices.row(checkBox(variable("chkPreview", chosen.lPreview), "Nyomtatási kép"));
    choices.row(dateField(variable("txtDatum", chosen.datum)).label("Dátuma:").required());

    body().buttons(okButton([this] {
                       m_chosen.nJeliv = m_sheet ? m_month : 0;
                       accept();
                   })
                       .tip("Listázás indítása")
                       .asDefault(),
                   cancelButton().tip("Kilépés listázás nélkül"));
}

void EmployeeDocumentsDialog::closed()
{
    if (!wasAccepted()) {
        m_chosen.lKarton = false;
        m_chosen.nJeliv = 0;
    }
}

} // namespace zan::employees
