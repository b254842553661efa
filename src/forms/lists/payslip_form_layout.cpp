// What the payslip form shows.

#include "forms/lists/payslip_form.h"
#include "forms/month_spinners.h"
#include "forms/person_narrowing.h"
#include "kit/printing.h"
#include "payroll/rules/dictionaries.h"

#include <QComboBox>
#include <QLineEdit>

namespace zan::lists {

Input& PayslipForm::dictionaryBox(const QString& name, int& item, const QString& dictionary)
{
    // The zan:: prefix is needed: the plain name would find this member function instead of the
    // shared one.
    return zan::dictionaryBox(*this, m_workspace.db(), name, item, dictionary);
}

void PayslipForm::addMonth(Panel& panel)
{
    // Month and month kind both decide which payslips count, so either change recounts them and
    // clears the amounts.
    const auto changed = [this] { selectionChanged(); };
    panel.row(subjectMonthSpinner(*this, m_workspace, m_ho).label("Hónap:").onChange(changed),
              options(variable("optHo", m_monthKind), {"számfejtési", "feladási"}).onChange(changed));
}

void PayslipForm::addFilters(Panel& panel)
{
    // On means filtered and off means everybody. Boxes that depend on a filter are disabled rather
    // than emptied, so their choice returns when it is switched on again; personFilter() ignores
    // it meanwhile.
    const auto filterBox = [this](const QString& name, bool& on, const QString& label) -> Input& {
        return igenem(variable(name, on)).captions("Szűrve", "Mindenki").label(label);
    };
    const auto byKind = [this] { return m_byKind; };
    panel.row(filterBox("chkHóközi", m_byTime, "A számfejtés ideje szerint:").onChange([this] {
        // The kept persons belong to the previous time filter, so they are dropped before the
        // recount. The strike-out dialog opens from the time option beside it, through
        // midMonthChosen().
        m_notStruckOut.reset();
        selectionChanged();
    }),
              options(variable("hóközi", m_time), {"Hóvégi", "Hóközi számfejtésűek"})
                  .enabledIf([this] { return m_byTime; })
                  .onChange([this] { midMonthChosen(); }));
    panel.row(filterBox("chkZan46", m_byKind, "A munkaviszony jellege szerint:"),
              dictionaryBox("cboZan46", m_chosen.zan46, Dictionary::EmploymentQuality).wide().enabledIf(byKind));
    panel.row(igenem(variable("chkZan125", m_chosen.pensionersOnly)).label("Csak nyugdíjasok:").enabledIf(byKind));
    // This switch lives in the stored settings and is saved at once, so the form opens with it as
    // last left.
    panel.row(
        filterBox("chkZan48", m_settings.par_berj, "Szervezeti egység szerint:").onChange([this] { storeSettings(); }),
        dictionaryBox("cboZan48", m_chosen.zan48, Dictionary::Unit).wide().enabledIf([this] {
            return m_settings.par_berj;
        }));

    m_byName =
        &igenem("chkNev").captions("Szűrve csak e-mail címmel", "Mindenki").withNull("Szűrve csak e-mail cím nélkül");
    // The value is set before the handler is attached, so building the form does not run
    // rebuildNames(). That method reads m_byName, which is already assigned by then.
    m_byName->setValue(false).label("Névsor szerint tól-ig:").onChange([this] { rebuildNames(); });
    const auto nameBox = [this](const QString& name, QString& chosen) -> Input& {
        // The list is read from m_names through a callback, so rebuildNames() can refill it and
        // have both boxes reload.
        Input& box = combo(variable(name, chosen), [this] { return m_names; }).width(18).wide();
        return box.enabledIf([this] { return m_byName->value() != Value(false); });
    };
    panel.row(m_byName);
    panel.row(nameBox("cboNevtol", m_chosen.firstName), "–", nameBox("cboNevig", m_chosen.lastName));
}

void PayslipForm::addListOptions(Panel& panel)
{
    const auto forSheet = [this] { return isSheet(); };
    panel.row(options(variable("optMenu", m_listKind), {"Soros bérjegyzék", "Egyéni bérjegyzék"}).onChange([this] {
        // Choosing the sheet switches the summary on; choosing individual payslips leaves the
        // setting as it was (true |= false stays true). Nothing is saved here, but storeSettings()
        // writes all settings, so the next save includes it.
        m_settings.par_bero2 |= isSheet();
    }));
    panel.row(options(variable("optOrient", m_orientation), {"Álló", "Fekvő"}).visibleIf(forSheet), gap,
              igenem(variable("chkCimlet", m_settings.par_bero2))
                  .captions("Nyomtatni", "Nem kell")
                  .label("Összesítés és címletezés:")
                  .visibleIf(forSheet));
    panel.row(igenem(variable("chkOssz", m_withYear))
                  .label("Egyéni bérjegyzékek összesítése:")
                  .visibleIf([this] { return !isSheet(); })
                  .onChange([this] {
                      // The yearly summary carries the time filter with it. Turning it on with
                      // month-end selected makes payslipMonth() set midMonth to false, and turning
                      // it off lifts that limit. The strike-out list goes for the same reason as
                      // when the filter itself changes.
                      m_byTime = m_withYear;
                      m_notStruckOut.reset();
                      selectionChanged();
                  }));
    Printing& printing = m_workspace.printing();
    // The preview state belongs to the workspace's Printing, not to this form, so the box reads
    // and writes it there. It also shows the change when mailing turns preview off.
    const Binding preview = computed(
        "chkPreview", [&printing] { return printing.preview(); }, [&printing](bool on) { printing.setPreview(on); });
    panel.row(
        checkBox(preview, "Nyomtatási kép"),
        checkBox(variable("chkKarprint", m_settings.par_bero1), "Karakteres (mátrix) nyomtatás:").onChange([this] {
            storeSettings();
        }));
}

void PayslipForm::addPdfOptions(Panel& panel)
{
    // Starts at null, which sending() reads as no sending; on is FTP and off is e-mail.
    m_send = &igenem("chkSend").captions("FTP-vel", "E-mailben").withNull("Nélkül").setValue({}).label("Küldés:");
    m_send->visibleIf([this] { return writesPdfs(); }).onChange([this] {
        // Separate PDFs sent by e-mail are produced without a preview, so choosing e-mail switches
        // it off; the other two choices leave it alone.
        if (isMailing())
            m_workspace.printing().setPreview(false);
    });
    panel.row(igenem(variable("chkPDF", m_separatePdfs)).label("Külön PDF:").visibleIf([this] { return offersPdfs(); }),
              m_send);

    // The captions must follow the order of PdfKey's values, because writePdfs() casts the chosen
    // number directly.
    Input& key =
        options(variable("optAzon", m_pdfKey),
                {captionOf(PdfKey::PersonId), captionOf(PdfKey::SocialSecurityNumber), captionOf(PdfKey::TaxId)});
    key.setValue(0).label("Titkosító kulcs:").visibleIf([this] { return isMailing(); });
    key.onChange([&key] { key.tip("Dupla kattintással törölhető"); });
    // Zero means no option is chosen. The tip is cleared after the value, so a change handler run
    // by setValue() cannot leave the hint behind.
    key.onDoubleClick([&key] { key.setValue(0).tip({}); });
    panel.row(key);

    const QString central = m_workspace.company().employer().e_mail.trimmed();
    Input& recipient = options(variable("optCím", m_recipient), {"Alkalmazott", "Központi cím"}).label("Címzett:");
    // Without an employer address the choice stays hidden and m_recipient keeps OwnAddress.
    recipient.visibleIf([this, central] { return isMailing() && !central.isEmpty(); });
    recipient.onChange(
        [this, &recipient, central] { recipient.tip(m_recipient == CentralAddress ? central : QString()); });
    panel.row(recipient);
}

/// A plain editable list, because the third text has a gap to fill in.
void PayslipForm::addDeclaration(Panel& panel)
{
    const QString opening = "A munkáltató (kifizető) a befizetési kötelezettségeit ";
    m_declaration = new QComboBox;
    m_declaration->setObjectName("cboNyilat");
    m_declaration->setToolTip("Munkáltatói (kifizetői) nyilatkozat");
    m_declaration->setEditable(true);
    // The three texts share a long opening, so a completer would fill in one of them while the
    // user types another.
    m_declaration->setCompleter(nullptr);
    // Keeps typed text out of the list, so its positions go on matching the number stored in
    // par_modnum.
    m_declaration->setInsertPolicy(QComboBox::NoInsert);
    m_declaration->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_declaration->addItems(
        {"", opening + "teljesítette", opening + "nem teljesítette", opening + "részben (...%) teljesítette"});
    const int stored = m_settings.par_modnum;
    // The stored number counts from 1: 3 selects index 2, "nem teljesítette", while 0 or 5 falls
    // outside the four entries and selects the blank one.
    m_declaration->setCurrentIndex(stored >= 1 && stored <= m_declaration->count() ? stored - 1 : 0);
    // activated comes from a choice by the user, so the setCurrentIndex() call above saves
    // nothing. What is stored is the entry's number, not any text edited into it.
    connect(m_declaration, &QComboBox::activated, this, [this](int index) {
        if (!m_settings.par_modeng)
            return;
        m_settings.par_modnum = index + 1;
        perform([this] { storeSettings(); });
    });
    panel.row("Nyilatkozat:", m_declaration,
              checkBox(variable("chkNyilat", m_settings.par_modeng), "Nyilatkozat beállítás mentése").onChange([this] {
                  storeSettings();
              }));
}

void PayslipForm::addTotals(Panel& panel)
{
    for (const TotalLine& line : totalLines(ev())) {
        // The field reads m_totals through the member pointer each time, so new totals appear on
        // refresh() without rebuilding the rows.
        const Binding amount = computed(line.name, [this, total = line.amount] { return m_totals.*total; });
        panel.row(numberField(amount, "9,999,999,999").label(line.label).skippedByTab());
    }
    // Shows those paid in cash against all payslips: 3 of 12 reads "3/12".
    const auto count = [this] { return QString("%1/%2").arg(m_totals.cashPayees).arg(m_totals.payslips); };
    panel.row(textField(computed("fő", count), 9).label("Összesen:").tip("Készpénzes / összes").skippedByTab(), "fő");
}

} // namespace zan::lists
