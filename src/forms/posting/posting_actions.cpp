/*
 * Builds the action controls of the posting form and carries out what they start: prints, exports,
 * transfer orders and the closing or reopening of a month. The handlers work on the rows that a
 * run has left in m_cursors and find the current one through the record number in m_summaryRows.
 * Choices such as the range, the filter and the identifier are read when a button is pressed.
 * Several of the database writes go through besideRun(), which hands them to the cursors' reading.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "forms/lists/character_output.h"
#include "forms/posting/posting_form.h"
#include "kit/character_printing.h"
#include "kit/export_dialog.h"
#include "kit/printer_choice.h"
#include "kit/printing.h"
#include "kit/text_viewer.h"
#include "payroll/lists/character_lists.h"
#include "payroll/lists/document_registry.h"
#include "payroll/lists/payslip_settings.h"
#include "payroll/posting/period_export.h"
#include "payroll/posting/summary_prints.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanparm.h"
#include "store/database.h"

#include <QDir>
#include <QFileInfo>

namespace zan::posting {

namespace {

/// 12 characters an inch, portrait, letter quality.
const CharacterSettings elite{Density::Elite, false, true};

} // namespace

// Loads the stored character printing setting before the check box is bound to it, so that the box
// opens in the stored state. The visibility and enabling conditions are lambdas over the form's
// members and look at the current row when they are called.
void PostingForm::addActions(Panel& panel)
{
    m_characters = lists::loadPayslipSettings(m_workspace.db()).par_bero1;
    const auto hasPayee = [this] {
        const SummaryRow* row = currentRow();
        return row && !trim(row->atucim).isEmpty();
    };
    // The field has no variable of its own: it reads and writes the transfer amount of the current
    // summary row. Without a row it shows 0 and drops what is entered; with one, the entry is
    // rounded to a whole number because the column holds integers.
    const auto transfer = computed(
        "txtAtuossz",
        [this] {
            const SummaryRow* row = currentRow();
            return Number(row ? row->atuossz : 0);
        },
        [this](const Number& amount) {
            if (const int* recno = m_summaryRows.row())
                m_cursors.summary().at(*recno).atuossz = round(amount).toInt64();
        });
    panel.row(numberField(transfer, "999,999,999")
                  .label("Átutalandó összeg:")
                  .visibleIf(hasPayee)
                  .onMiddleClick([this] { roundTransfer(); })
                  .onRightClick([this] { roundTransfer(); }),
              button("cmdAtuossz", "Átutalás", [this] { transferOrders(); })
                  .tip("Átutalási megbízás nyomtatása/exportálása")
                  .visibleIf(hasPayee)
                  .onRightClick([this] { exportTransfers(); })
                  .onMiddleClick([this] { nextTransfer(); }));
    const auto hasDeduction = [this] { return currentDeduction() != nullptr; };
    panel.row(button("cmdAtulev", "Megbízás", [this] { deductionOrders(); })
                  .tip("Átutalási megbízás nyomtatása")
                  .visibleIf(hasDeduction),
              button("cmdExport", "Exportálás", [this] { exportDeductions(); })
                  .tip("Átutalási megbízás exportálása")
                  .visibleIf(hasDeduction));
    // The detail switch is offered only for a range of several months, that is, while the first
    // month lies before the last.
    panel.row(
        checkBox(variable("chkDetail", m_detail), "Tételes lista:").visibleIf([this] { return m_first < m_last; }),
        options(variable("optAzon", m_identifier), {"Személyi azonosítóval", "TAJ-számmal", "Adóazonosítóval"}),
        checkBox(variable("chkExport", m_export), "Export"));
    const auto hasRows = [this] { return m_summaryRows.row() != nullptr; };
    const Rulebook rules(m_workspace.company());
    m_abevCode = openingFormCode(m_workspace.company().installation(), rules.employer(), rules.ev());
    // An empty code means that there is no period export here: m_abev stays null, and the button
    // is neither created nor inserted below.
    if (!m_abevCode.isEmpty()) {
        m_abev = &button("cmdAbev", "Adatexport", [this] { exportPeriod(); })
                      .tip(abevTip(m_workspace.company().installation(), m_abevCode))
                      .visibleIf([this] { return abevButtonNow().visible; });
    }
    std::vector<Item> buttons{
        button("cmdPrint", "Analitika", [this] { printAnalytics(); })
            .tip("Jogcím analitika nyomtatása")
            .enabledIf(hasRows),
        button("cmdFokprint", "Összesítő", [this] { printSummary(); })
            .tip("Összesítő + analitikák nyomtatása")
            .enabledIf(hasRows),
        checkBox(variable("chkKarprint", m_characters), "Karakteres nyomtatás:").onChange([this] {
            storeCharacterSetting();
        }),
        button("close", "#", [this] { closeMonth(); })
            .tip("Bérfeladás a könyvelésnek, hónap lezárása")
            .enabledIf([this] {
                // The range and the filter text are taken afresh and handed over beside m_lastRun,
                // so the answer follows what the user changes after a run.
                return canClose(m_cursors, m_lastRun, range(), m_filter.text(Rulebook(m_workspace.company())),
                                isChosenMonthClosed());
            }),
        button("open", "<>", [this] { reopenMonth(); }).tip("Bérfeladási hónap megnyitása").enabledIf([this] {
            return canReopen(range(), isChosenMonthClosed());
        })};
    // Index 2 puts the export after the two print buttons and before the character printing box.
    // Reordering the list above means adapting this number.
    if (m_abev)
        buttons.insert(buttons.begin() + 2, Item(*m_abev));
    panel.addButtons(buttons);
}

bool PostingForm::isChosenMonthClosed() const
{
    // In a range it is the last month that decides, the same one that closeMonth() and
    // reopenMonth() work on.
    return isMonthClosed(const_cast<Workspace&>(m_workspace).db(), monthText(m_last));
}

void PostingForm::storeCharacterSetting()
{
    besideRun([this] {
        // The whole settings record is loaded again and stored with one field changed, so the
        // other settings keep their stored values.
        Zanparm settings = lists::loadPayslipSettings(m_workspace.db());
        settings.par_bero1 = m_characters;
        lists::storePayslipSettings(m_workspace.db(), settings);
    });
}

void PostingForm::besideRun(const std::function<void()>& write)
{
    m_cursors.reading.besides(m_workspace.db(), write);
}

QString PostingForm::listCaption() const
{
    return lists::captionLine(Rulebook(const_cast<Workspace&>(m_workspace).company()), 104);
}

// Prints the posting list first and closes the month afterwards, because the close is given the
// path of the PDF that the print produced. The path stays empty when the list has no rows or was
// written in characters.
void PostingForm::closeMonth()
{
    const Rulebook rules(m_workspace.company());
    const Date today = m_workspace.clock().today();
    const DataTable list = postingList(rules, m_cursors);
    const bool printed = !list.rows.empty();
    QString pdf;
    if (printed) {
        bool characters = m_characters;
        if (characters) {
            const PostingListHead head{listCaption(), range(), today};
            const auto outcome = lists::writeCharacterList(m_workspace, "booking.lst", elite, [&](const auto& job) {
                return characterPostingList(rules, list, head, job.printer);
            });
            // This outcome turns the setting off for later prints too, and since the local flag is
            // now false, the same list goes on to the report below instead of being lost.
            if (outcome == lists::CharacterOutcome::SwitchedOff) {
                characters = m_characters = false;
                storeCharacterSetting();
            }
        }
        if (!characters) {
            const PrintResult result =
                m_workspace.printing().run("booking", postingListReport(rules, m_cursors, range()),
                                           {.preview = m_preview,
                                            .naming = PdfNaming::WithDocumentPart,
                                            .documentPart = QString::number(rules.ev()) + monthText(m_last)});
            pdf = result.pdfFile;
        }
    }
    const CloseOutcome outcome =
        posting::closeMonth(rules, prompter(), m_cursors,
                            {.month = m_last, .persons = m_filter.test(rules), .pdfFile = pdf, .today = today});
    // What the cursors hold is no longer the month's: only a new run offers the close again.
    if (outcome == CloseOutcome::Refused)
        m_lastRun.reset();
    // After a print the form is dismissed; with nothing printed it stays open and shows the
    // summary again.
    if (printed) {
        dismiss();
        return;
    }
    showSummary();
}

void PostingForm::reopenMonth()
{
    posting::reopenMonth(m_workspace.db(), prompter(), m_last);
}

// Makes up to three prints: the summary itself, an additional one when the range covers several
// months, and the analytics of the rows chosen for it. The character setting affects only the
// first; the other two go through the report printing in either case.
void PostingForm::printSummary()
{
    const Rulebook rules(m_workspace.company());
    const PrintHead head{listCaption(), range(), m_workspace.clock().today(), m_szures};
    bool characters = m_characters;
    if (characters) {
        const DataTable shown = shownSummary(m_cursors);
        const auto outcome = lists::writeCharacterList(m_workspace, "berkonyv.lst", elite, [&](const auto& job) {
            return characterSummary(rules, shown, head, job.printer);
        });
        if (outcome == lists::CharacterOutcome::SwitchedOff) {
            characters = m_characters = false;
            storeCharacterSetting();
        }
    }
    Printing& printing = m_workspace.printing();
    if (!characters) {
        // The layout berkonyv2 takes precedence wherever it exists; berkonyv is the fallback.
        const QString layout = printing.layoutExists("berkonyv2") ? "berkonyv2" : "berkonyv";
        const PrintResult result = printing.run(layout, summaryReport(rules, m_cursors, head),
                                                {.preview = m_preview,
                                                 .naming = PdfNaming::WithDocumentPart,
                                                 .documentPart = QString::number(rules.ev()) + monthText(m_last)});
        // Only the summary of a single month is registered as a document, under that month. This
        // stands inside the report branch because the registration needs the PDF path from the
        // print result, which a character print does not give.
        if (range().isSingleMonth())
            besideRun([&] {
                lists::registerDocument(m_workspace.db(), prompter(), rules.month(m_last), summaryListName,
                                        result.pdfFile);
            });
    }
    if (!range().isSingleMonth())
        printing.run("berkossz", summaryReport(rules, m_cursors, head), {.preview = m_preview});
    const std::vector<int> chosen = rowsChosenForAnalytics(m_cursors);
    // The detail switch goes both to the report data and to the print options, so that the rows
    // supplied and the bands printed agree. With no row chosen this print is left out.
    if (!chosen.empty())
        printing.run("beranal", analyticsReport(rules, m_cursors, chosen, head, Identifier(m_identifier), !m_detail),
                     {.preview = m_preview, .summaryOnly = !m_detail});
}

void PostingForm::printAnalytics()
{
    const int* recno = m_summaryRows.row();
    if (!recno)
        return;
    const Rulebook rules(m_workspace.company());
    // The export comes before the test of the total, so a row whose total is 0 can be exported
    // though it is not printed. The notice of completion depends on exportTable() returning a
    // non-empty text.
    if (m_export) {
        if (!exportTable(context(), analyticsExport(m_cursors, *recno), trim(m_cursors.summary().at(*recno).jogcim),
                         analyticsExportName(*recno))
                 .isEmpty())
            prompter().notice(QStringLiteral("Kész !"), std::chrono::seconds(1));
        return;
    }
    // The print shows a row with a total, with the group that a heading of the grid chose.
    if (m_cursors.summary().at(*recno).mindossz == 0)
        return;
    const PrintHead head{listCaption(), range(), m_workspace.clock().today(), m_szures};
    m_workspace.printing().run(
        "beranal", analyticsReport(rules, m_cursors, {*recno}, head, Identifier(m_identifier), !m_detail, m_shownGroup),
        {.preview = m_preview, .summaryOnly = !m_detail});
}

// Exports the totals of the period with the identifier, detail and person choices of the form.
// When the result reports nonZeroOnly, the summary grid is narrowed to match, and the analytics
// are shown again because the current row may have changed.
void PostingForm::exportPeriod()
{
    const int* recno = m_summaryRows.row();
    if (!recno)
        return;
    const Rulebook rules(m_workspace.company());
    const PeriodExported exported = exportPeriodTotals(
        {m_workspace.company(), m_workspace.clock(), prompter(), m_workspace.exportDesk()}, m_cursors,
        {.range = range(),
         .current = *recno,
         .openingTip = abevTip(m_workspace.company().installation(), m_abevCode),
         .identifier = Identifier(m_identifier),
         .summaryOnly = !m_detail,
         .byUnit = m_filter.byUnit,
         .persons = m_filter.test(rules)});
    if (!exported.nonZeroOnly)
        return;
    // The summary goes on showing the rows with a total, from the first.
    std::vector<int> shown;
    int row = 0;
    for (const SummaryRow& summary : m_cursors.summary().rows()) {
        // Record numbers count from 1, so the counter is raised before the test: totals of 0, 500,
        // 0 and 80 give the rows 2 and 4.
        ++row;
        if (summary.mindossz != 0)
            shown.push_back(row);
    }
    m_summaryRows.setValues(std::move(shown));
    showAnalytics();
}

void PostingForm::roundTransfer()
{
    if (const int* recno = m_summaryRows.row()) {
        qint64& amount = m_cursors.summary().at(*recno).atuossz;
        // Rounds to whole thousands: 1234567 becomes 1234.567, then 1235, and is stored as
        // 1235000. An amount of 400 becomes 0. The reference makes the change directly in the
        // summary row.
        amount = round(Number(amount) / 1000).toInt64() * 1000;
    }
}

void PostingForm::nextTransfer()
{
    const int* recno = m_summaryRows.row();
    // Without a current row the search starts from 0, below the first record number. With 2, 5 and
    // 9 to transfer, row 5 leads to 9, and from 9 the notice appears; the search does not start
    // over. It takes the first larger number, so it counts on ascending order.
    const int from = recno ? *recno : 0;
    for (const int next : rowsToTransfer(m_cursors)) {
        if (next > from) {
            m_summaryRows.seek([next](int row) { return row == next; });
            showAnalytics();
            return;
        }
    }
    prompter().notice(QStringLiteral("Nincs több átutalandó jogcím!"));
}

// Prints the transfer orders of the current row or of all rows to transfer, then records them. The
// order text depends on the printer, so the printer is settled first.
void PostingForm::transferOrders()
{
    const int* recno = m_summaryRows.row();
    if (!recno)
        return;
    const Rulebook rules(m_workspace.company());
    Printing& printing = m_workspace.printing();
    const QString printerName = printing.printerName();
    // The orders are text for a pre-printed form, which the built-in PDF printer cannot fill in.
    if (printerName.isEmpty() || printing.isPdfPrinter()) {
        besideRun([&] { recordWithoutPrinter(m_workspace.db(), prompter(), m_cursors, m_transfers, m_last); });
        return;
    }
    const Chosen chosen = askForOrders(prompter(), printerName);
    if (chosen == Chosen::None)
        return;
    // The question about clearing the month is put only when all rows are ordered. The answer is
    // kept until the orders have been printed, and nothing is cleared before then.
    const bool clearFirst = chosen == Chosen::All && askToClearMonth(prompter(), m_workspace.db(), m_last);
    prompter().notice(QStringLiteral("Nyomtatás folyamatban..."));
    const std::optional<Zanparm>& parameters = m_cursors.year().parameters;
    // The year may have no parameters, in which case an empty text is passed instead of the stored
    // value.
    const CharacterPrinter printer = printinic(printerName, parameters ? parameters->par_prc : QString());
    const Orders orders =
        summaryRowOrders(rules, m_cursors, chosen == Chosen::All ? rowsToTransfer(m_cursors) : std::vector{*recno},
                         range(), m_workspace.clock().today(), printer);
    tellPassedOver(prompter(), orders.passedOver);
    if (!orders.text.isEmpty())
        printOrders(orders.text, printer);
    // The payees' sums of the month are the transfers' own: a run only empties them.
    besideRun([&] {
        // The stored month and m_transfers are emptied together, so that they do not drift apart,
        // and before the recording, which would otherwise lose its new rows. Recording runs even
        // if no order text was produced.
        if (clearFirst) {
            clearMonth(m_workspace.db(), m_last);
            m_transfers.clear();
        }
        recordTransfers(m_workspace.db(), m_cursors, m_transfers, orders.rows, m_last);
    });
}

void PostingForm::exportTransfers()
{
    const int* recno = m_summaryRows.row();
    if (!recno)
        return;
    const Rulebook rules(m_workspace.company());
    // Declared outside because besideRun() takes a function without a result; it stays empty if
    // the export yields nothing.
    std::optional<WrittenBankFile> written;
    besideRun([&] {
        written =
            exportSummaryRows(rules, prompter(), m_cursors, m_transfers, *recno, range(), m_workspace.clock().today());
    });
    if (!written || !QFileInfo::exists(written->path))
        return;
    showBankFile(*written);
}

// Opens one layout with the desktop's own program and shows the rest in a text viewer. The code
// page has to match the layout, since accented letters have different byte values in the two pages
// and would come out garbled.
void PostingForm::showBankFile(const WrittenBankFile& written)
{
    if (written.layout == BankLayout::Cib) {
        m_workspace.openWithDesktop(written.path);
        return;
    }
    const CodePage page = written.layout == BankLayout::Budapest || written.layout == BankLayout::Otp ? CodePage::Cp1250
                                                                                                      : CodePage::Cp852;
    const QString name = QFileInfo(written.path).fileName();
    m_workspace.present(name, std::make_unique<TextViewer>(context(), name, decode(readFile(written.path), page)));
}

void PostingForm::printOrders(const QByteArray& text, const CharacterPrinter& printer)
{
    const QString path = QDir(m_workspace.company().folder()).filePath("atutalas.lst");
    // The file is written in both cases, but the character branch depends on it, as it prints from
    // the path and not from the bytes.
    writeFile(path, text);
    Printing& printing = m_workspace.printing();
    if (m_characters) {
        const std::optional<Zanparm>& parameters = m_cursors.year().parameters;
        // The text is already in code page 1250, so a copy of the printer settings is given that
        // page and an empty normal field. The caller's settings stay as they were.
        CharacterPrinter asWritten = printer;
        asWritten.prc = CodePage::Cp1250;
        asWritten.normal.clear();
        CharacterPrinting(context(), printing, parameters ? parameters->par_prc : QString()).lemlist(path, asWritten);
    } else {
        printing.printText("Átutalási megbízás", decode(text, CodePage::Cp1250), {.printer = printer.name});
    }
}

// Returns the analytic row under the cursor if it is a deduction that can be ordered, with a
// positive lev_rn and a positive amount, else null. The pointer leads into the cursors' rows, so
// use it at once and do not keep it over a run.
const AnalyticRow* PostingForm::currentDeduction() const
{
    // The grid is refilled after a run has emptied the rows it shows.
    const AnalyticLine* line = m_analyticRows.row();
    if (!line || line->index >= m_cursors.analytics.size())
        return nullptr;
    const AnalyticRow& row = m_cursors.analytics.rows()[line->index];
    return row.lev_rn > 0 && row.osszeg > 0 ? &row : nullptr;
}

// Gives the indexes into m_cursors.analytics in the order of the grid, so that an order or export
// for all rows starts from what the user sees.
std::vector<std::size_t> PostingForm::shownAnalytics() const
{
    std::vector<std::size_t> shown;
    for (const AnalyticLine& line : m_analyticRows.values())
        shown.push_back(line.index);
    return shown;
}

// Prints the orders of the current deduction or of the shown ones. The printer is asked for once
// and kept in m_nyomtato for the next call; declining the orders clears it, so that another can be
// chosen next time.
void PostingForm::deductionOrders()
{
    const int* recno = m_summaryRows.row();
    if (!recno || !currentDeduction())
        return;
    if (m_nyomtato.isEmpty()) {
        const auto chosen = askForPrinter(context(), Printing::printerNames(), m_workspace.printing().printerName(),
                                          [](const QString&) -> QPrinter* { return nullptr; });
        if (!chosen)
            return;
        m_nyomtato = *chosen;
    }
    const Chosen chosen = askForOrders(prompter(), m_nyomtato);
    if (chosen == Chosen::None) {
        m_nyomtato.clear();
        return;
    }
    // The row pointer can be followed here because currentDeduction() has already returned null
    // for a grid without a current line.
    const std::vector<std::size_t> rows = chosen == Chosen::All ? deductionRowsOf(m_cursors, *recno, shownAnalytics())
                                                                : std::vector{m_analyticRows.row()->index};
    prompter().notice(QStringLiteral("Nyomtatás folyamatban..."));
    const Rulebook rules(m_workspace.company());
    const std::optional<Zanparm>& parameters = m_cursors.year().parameters;
    const CharacterPrinter printer = printinic(m_nyomtato, parameters ? parameters->par_prc : QString());
    const Orders orders =
        posting::deductionOrders(rules, m_cursors, *recno, rows, range(), m_workspace.clock().today(), printer);
    tellPassedOver(prompter(), orders.passedOver);
    if (!orders.text.isEmpty())
        printOrders(orders.text, printer);
}

// Passes both the shown rows and the index of the current one, leaving the choice between them to
// the called function. The file is displayed only if a result came back and its path exists.
void PostingForm::exportDeductions()
{
    const int* recno = m_summaryRows.row();
    if (!recno || !currentDeduction())
        return;
    const auto written =
        posting::exportDeductions(Rulebook(m_workspace.company()), prompter(), m_cursors, *recno, shownAnalytics(),
                                  m_analyticRows.row()->index, range(), m_workspace.clock().today());
    if (written && QFileInfo::exists(written->path))
        showBankFile(*written);
}

} // namespace zan::posting
