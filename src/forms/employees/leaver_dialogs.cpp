/*
 * Builds two small dialogs that hand the user's choice back through an object the caller owns. The
 * first binds its boxes directly to that object, so a tick lands there at once and leaving without
 * acceptance has to clear it again. The second keeps the names in its own members and copies them
 * over only on OK. Both hold plain references, so the caller's object must outlive the dialog.
 */
#include "forms/employees/leaver_dialogs.h"

#include "forms/workspace.h"
#include "kit/printing.h"

namespace zan::employees {
namespace {

constexpr int employmentCertificateFrom = 2024;

// CustomizeWindowHint turns off the default title bar buttons and only the title is added back,
// which leaves no close box. Qt hides a visible window when its flags change, so this belongs
// before the dialog is shown.
void withoutCloseBox(Window& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace

LeaverDocumentsDialog::LeaverDocumentsDialog(Workspace& workspace, LeaverDocuments& chosen)
    : Window(workspace.windowContext(), "kivalaszt", "Lista választás"), m_chosen(chosen)
{
    withoutCloseBox(*this);
    const int ev = workspace.company().ev();
    // Both conditions must hold: 2023 gets the older set, and so does 2024 as long as the layout
    // is not there.
    const bool newer = ev >= employmentCertificateFrom && workspace.printing().layoutExists("igazolas4");
    // With the newer set the older boxes stay listed but disabled. The flag is captured by value
    // because the condition outlives the constructor's locals.
    const auto older = [newer] { return !newer; };
    Panel& boxes = body().section();
    boxes.row(checkBox(variable("chkAdatlap", chosen.ladatlap), " Adatlap " + QString::number(ev) + "."));
    boxes.row(
        checkBox(variable("chkMillap", chosen.lmillap), " Munkáltatói igazolás a munkaviszony  megszünésekor (MIL-lap)")
            .enabledIf(older));
    boxes.row(checkBox(variable("chkIgazol", chosen.ligazolas),
                       " Igazolólap az álláskeresési járadék és az álláskeresési segély megállapításához")
                  .enabledIf(older));
    boxes.row(checkBox(variable("chkTartasi", chosen.ltartasi),
                       " Adatlap a bírósági végzéssel meghatározott tartási kötelezettségekről")
                  .enabledIf(older));
    if (newer) {
        boxes.row(checkBox(variable("chkFoglig", chosen.lfogligazolas), "Foglalkoztatási igazolás"));
        boxes.row(checkBox(variable("chkNyilfnszab", chosen.lnyilfnszab), "Nyilatkozat fizetés nélküli szabadságról"));
    }
    Printing& printing = workspace.printing();
    // The preview setting belongs to Printing, not to the chosen documents, so cancelling does not
    // take it back.
    boxes.row(checkBox(computed(
                           "chkPreview", [&printing] { return printing.preview(); },
                           [&printing](bool on) { printing.setPreview(on); }),
                       "Nyomtatási kép"));
    boxes.row(dateField(variable("txtDatum", chosen.datum)).label("Adatlapok, igazolások dátuma:").required());
    if (workspace.company().employer().diakszov)
        boxes.row(igenem(variable("chkDatum", chosen.lDatum)).label("Szűrés erre a kilépési dátumra:"));

    body().buttons(okButton().tip("Listázás indítása").asDefault(), cancelButton()
                                                                        .onClick([this] {
                                                                            m_chosen.chooseNone();
                                                                            dismiss();
                                                                        })
                                                                        .tip("Kilépés listázás nélkül"));
}

// Catches the ways out that do not run the Cancel button's handler, such as Esc.
void LeaverDocumentsDialog::closed()
{
    if (!wasAccepted())
        m_chosen.chooseNone();
}

NameRangeDialog::NameRangeDialog(Workspace& workspace, lists::PersonFilter& szuro)
    : Window(workspace.windowContext(), "zanfilter", "Nyomtatási szűrő"), m_szuro(szuro)
{
    withoutCloseBox(*this);
    // The blank first option matches the initial empty members, so either end can be left blank.
    Options names{{QString(), QString()}};
    for (const QString& name : namesWithM3Rows(workspace.db()))
        names.push_back({name, name});
    const auto list = [this, names](const QString& name, QString& chosen) -> Input& {
        return combo(variable(name, chosen), names).width(30);
    };
    body().row(label("Névsor szerint tól-ig:"));
    body().row(list("cboNevtol", m_from), "–", list("cboNevig", m_until));
    body().buttons(okButton([this] {
                       m_szuro.firstName = m_from.trimmed();
                       m_szuro.lastName = m_until.trimmed();
                       accept();
                   }).tip("Szűrő beállítása"),
                   cancelButton().tip("Kilépés szűrés nélkül"));
}

} // namespace zan::employees
