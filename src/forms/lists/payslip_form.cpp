/*
 * Prints a month's payslips as one sheet or individually, exports the sheet, and shows totals with
 * the cash breakdown. payslipMonth() and personFilter() translate the controls into a query, and
 * counting, selecting and printing all go through them. A change of month or time calls
 * selectionChanged(), which recounts and clears the amounts; printing or exporting fills them
 * again through showTotals(). Character output is tried first when it is switched on, and if it
 * does not complete, switchToLayouts() turns it off and the same run goes on with the report
 * layouts.
 */
#include "forms/lists/payslip_form.h"

#include "core/text.h"
#include "files/table_export.h"
#include "forms/lists/character_output.h"
#include "kit/pickers.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "payroll/lists/document_registry.h"
#include "payroll/lists/payslip_settings.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"

#include <QComboBox>
#include <QDir>

namespace zan::lists {
namespace {

/// Lets the user strike persons out, and gives the keys of the others.
QSet<QString> askWhomToList(const WindowContext& context, const std::vector<Zantovar>& persons)
{
    // The keys come from the rows left after the dialog closes. Its result is not examined, so
    // deletions count however the window is closed, and striking everybody out gives an empty set,
    // which differs from having no set at all.
    DataTable table{{{"zan12", FieldType::Text, 40}, {"zan11", FieldType::Text, 11}, {"zan138", FieldType::Text, 10}}};
    for (const Zantovar& person : persons)
        table.rows.push_back({person.zan12, person.zan11, person.zan138});

    Window dialog(context, "hberlst", "Töröld a nem listázandókat a neve előtti törlőjelre kattintással");
    auto& rows = dialog.make<TableRows>(std::move(table));
    const auto column = [&](const QString& name, const QString& heading) -> Input& {
        return dialog.field(rows.column(name)).label(heading).readOnly();
    };
    dialog.body().fill(dialog.racs("hberlst", rows)
                           .columns(column("zan12", "Személy neve").wide(),
                                    column("zan11", "Személyi azonosító").mask("9-999999-9999"),
                                    column("zan138", "Adóazonosító"))
                           .deleting());
    dialog.body().buttons(dialog.okButton());
    dialog.setPreferredSize(680, 420);
    dialog.exec();

    QSet<QString> keys;
    const DataTable kept = rows.table();
    for (std::size_t row = 0; row < kept.rows.size(); ++row)
        keys << kept.at(row, "zan11").text();
    return keys;
}

} // namespace

PayslipForm::PayslipForm(Workspace& workspace)
    : Window(workspace.windowContext(), "zanber1", "Állományban levő dolgozók soros/egyéni bérfizetési jegyzéke"),
      m_workspace(workspace),
      m_settings(loadPayslipSettings(workspace.db())),
      m_ho(workspace.ho())
{
    auto [choices, totals, cash] = body().split(1, 0, 0);
    addMonth(choices);
    addFilters(choices.group("Szűrőfeltételek:"));
    Panel& output = choices.group("Nyomtatás:").grow();
    addListOptions(output);
    addPdfOptions(output);
    addTotals(totals.group("Összesítések:").grow());
    cash.group("Címletezés:").fill(m_cimletek.list());
    // Tested once, against the month the form opens on. Where the panel is not added,
    // m_declaration stays null and printPayslips() asks for no declaration.
    if (month() >= law::payersDeclarationFrom)
        addDeclaration(body());

    Button& print = button("cmdPrint", "Nyomtatás", [this] { isSheet() ? printSheet() : printPayslips(); });
    print.icon("document-print").key(Qt::Key_F9).tip("Nyomtatás indítása").enabledIf([this] { return m_hasPayslips; });
    Button& save = button("cmdExport", "Export", [this] { exportSheet(); }).icon("document-export");
    save.tip("Adatexport indítása").enabledIf([this] { return m_hasPayslips && isSheet(); });
    body().buttons(print, save,
                   button("cmdExit", "Kilépés", [this] { dismiss(); }).icon("window-close").tip("Kilépés"));
    setPreferredSize(1120, 540);
    // Gives m_hasPayslips its first value; it starts false, which keeps printing and export
    // disabled.
    selectionChanged();
}

void PayslipForm::returned()
{
    Window::returned();
    // Recounts without clearing the shown totals, unlike selectionChanged().
    m_hasPayslips = countPayslips(m_workspace.db(), payslipMonth()) > 0;
}

bool PayslipForm::offersPdfs() const
{
    return !isSheet() && m_workspace.printing().isPdfPrinter();
}

Sending PayslipForm::sending() const
{
    // The null state has to be tested first, because a null value is neither of the two sending
    // methods.
    return m_send->value().isNull() ? Sending::None : m_send->isOn() ? Sending::Ftp : Sending::Email;
}

PayslipMonth PayslipForm::payslipMonth() const
{
    PayslipMonth rows{m_ho, m_monthKind == ByPosting};
    // With the time filter off, midMonth and onlyOf keep their defaults, so neither the time
    // option nor an earlier strike-out narrows the month.
    if (m_byTime) {
        rows.midMonth = m_time == MidMonth;
        rows.onlyOf = m_notStruckOut;
    }
    return rows;
}

PersonFilter PayslipForm::personFilter() const
{
    // Each filtered state of the name range takes those with an e-mail address, or those without, within the range.
    const Value byName = m_byName->value();
    // Compared with false rather than tested for on, because null is a filtering state too. On
    // gives withEmail = true, null gives withEmail = false, and off leaves it unset.
    const bool narrowed = byName != Value(false);
    // m_chosen keeps what the boxes show even when their switches are off, so each switched-off
    // part is replaced here by its neutral value.
    PersonFilter filter{m_byKind ? m_chosen.zan46 : noItem, m_byKind && m_chosen.pensionersOnly,
                        m_settings.par_berj ? m_chosen.zan48 : noItem, narrowed ? m_chosen.firstName : QString(),
                        narrowed ? m_chosen.lastName : QString()};
    if (narrowed)
        filter.withEmail = !byName.isNull();
    return filter;
}

void PayslipForm::selectionChanged()
{
    m_hasPayslips = countPayslips(m_workspace.db(), payslipMonth()) > 0;
    // The amounts go back to their initial values, while the two head counts stay as last shown.
    PayslipTotals cleared;
    cleared.cashPayees = m_totals.cashPayees;
    cleared.payslips = m_totals.payslips;
    m_totals = cleared;
    m_cimletek.show({});
}

void PayslipForm::midMonthChosen()
{
    // Reset before counting, or payslipMonth() would still limit the month to the persons kept
    // last time. With one payslip or none there is nothing to strike out, so no question appears.
    m_notStruckOut.reset();
    if (m_time == MidMonth && countPayslips(m_workspace.db(), payslipMonth()) > 1)
        m_notStruckOut = askWhomToList(context(), personsWithPayslips(m_workspace.db(), payslipMonth()));
    selectionChanged();
}

void PayslipForm::rebuildNames()
{
    if (m_byName->value() == Value(false))
        return;
    // The old range must go before personFilter() is called, or it would cut down the new list of
    // names. The e-mail condition still applies, so the boxes offer just the persons who meet it.
    m_chosen.firstName = m_chosen.lastName = QString();
    m_names = {{QString(), QString()}};
    for (const Zantovar& person :
         personsWithPayslips(m_workspace.db(), {m_ho, m_monthKind == ByPosting}, personFilter()))
        m_names.push_back({person.zan12, person.zan12});
    reloadLists();
}

void PayslipForm::storeSettings()
{
    storePayslipSettings(m_workspace.db(), m_settings);
}

std::vector<Payslip> PayslipForm::select()
{
    std::vector<Payslip> payslips = selectPayslips(m_workspace.db(), payslipMonth(), personFilter());
    if (payslips.empty())
        prompter().warn("A megadott feltétellel nincsenek listázható adatok !\n" + month().toString() + ". "
                        + personFilter().description(Dictionaries(m_workspace.db())));
    return payslips;
}

void PayslipForm::showTotals(const std::vector<Payslip>& payslips)
{
    PayslipTotals totals;
    for (const Payslip& payslip : payslips)
        totals.add(payslip.row, ev());
    showTotals(totals);
}

void PayslipForm::showTotals(const PayslipTotals& totals)
{
    m_totals = totals;
    m_cimletek.show(m_totals.cash);
    refresh();
}

std::vector<SheetRow> PayslipForm::sheetRows()
{
    const std::vector<Payslip> payslips = select();
    // An empty selection leaves the previous totals on show; both callers stop when they get no
    // rows.
    if (!payslips.empty())
        showTotals(payslips);
    const Rulebook rules(m_workspace.company());
    std::vector<SheetRow> rows;
    for (const Payslip& payslip : payslips)
        rows.push_back(sorber(rules, payslip));
    return rows;
}

void PayslipForm::switchToLayouts()
{
    // The change is stored, so later runs go straight to the report layouts until the user ticks
    // character printing again.
    m_settings.par_bero1 = false;
    storeSettings();
    refresh();
}

void PayslipForm::printSheet()
{
    const std::vector<SheetRow> rows = sheetRows();
    if (rows.empty())
        return;
    const Rulebook rules(m_workspace.company());
    if (m_settings.par_bero1) {
        // The job is known only inside printCharacterList(), so the text is produced by a
        // callback. A true result ends the run here; otherwise the layouts below take over.
        const auto list = [&](const CharacterJob& job) { return characterSheet(rules, rows, m_ho, job); };
        if (printCharacterList(m_workspace, "zanber0.lst", {Density::Condensed, true, true, true}, list))
            return;
        switchToLayouts();
    }

    // Both the sheet and the summary inherit these values, so their headings describe the same
    // selection.
    ReportData selection;
    selection.set("szűrés", personFilter().description(rules.dictionaries()));
    selection.set("ho", month().text()).set("felho", m_monthKind == ByPosting);
    Printing& printing = m_workspace.printing();
    const PrintResult result = printing.run(
        m_orientation == Portrait ? "zanber0a" : "zanber0f", ReportData("sorber", sheetTable(rows)).inherit(selection),
        {.naming = PdfNaming::WithDocumentPart, .documentPart = month().toDigits()});
    if (m_monthKind == ByPosting)
        registerDocument(m_workspace.db(), prompter(), month(), "Soros bérfizetési jegyzék", result.pdfFile);
    // Put back before the summary, which passes no naming of its own. The summary reads m_totals,
    // filled by sheetRows() earlier in this run.
    printing.setPdfNaming(PdfNaming::Ask);
    if (m_settings.par_bero2)
        printing.run("cimletossz", ReportData("egyber", summaryTable(m_totals, ev())).inherit(selection));
}

void PayslipForm::exportSheet()
{
    const std::vector<SheetRow> rows = sheetRows();
    if (rows.empty())
        return;
    const QString name = QString("/Bérexport_%1_%2.XLS").arg(ev()).arg(month().text());
    const QString path =
        pickSaveFile("Export fájl mentése", m_workspace.company().folder() + name, "XLS (*.XLS *.xls)");
    // An empty path ends the export with no file written. The totals have been updated by then,
    // since sheetRows() shows them.
    if (path.isEmpty())
        return;
    // The message shows the path returned by the writer, not the one picked.
    const QString written = writeExport(netPayTable(rows), {path, ExportType::Excel5});
    prompter().notice("Béradatok exportálása kész\n" + QDir::toNativeSeparators(written), std::chrono::seconds(5));
}

void PayslipForm::printPayslips()
{
    // A large company's payslips are read one at a time, and never all held.
    const PersonFilter filter = personFilter();
    PayslipTotals totals;
    std::vector<PayslipKey> keys;
    // One pass gathers the totals and the record numbers. The layout report at the end needs just
    // these keys, whereas character output and separate PDFs load the whole selection through
    // select().
    forEachPayslip(m_workspace.db(), payslipMonth(), filter, [&](const Payslip& payslip) {
        totals.add(payslip.row, ev());
        keys.push_back({payslip.person.recno, payslip.row.recno});
    });
    if (keys.empty()) {
        select(); // which says so
        return;
    }
    PayslipPrint print{m_ho, m_withYear};
    // A declaration is required when the yearly summary is printed and the box exists. The check
    // comes before showTotals(), so a refused run leaves the displayed totals alone.
    if (m_withYear && m_declaration) {
        print.cNyilat = m_declaration->currentText();
        if (isBlank(print.cNyilat)) {
            prompter().warn("Kérem állítsa be a munkáltatói nyilatkozatot !");
            focusOn(m_declaration);
            return;
        }
    }
    showTotals(totals);

    const Rulebook rules(m_workspace.company());
    if (m_settings.par_bero1) {
        const std::vector<Payslip> payslips = select();
        const auto list = [&](const CharacterJob& job) { return characterPayslips(rules, payslips, print, job); };
        if (printCharacterList(m_workspace, "zanber1.lst", {}, list))
            return;
        switchToLayouts();
    }
    if (writesPdfs())
        return writePdfs(select(), print);
    ReportData data = payslipReport(rules, std::move(keys), print);
    data.set("szűrés", filter.description(rules.dictionaries()));
    m_workspace.printing().run("zanber1", std::move(data));
}

void PayslipForm::writePdfs(const std::vector<Payslip>& payslips, const PayslipPrint& print)
{
    // The run takes its settings before m_monthKind may change below, so switching to the posting
    // month affects later runs and not this one.
    const PdfRun run{sending(), PdfKey(m_pdfKey), m_recipient == CentralAddress, m_monthKind == ByPosting};
    if (writePayslipPdfs(m_workspace, payslips, print, run))
        m_monthKind = ByPosting;
}

} // namespace zan::lists
