/*
 * Asks what to print of a contractor and, for simplified employment, edits the period, creates the
 * payment item and exports the registration. The inputs write directly into the caller's
 * contractor and print choices, so the caller sees changes without a separate hand-over. A gross
 * amount yields an item, a title is chosen for it, and leaving the title stores item and period
 * together through the caller's callbacks. The export stores the period as well, and the table of
 * worked days is rebuilt after each of these steps.
 */
#include "forms/master/contractor_print_dialog.h"

#include "core/prompter.h"
#include "forms/master/code_field.h"
#include "forms/master/title_settings.h"
#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "kit/choice_inputs.h"
#include "kit/input.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "kit/table_rows.h"
#include "payroll/employees/employee_documents.h"
#include "payroll/master/code_lists.h"
#include "payroll/master/contractor_documents.h"
#include "payroll/master/contractors.h"
#include "payroll/master/simplified_item.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/titles.h"
#include "payroll/rules/vocabulary.h"
#include "rows/berjogcm.h"
#include "store/database.h"

namespace zan::master {
namespace {

/// A place or a job description begins with a capital letter.
QString capitalised(QString text)
{
    // The test for an empty text comes first, since there would be no first character to read.
    if (!text.isEmpty() && text[0].isLower())
        text[0] = text[0].toUpper();
    return text;
}

/// Silent when the user answers Yes to every question; a refusal without a text otherwise.
Verdict confirmedAll(Prompter& prompter, const QStringList& questions)
{
    // Stops at the first No, so the later questions are not asked.
    for (const QString& question : questions)
        if (!prompter.confirm(question))
            return Refusal{};
    return {};
}

} // namespace

// Both the contractor and the print choices are kept as references and must outlive the dialog.
// The section for the registration is added only for simplified employment.
ContractorPrintDialog::ContractorPrintDialog(Workspace& workspace, Zanalk& contractor, ContractorPrint& print,
                                             ContractorStore store)
    : Window(workspace.windowContext(), "zanalkval", "Listázás, bejelentés"),
      m_workspace(workspace),
      m_contractor(contractor),
      m_print(print),
      m_ev(workspace.company().ev()),
      m_store(std::move(store))
{
    // The customised hints leave a title bar without a close button, so the user leaves through
    // the buttons of the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const int ev = workspace.company().ev();
    const Date today = workspace.clock().today();
    // A period already begun counts from today, one still to come from its own start; the end is
    // treated alike.
    m_datum = std::max(contractor.alk43, today);
    m_datumig = std::max(contractor.alk44, today);
    print.datol = Date(ev, 1, 1);
    // The income list runs from 1 January to today, but not beyond the end of the tax year.
    print.datig = std::min(Date(ev, 12, 31), today);
    print.lpreview = workspace.printing().preview();

    const bool simplified = isInSimplifiedEmployment(contractor);
    const int lowest = m_datum.year() == ev ? m_datum.month() : 1;
    const int highest = m_datumig.year() == ev ? m_datumig.month() : 12;
    // The inner maximum keeps the bounds in order, which std::clamp requires. With a start in May
    // and an end in June of the tax year, both still ahead, a working month of 8 becomes 6.
    m_month = std::clamp(workspace.ho(), lowest, std::max(lowest, highest));
    // The corrected month also becomes the working month of the whole workspace.
    workspace.state().ho = m_month;

    Panel& choices = body().group(" Nyomtatandó:");
    choices.row(checkBox(variable("chkPreview", print.lpreview), "Nyomtatási kép"));
    choices.row(checkBox(variable("chkKarton", print.lKarton), "Törzskarton"));
    if (simplified && workspace.printing().layoutExists("emuszerz"))
        choices.row(checkBox(variable("chkSzerz", m_contract), "Munkaszerződés").check([this] {
            // The contract's data are demanded only when the box is ticked, so it can always be
            // unticked.
            return m_contract ? checkContract() : Verdict();
        }));
    if (simplified && workspace.printing().layoutExists("jelefhavi")) {
        // The sheet cannot be asked for if the period was over by the first day of the tax year.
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
    // The year's declarations: costs and EKHO for the other contractors, the young person's for anyone under 25.
    const auto declaration = [&](const char* name, bool& chosen, const QString& layout, const QString& caption,
                                 bool offered) {
        // A declaration gets its box only if it applies to the person and a layout exists for this
        // very year.
        if (offered && workspace.printing().layoutExists(layout + QString::number(ev)))
            choices.row(checkBox(variable(name, chosen), caption));
    };
    declaration("chkKtgnyil", print.lKtgnyil, "ktgnyilat", "Költség nyilatkozat", !simplified);
    declaration("chkEkhonyil", print.lEkhonyil, "ekhonyil", "EKHO nyilatkozat", !simplified);
    declaration("chkAm25nyil", print.lAm25nyil, "am25nyil", "25 év alatti nyilatkozat",
                employees::mayDeclareUnder25(contractor.alk11, ev));
    if (simplified)
        addRegistration();

    body().buttons(
        button("cmdPrint", "Listázás",
               [this] {
                   // The month is handed over only with the sheet ticked; zero tells the caller to
                   // print none.
                   m_print.nJeliv = m_sheet ? m_month : 0;
                   m_print.lSzerz = m_contract;
                   accept();
               })
            .icon("document-print")
            .tip("Listázás indítása"),
        button("cmdExit", "Kilépés", [this] { dismiss(); }).icon("window-close").tip("Kilépés listázás nélkül"));
}

// Names the first missing item, in the order of the tests. The gross amount comes from the print
// choices and the rest from the contractor, so both must be filled in before a contract can be
// printed.
Verdict ContractorPrintDialog::checkContract() const
{
    const Zanalk& c = m_contractor;
    if (c.alk46.trimmed().isEmpty())
        return Refusal{"Hiányzik a munkaviszony jellege!"};
    if (c.alk67.trimmed().isEmpty())
        return Refusal{"Hiányzik a munkakör leírása!"};
    if (c.alk43.isEmpty())
        return Refusal{"Hiányzik a munkaviszony kezdete!"};
    if (c.alk44.isEmpty())
        return Refusal{"Hiányzik a munkaviszony vége!"};
    if (c.alk53 == Number())
        return Refusal{"Hiányzik a napi munkaidő hossza!"};
    if (m_print.mber14 == Number())
        return Refusal{"Hiányzik a bruttó kifizetés összege!"};
    if (c.alk61.trimmed().isEmpty() && c.alk62.trimmed().isEmpty())
        return Refusal{"Hiányzik a munkavégzési hely!"};
    return {};
}

Verdict ContractorPrintDialog::checkStart() const
{
    if (kiskoru(m_contractor.alk11, m_contractor.alk43))
        return Refusal{"A megadott dátumon a személy életkora kisebb, mint 14 év !"};
    return {};
}

// A refusal is final and is returned at once. Without one, the questions of the period check are
// put to the user, and a No keeps the end from being accepted.
Verdict ContractorPrintDialog::checkEnd()
{
    const PeriodCheck check = checkPeriodEnd(m_contractor, m_worked, m_ev);
    return check.refusal ? check.refusal : confirmedAll(prompter(), check.questions);
}

// The weekdays are set from the period first, as the count in alk52 is taken from them.
void ContractorPrintDialog::periodChanged()
{
    setWeekdays(m_contractor);
    m_contractor.alk52 = tickedWeekdays(m_contractor);
    refresh();
}

// Builds the inputs first and lays them out at the end, because several callbacks refer to inputs
// created before them.
void ContractorPrintDialog::addRegistration()
{
    Zanalk& c = m_contractor;
    // Read before the rows are built on it, so that the grid has its content at once.
    m_worked = workedDays(m_workspace.db(), c.alk11);
    c.alk52 = tickedWeekdays(c);
    auto& days = make<ValueRows<WorkedDays>>(m_worked);
    m_days = &days;

    Input& start = dateField(variable("txtAlk43", c.alk43)).label("Munkaviszony időszak:");
    // An empty start is proposed as today when the field is entered.
    start.onEnter([this, &start] {
        if (m_contractor.alk43.isEmpty())
            start.setValue(m_workspace.clock().today());
    });
    // A new start date can rule out the chosen kind of employment, which is then cleared so that
    // no kind outside the offer is kept.
    start.check([this] { return checkStart(); }, Told::Stop).onChange([this] {
        if (!isSimplifiedKindOffered(m_contractor.alk46, m_contractor.alk43))
            m_contractor.alk46.clear();
        refresh();
    });
    Input& end = dateField(variable("txtAlk44", c.alk44)).label("-");
    // The end is closed to the user until there is a start.
    end.admitIf([this] { return !m_contractor.alk43.isEmpty(); });
    end.onEnter([this, &end] {
        // Proposed from the weekly days when the end is empty or precedes the start. The start
        // counts as the first day: 3 June with 5 days gives 3 + 4, that is 7 June. Zero days gives
        // the start itself.
        if (m_contractor.alk44.isEmpty() || m_contractor.alk44 < m_contractor.alk43)
            end.setValue(m_contractor.alk43 + std::max(0, m_contractor.alk52.toInt() - 1));
    });
    // Leaving the end sets the weekdays anew from the period.
    end.check([this] { return checkEnd(); }).onLeave([this] { periodChanged(); });

    const auto kinds = gaEfogl(m_ev);
    Combo& kind = combo(variable("cboAlk46", c.alk46), [kinds] {
        Options lines;
        for (const SimplifiedEmploymentKind& k : kinds)
            lines.push_back({k.code, k.code + " " + k.name});
        return lines;
    });
    kind.narrow([this](const Option& line) { return isSimplifiedKindOffered(line.value.text(), m_contractor.alk43); });
    kind.label("Foglalkoztatás jellege:")
        .onEnter([this] {
            // Tested on entry too, so a kind that the start date rules out is cleared before the
            // list is used.
            if (!isSimplifiedKindOffered(m_contractor.alk46, m_contractor.alk43)) {
                m_contractor.alk46.clear();
                refresh();
            }
        })
        .onChange([this] { refresh(); });
    Label& kindName = label([this] { return simplifiedKindName(m_ev, m_contractor.alk46); });
    kindName.named("txtEfogl");

    Spinner& weekDays = spinner(variable("spAlk52", c.alk52), 0, 7);
    // An empty question means that the days and the period agree, and then nothing is asked.
    weekDays.label("Heti munkaidő:").check([this] {
        const QString question = weekdaysQuestion(m_workspace.db(), m_contractor);
        return confirmedAll(prompter(), question.isEmpty() ? QStringList() : QStringList{question});
    });
    Input& hours = numberField(variable("txtAlk53", c.alk53), "99.9");
    // Pairs each caption with its flag, in the order of the week from Monday; the caption also
    // completes the name of the variable.
    const std::array<std::pair<const char*, bool Zanalk::*>, 7> weekdays{{{"H", &Zanalk::alk54},
                                                                          {"K", &Zanalk::alk55},
                                                                          {"Sze", &Zanalk::alk56},
                                                                          {"Cs", &Zanalk::alk57},
                                                                          {"P", &Zanalk::alk58},
                                                                          {"Szo", &Zanalk::alk59},
                                                                          {"V", &Zanalk::alk60}}};
    std::vector<Item> boxes;
    for (const auto& [caption, flag] : weekdays)
        boxes.push_back(&checkBox(variable(QString("chkAlk5x") + caption, c.*flag), caption).onChange([this] {
            // Each tick recounts the weekly days, so the spinner and the boxes agree.
            m_contractor.alk52 = tickedWeekdays(m_contractor);
            refresh();
        }));

    // Makes a text field of up to 50 characters. The callback keeps a reference to the text, so it
    // must be a field of the contractor and not a local variable.
    const auto place = [this](const QString& name, QString& text) -> Input& {
        return textField(variable(name, text), 50).onLeave([this, &text] {
            text = capitalised(text);
            refresh();
        });
    };
    Input& job = place("txtAlk67", c.alk67).label("Munkaköri leírás:").wide();
    Input& feorInput = textField(variable("txtAlk51", c.alk51)).label("FEOR :").mask("9999");
    const CodeField feor = codeField(*this, feorInput, gaFeor(m_workspace.installation()), m_ev);
    // Told on entering a later field, when both dates have been passed; the focus then returns to
    // the start. An empty end is not judged.
    const auto periodInOrder = [this, &start] {
        if (!m_contractor.alk44.isEmpty() && m_contractor.alk43 > m_contractor.alk44) {
            prompter().inform("Hibás az időszak megadása");
            focusOn(start.widget());
        }
    };
    feorInput.onEnter(periodInOrder);
    Input& gross = numberField(variable("txtMber14", m_print.mber14), "99 999 999").label("Bruttó kifizetés:");
    // The payment belongs to a single month, so both dates must fall in the same month of the same
    // year. A period from 28 June to 2 July does not admit the amount.
    gross.admitIf([this] {
        const Zanalk& c = m_contractor;
        return !c.alk43.isEmpty() && !c.alk44.isEmpty() && c.alk43.year() == c.alk44.year()
               && c.alk43.month() == c.alk44.month();
    });
    // Without an item there is no title to choose: on to the export.
    gross.onEnter(periodInOrder).check([this] { return takeGross(); }).followedBy([this] {
        return !m_item && m_report && focusOn(m_report->widget());
    });

    const Rulebook rules(m_workspace.company());
    std::vector<Berjogcm> titles;
    // Only the titles taxed as simplified employment are offered.
    for (const Berjogcm& title : rules.titles().all())
        if (title.jog13 == TaxType::SimplifiedEmployment)
            titles.push_back(title);
    // The combo has no variable of its own: it shows the title of the current item, or 0 without
    // one, and a choice is applied to the item through chooseTitle.
    Combo& title = combo(computed(
                             "cboBer27", [this] { return m_item ? m_item->ber27 : 0; },
                             [this](int code) {
                                 if (m_item)
                                     chooseTitle(Rulebook(m_workspace.company()), *m_item, code);
                             }),
                         [titles] {
                             Options lines;
                             for (const Berjogcm& t : titles)
                                 lines.push_back({t.jog10, QString::number(t.jog10) + " " + t.jog11});
                             return lines;
                         });
    title.label("A kifizetés jogcíme:");
    // Without an item the user is told how to get one. An item with ber24 set is shown, but its
    // title can no longer be changed.
    title.admitIf([this] {
        if (!m_item)
            prompter().notice("Új bértétel csak a bruttó kifizetés összegének kitöltésével vehető fel");
        return m_item && !m_item->ber24;
    });
    // Leaving the title is what stores the item; until then it exists only in the dialog.
    title.onLeave([this] { storeItem(); });
    Button& titleSettings = button("cmdJogcim", "...", [this, titles] {
        const int code = m_item ? m_item->ber27 : 0;
        for (const Berjogcm& t : titles)
            if (t.jog10 == code)
                openTitleSettings(m_workspace, code, t.jog11);
    });
    titleSettings.small()
        .tip("Jogcím beállítások")
        .status("Jogcím beállítások ablak megnyitása a beállított jogcímmel")
        .enabledIf([this] { return m_item && m_item->ber27 > 1; });

    // Shows the basis of the item if it has one, otherwise the chosen or proposed one. The method
    // is called through this, because the plain name here means the option group being declared.
    OptionGroup& basis =
        options(computed(
                    "optBer49", [this] { return m_item && m_item->ber49 > 0 ? m_item->ber49 : this->basis(); },
                    [this](int chosen) {
                        // Kept beside the item as well, so the choice holds for an item created
                        // later.
                        m_basis = chosen;
                        if (m_item)
                            m_item->ber49 = chosen;
                    }),
                {"Minimálbér", "Garantált bérminimum"});
    basis.label("A mentesített keretösszeg alapja:").onChange([this, &title] { focusOn(title.widget()); });

    Racs& grid = racs("grdNapok", days).readOnly();
    grid.columns(textField(days.column("honap", &WorkedDays::honap)).label("Hónap").width(5),
                 numberField(days.column("napok", &WorkedDays::napok)).label("Napok").width(5));
    grid.status("Az egyszerűsített jogviszonyban foglalkoztatott munkanapok összesítése");
    // Computed from m_worked at each refresh, so it needs no update of its own.
    Input& total = numberField(computed("txtOsszes", [this] { return totalDays(m_worked); })).label("Összesen:");
    total.readOnly();

    Panel& section = body().group(" Az egyszerűsített foglalkoztatás bejelentés/munkaszerződés egyéb adatai:");
    section.row(start, end);
    section.row(kind, kindName);
    section.row(weekDays, "nap", hours, "óra/nap");
    section.addRow(boxes);
    section.row(textField(variable("txtAlk61", c.alk61)).label("Munkavégzés helye 1:").mask("9999"),
                place("txtAlk62", c.alk62).wide());
    section.row(textField(variable("txtAlk63", c.alk63)).label("Munkavégzés helye 2:").mask("9999"),
                place("txtAlk64", c.alk64).wide());
    section.row(job);
    section.row(feor.input, feor.pick, feor.name);
    section.row(gross);
    section.row(title, titleSettings);
    section.row(basis);
    const QString shippedCode = simplifiedFormCode(m_workspace.installation(), m_ev);
    // Without a form code for the year there is nothing to export, so the button is left out and
    // m_report is not set. The step after the gross amount therefore tests m_report first.
    if (shippedCode.isEmpty()) {
        section.row(grid, total);
        return;
    }
    Button& report = button("cmdAbev", "Bejelentés", [this, shippedCode] { exportRegistration(shippedCode); });
    m_report = &report;
    report.icon("document-send").tip(shippedCode + " adatexport ABEV-nek");
    section.row(grid, total, report);
}

// The user's choice goes first. While none has been made, the basis is proposed from the FEOR code
// and so follows a change of it.
int ContractorPrintDialog::basis() const
{
    return m_basis > 0 ? m_basis : proposedExemptBasis(m_contractor.alk51);
}

void ContractorPrintDialog::rebuildDays()
{
    m_worked = workedDays(m_workspace.db(), m_contractor.alk11);
    // The grid reads from the rows, not from m_worked, so the new days must be handed over
    // explicitly.
    m_days->setValues(m_worked);
    refresh();
}

// Turns the gross amount into a payment item. An amount of zero or less is accepted without
// creating anything and leaves the current item as it is.
Verdict ContractorPrintDialog::takeGross()
{
    if (m_print.mber14 <= Number())
        return {};
    const GrossPayment payment = takeGrossPayment(Rulebook(m_workspace.company()), m_contractor, m_print.mber14,
                                                  basis(), m_workspace.clock().today());
    if (payment.refused)
        return Refusal{payment.message};
    // There may be no item even without a refusal. The message is then shown as information rather
    // than as a passing notice, and the focus moves on to the export.
    m_item = payment.item;
    if (m_item)
        prompter().notice(payment.message);
    else
        prompter().inform(payment.message);
    refresh();
    return {};
}

// Leaving the title without an item does nothing.
void ContractorPrintDialog::storeItem()
{
    if (!m_item)
        return;
    // The item is the period's, so the period is stored with it: the two are kept, or dropped, together.
    const Zanber before = *m_item;
    const auto write = [this] { m_workspace.db().save(*m_item); };
    bool stored = true;
    try {
        // With a store of the caller, the item is written as part of storing the period; without
        // one it is written alone. A false result and a thrown error are treated as the same
        // failure.
        if (m_store.save)
            stored = m_store.save(m_contractor, write);
        else
            write();
    } catch (const Error&) {
        stored = false;
    }
    if (!stored) {
        *m_item = before;
        // The item has its former content again by now, so the user can leave the title once more
        // to try again.
        prompter().inform("A bértétel frissítés sikertelen!");
        return;
    }
    prompter().notice("A bértétel frissítve!", std::chrono::seconds(1));
    rebuildDays();
    if (!m_worked.empty()) {
        const QString last = m_worked.back().honap;
        // Moves the grid to the last month in the list after the rebuild.
        m_days->seek([&](const WorkedDays& month) { return month.honap == last; });
        refresh();
    }
}

// Prepares the report, stores the period, exports the form and finally asks whether it was sent.
// Failing to prepare the report or to store the period ends it early; an error of the export does
// not.
void ContractorPrintDialog::exportRegistration(const QString& shippedCode)
{
    Zanalk& c = m_contractor;
    const Rulebook rules(m_workspace.company());
    const std::optional<PreparedReport> report =
        prepareReport(rules, prompter(), c, m_print.mber14, m_item ? m_item->ber27 : 0, basis(),
                      m_workspace.clock().today(), m_item ? &*m_item : nullptr);
    if (!report)
        return;
    m_item = report->item; // stored now
    // The period must be in the table before the form is exported from it; if it cannot be stored,
    // nothing is exported.
    if (m_store.save && !m_store.save(c, {}))
        return;
    try {
        // The form code is derived again from the start of the period, which may call for another
        // one than the code on the button.
        exportReport(m_workspace.company(), m_workspace.clock(), prompter(), m_workspace.exportDesk(),
                     simplifiedFormCode(shippedCode, c.alk43), c, *report);
    } catch (const Error& error) {
        // Told, and the question follows all the same: the user may have sent the form by other means.
        prompter().warn(error.message());
    }
    // The default is No, so the report is marked as sent only on a deliberate answer.
    if (prompter().confirm(reportConfirmation(*report), Answer::No)) {
        try {
            confirmReport(m_workspace.db(), c, *report);
        } catch (const Error& error) {
            prompter().warn(error.message());
        }
        // The caller's rows are read again after the confirmation, so the form behind the dialog
        // shows what was recorded.
        if (m_store.reread)
            m_store.reread();
    }
    // The reported item stays current, with its mark; a cancelled one is gone.
    if (!m_workspace.db().reload(*m_item) || m_item->deleted)
        m_item.reset();
    // Comes last, so the days are counted after the confirmation and any cancellation have taken
    // effect.
    rebuildDays();
}

} // namespace zan::master
