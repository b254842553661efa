/*
 * Runs the lists and exports for four kinds of transfer data: employees, contracts, insurances and
 * registrations. Changing the kind clears the title filter and the payee and proposes a new
 * target; run() then takes the road of that kind. The bank roads turn payments into items, let the
 * user strike some in a review, check the rest and write the file. The pension fund road adjusts
 * its own rows before it totals, prints or writes them. Review answers are matched by row index,
 * so rows must keep their order until the answer has been read.
 */
#include "forms/transfers/transfers_form.h"

#include "core/code_page.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "kit/button.h"
#include "kit/character_printing.h"
#include "kit/choice_inputs.h"
#include "kit/pickers.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "kit/review_window.h"
#include "kit/table_rows.h"
#include "kit/text_viewer.h"
#include "payroll/company/installation.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/fund_return.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/titles.h"
#include "payroll/transfers/fee_list.h"
#include "payroll/transfers/pension_fund.h"
#include "payroll/transfers/registration.h"
#include "payroll/transfers/transfer_order.h"
#include "report/character_printer.h"
#include "report/layout_folder.h"
#include "rows/zanalk.h"
#include "store/database.h"

#include <QDir>
#include <QFileInfo>

namespace zan::transfers {
namespace {

const QString nothingToList = "A megadott feltétellel nincsenek listázható adatok !";
const QString notYet = "Még nem algoritmizált exportálási igény";

/// Items of the review as rows, with the columns that each bank's review shows.
DataTable reviewTable(const std::vector<TransferItem>& items)
{
    // The values pushed below follow the order of these fields, and the review columns refer to
    // them by name, so a new field needs a value in the same place of each row.
    DataTable table{{
        {"tkdat", FieldType::Date, 8},
        {"kedvnev", FieldType::Text, 35},
        {"kozl3", FieldType::Text, 35},
        {"kozl1", FieldType::Text, 24},
        {"pfjsz", FieldType::Text, 24},
        {"osszeg", FieldType::Number, 11},
    }};
    // Every item gets a row, in the same order, because reviewAndWrite() copies the answers back
    // to items[i] from row i. An item without a first remark shows its reference in that column
    // instead.
    for (const TransferItem& item : items)
        table.rows.push_back({item.bank.valueDate, item.bank.beneficiary, item.bank.remark3,
                              item.bank.remark1.isEmpty() ? item.bank.reference : item.bank.remark1,
                              accountWithoutDashes(item.bank.account), item.bank.amount});
    return table;
}

} // namespace

// The folder and target are set before the controls are built on them. The closing kindChanged()
// call needs the file list and the print button, so it has to come after both exist.
TransfersForm::TransfersForm(Workspace& workspace)
    : Window(workspace.windowContext(), "zanatut", "Havi listák, adatexport az állományi dolgozók átutalásairól"),
      m_workspace(workspace),
      m_month(workspace.ho())
{
    m_fund = fundKinds(Rulebook(workspace.company()).dictionaries());
    m_employeesSupplement = std::max(m_fund.employeesSupplement, 1);
    m_folder = workspace.installation().folder();
    m_target = QDir(m_folder).filePath("atutexp.txt");

    auto [choices, output] = body().split(3, 2);
    // The month is bound to this form's own m_month, which all roads read when they run.
    choices.row(subjectMonthSpinner(*this, m_workspace, m_month).onChange([this] { refresh(); }));
    addFilters(choices.group("Szűrőfeltételek:"));
    addOutput(output.grow());
    m_print = &button("print", "Nyomtatás", [this] { run(false); }).icon("document-print");
    body().buttons(
        *m_print,
        button("export", "Adatexport", [this] { run(true); }).icon("document-export").tip("Adatexport indítása"),
        button("exit", "Kilépés", [this] { dismiss(); }).icon("application-exit").tip("Kilépés"));
    setPreferredSize(980, 560);
    kindChanged();
}

void TransfersForm::addFilters(Panel& panel)
{
    // Switching the filter on applies the payee that is already chosen, because its title and
    // identifier may differ from what the form holds. The tip is renewed either way, as this box
    // decides whether the form is in fund mode.
    panel.row(igenem(variable("chkLev19", m_byPayee))
                  .captions("Szűrve", "Mindenki")
                  .label("Átutalási cím szerint:")
                  .onChange([this] {
                      if (m_byPayee)
                          payeeChosen();
                      m_print->tip(printTip());
                  }));
    panel.row(combo(variable("cboLev19", m_payee), [this] { return payeeLines(); })
                  .wide()
                  .enabledIf([this] { return m_byPayee; })
                  .onChange([this] { payeeChosen(); }));
    // For registrations from 2007 on the same box has another meaning, hence the changing caption:
    // registration() passes it on as startsAndEnds and not as a deduction title.
    panel.row(igenem(variable("chkLev11", m_byTitle))
                  .captions("Szűrve", "Mindenki")
                  .label([this] {
                      return m_kind == Registration && m_workspace.company().ev() >= 2007 ? "Jogviszony kezdete/vége:"
                                                                                          : "Levonási jogcím szerint:";
                  })
                  .onChange([this] {
                      // Switching the title filter on selects the third identifier, the tax
                      // number, and switching it off returns to 0, where none of the three options
                      // is chosen.
                      m_identifier = m_byTitle ? 3 : 0;
                      m_print->tip(printTip());
                  }));
    panel.row(combo(variable("cboLev11", m_title), [this] { return deductionLines(); }).wide());
    panel.row(options(variable("optLev11", m_identifier),
                      {"Személyi azonosítóval", "TB-azonosító jellel", "Adóazonosító számmal"})
                  .label("Lista:")
                  .visibleIf([this] { return !isFundMode(); }));
    m_identifier = 0; // none until the title box or a payee sets one
    Panel& fund = panel.section();
    fund.row(combo(variable("cboLev11k", m_employeesSupplement), [this] { return deductionLines(); })
                 .label("Dolgozói kiegészítés:")
                 .visibleIf([this] { return isFundMode(); }));
    fund.row(combo(variable("cboLev11m", m_employersSupplement), [this] { return deductionLines(); })
                 .label("Munkáltatói kiegészítés:")
                 .visibleIf([this] { return isFundMode(); }));
    // These values count from 1, while fundRoad() subtracts 1 to get a ReturnType, so the order of
    // the lines has to follow that enum. Hiding the box does not reset its value.
    fund.row(combo(variable("cboBevtip", m_returnType),
                   Options{{1, "Tárgyhavi"}, {2, "Pótbevallás"}, {3, "Helyesbítés"}, {4, "Önellenőrzés"}})
                 .label("Bevallás típusa:")
                 .visibleIf([this] { return isFundReturnMode(); }),
             igenem(variable("chkNemtho", m_otherMonths)).label("Tárgyhótól eltérő adatok:").visibleIf([this] {
                 return isFundReturnMode();
             }));
    // The box has three states: yes includes the mid-month payments, no leaves them out, and null
    // lists nothing but them. employeeChoice() makes the translation.
    panel.row(igenem(variable("chkHóközi", m_midMonth))
                  .captions("Is", "Nélkül")
                  .withNull("Csak")
                  .label("Hóközi számfejtésűek:"));
    panel.row(combo(variable("cboJogcim", m_contractTitle), [this] { return titleLines(); })
                  .label("Szűrő:")
                  .wide()
                  .enabledIf([this] { return m_kind == Contracts; }));
}

void TransfersForm::addOutput(Panel& panel)
{
    panel.row(igenem(variable("chkPage", m_perPage)).label("Személyenként külön lapra:"));
    panel.row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép"));
    // The caption is kept in a member because it is more than a label: returnCode() reads the code
    // of the return from its first word.
    m_kindFour = kindFourCaption(false);
    // An employer for whom the cooperative return is on offer starts on the registration kind with
    // that return already selected. This has to happen before the options are built from m_kind
    // and m_kindFour.
    if (offersCooperativeReturn()) {
        m_kindFour = kindFourCaption(true);
        m_kind = Registration;
    }
    m_kinds = &options(variable("optKik", m_kind),
                       {"Főállásúak havi bére", "Megbízások, eseti kifizetések ", "Dimenzió biztosítások", m_kindFour},
                       Qt::Vertical);
    // A single change of the option sets up the new kind, while a double click swaps between the
    // two returns of the fourth kind.
    m_kinds->onChange([this] { kindChanged(); }).onDoubleClick([this] { swapReturn(); });
    panel.row(*m_kinds);
    showKindFourTip();
    m_files = &make<ValueRows<QString>>();
    panel.fill(
        racs("lstHova", *m_files)
            .columns(field(m_files->column("fajl", [](const QString& name) { return name; })).label("Export:").wide())
            .readOnly()
            .onRowChange([this] { fileClicked(); })
            .lines(6));
    panel.row(textField(variable("txtHova", m_target)).wide());
}

// Offers just the payees that are in use for the current kind. The codes are gathered from the
// rows that refer to them, and the payee table is then filtered by that set, so a code without a
// payee record is not listed, nor is a blank one.
Options TransfersForm::payeeLines() const
{
    const Database& db = m_workspace.db();
    QSet<QString> codes;
    if (m_kind == Contracts) {
        for (const Value& code : db.from<Zanalk>().distinctValues(&Zanalk::alk26))
            codes << code.text();
    } else {
        // Employees can refer to a payee from two places, the deduction rows and their own rows,
        // so both are gathered. The set drops the duplicates.
        for (const Value& code : db.from<Zanlevon>().distinctValues(&Zanlevon::lev19))
            codes << code.text();
        for (const Value& code : db.from<Zanalk>().distinctValues(&Zanalk::alk27))
            codes << code.text();
    }
    Options lines;
    for (const Zanatut& payee : db.from<Zanatut>().orderBy(&Zanatut::atu11).all())
        if (codes.contains(payee.atu11) && !isBlank(payee.atu11))
            lines.push_back({payee.atu11, payee.atu11 + u' ' + trim(payee.atu12)});
    // The visible text starts with the code, so the list is ordered by code first, under Hungarian
    // collation and not by plain character values.
    std::ranges::sort(lines, [](const Option& a, const Option& b) { return compareHungarian(a.text, b.text) < 0; });
    return lines;
}

Options TransfersForm::deductionLines() const
{
    const Rulebook rules(m_workspace.company());
    Options lines;
    for (const Zankodszo& item : rules.dictionaries().items("LEV11"))
        lines.push_back({item.kod2, trim(item.kod3)});
    // Makes sure that value 1 can be chosen, since the form uses it for none. If the dictionary
    // starts at 2, an empty line with value 1 goes in front; if it starts at 1, the list stays as
    // it is. This relies on the items arriving with the lowest number first.
    if (lines.empty() || lines.front().value.number() != 1)
        lines.insert(lines.begin(), {1, QString()});
    return lines;
}

Options TransfersForm::titleLines() const
{
    Options lines;
    const Titles titles(m_workspace.db());
    for (const Berjogcm& title : titles.all())
        lines.push_back({title.jog10, trim(title.jog11)});
    return lines;
}

// From 2007 the caption has to begin with the code of the return followed by a space. For the
// digits 09 the first word is 09T1041, or 09T1044D for a cooperative, and returnCode() cuts it out
// from there.
QString TransfersForm::kindFourCaption(bool cooperative) const
{
    const int ev = m_workspace.company().ev();
    if (ev < 2007)
        return "Bejelentő lap OEP-nek";
    return yearDigits() + (cooperative ? "T1044D ABEV-export" : "T1041 ABEV-export");
}

// Gives the two digits of the form's year. A payroll year before last year uses the current year's
// form: if today is in 2010, 2008 gives 10, while 2009 gives 09 and 2010 gives 10.
QString TransfersForm::yearDigits() const
{
    const int ev = m_workspace.company().ev();
    const int thisYear = m_workspace.clock().today().year();
    return zeroPadded((ev < thisYear - 1 ? thisYear : ev) % 100, 2);
}

// Takes the text before the first space, so 09T1041 ABEV-export gives 09T1041. Before 2007 the
// caption has no code and the result is just its first word.
QString TransfersForm::returnCode() const
{
    return m_kindFour.section(u' ', 0, 0);
}

// The callers take an empty result to mean that this return has no field definition and cannot be
// offered. The scope is built anew on each call, so it follows the month chosen at that moment.
QString TransfersForm::definitionOf(const QString& code) const
{
    const CompanyScope scope(m_workspace.company(), m_workspace.clock(), m_month);
    const returns::Exporting exporting{m_workspace.company(), scope, prompter(), exportDesk()};
    return returns::definitionFile(exporting, "reports\\" + code + "_mezodef");
}

// Three conditions must hold: a year from 2007 on, an employer marked with diakszov, and a field
// definition for the return. The definition is looked up last, after the two cheap tests.
bool TransfersForm::offersCooperativeReturn() const
{
    return m_workspace.company().ev() >= 2007 && m_workspace.company().employer().diakszov
           && !definitionOf(yearDigits() + "T1044D").isEmpty();
}

// Does nothing unless the fourth kind is selected, the year is 2007 or later and the definition of
// the other return exists. Unlike the initial offer, it does not ask whether the employer is a
// cooperative.
void TransfersForm::swapReturn()
{
    if (m_kind != Registration || m_workspace.company().ev() < 2007 || definitionOf(yearDigits() + "T1044D").isEmpty())
        return;
    // Toggles on the code now shown: if it ends with T1044D the plain caption comes next,
    // otherwise the cooperative one. The option's text and the tip are then brought in line with
    // it.
    m_kindFour = kindFourCaption(!returnCode().endsWith("T1044D"));
    m_kinds->optionCaption(Registration, m_kindFour);
    showKindFourTip();
}

void TransfersForm::showKindFourTip()
{
    if (m_workspace.company().ev() < 2007 || definitionOf(yearDigits() + "T1044D").isEmpty())
        return;
    // The tip names the return that a double click would lead to, so it is always the opposite of
    // the current one.
    const QString other = returnCode().endsWith("T1044D") ? "T1041-re" : "T1044D-re";
    m_kinds->optionTips({{}, {}, {}, "Dupla klikk: váltás " + yearDigits() + other});
}

// Supplies the export code with the user interface it needs: asking for a file name, showing the
// result and starting a program. The showFile callback holds this form's pointer, so the desk must
// not outlive the form.
returns::ExportDesk TransfersForm::exportDesk() const
{
    returns::ExportDesk desk;
    desk.askFile = [](const returns::SaveQuestion& question) {
        return pickSaveFile(question.caption, question.folder + "/" + question.defaultName, "*.imp");
    };
    desk.showFile = [this](const QString& path, CodePage codePage) {
        m_workspace.present("imp", std::make_unique<TextViewer>(context(), path, decode(readFile(path), codePage)));
    };
    desk.start = returns::startDetached;
    return desk;
}

// The fund lists need all of this together: the employees kind, a fund membership title in the
// dictionaries, that same title chosen, and the payee filter on with a payee. Without the test for
// 0, a dictionary that lacks the membership title could match an unset title.
bool TransfersForm::isFundMode() const
{
    return m_kind == Employees && m_fund.membership != 0 && m_title == m_fund.membership && m_byPayee
           && !m_payee.isEmpty();
}

// The title box decides between the two fund outputs: on gives the return to the fund, off gives
// the summary list with its transfer order.
bool TransfersForm::isFundReturnMode() const
{
    return isFundMode() && m_byTitle;
}

QString TransfersForm::printTip() const
{
    switch (m_kind) {
    case Employees:
        // The return is tested first because return mode implies fund mode; in the other order its
        // tip would never appear.
        return isFundReturnMode() ? "Magánnyugdíjpénztári bevallás"
               : isFundMode()     ? "Magánnyugdíjpénztári összesítő lista"
                                  : "Főállásúak átutalás összesítő listája";
    case Contracts: return "Megbízások átutalás összesítő listája";
    case Insurances: return "Dimenzió biztosítások összesítő listája";
    default: return "OEP bejelentő lap a biztosítottakról";
    }
}

// Takes over the title and the listed identifier that belong to the payee. A code without a record
// changes neither, and a payee without an identifier of its own leaves the earlier choice in
// place.
void TransfersForm::payeeChosen()
{
    if (const auto payee = m_workspace.db().from<Zanatut>().where(&Zanatut::atu11, m_payee).first()) {
        m_title = std::max(payee->atu17, 1);
        if (const auto identifier = identifierOfPayee(m_workspace.db(), *payee))
            m_identifier = static_cast<int>(*identifier);
    }
    // Can be asked only after the title has been taken from the payee, since fund mode depends on
    // it. The supplement then returns to its default, so a choice made for another payee does not
    // linger.
    if (isFundMode())
        m_employeesSupplement = std::max(m_fund.employeesSupplement, 1);
    m_print->tip(printTip());
}

// Proposes a folder and file name for the chosen kind and clears the choices that do not carry
// over. A kind without a folder in the employer's record keeps the folder shown last.
void TransfersForm::kindChanged()
{
    // Cleared before the branches because the registration kind may switch it on again.
    m_byTitle = false;
    const Alkalmazo& employer = m_workspace.company().employer();
    QString folder = m_folder;
    QString name = QFileInfo(m_target).fileName();
    if (m_kind == Employees) {
        if (!isBlank(employer.mnyp_dir))
            folder = trim(employer.mnyp_dir);
        // The name comes from five digits of the tax number, starting at the fourth once the
        // dashes are gone: 12345678-1-42 gives F45678. In fund mode fundRoad() treats the
        // resulting path as a folder and not as a file.
        name = "F" + QString(employer.ado).remove(u'-').mid(3, 5);
    } else if (m_kind == Contracts) {
        name = "zanatut.txt";
    } else if (m_kind == Insurances) {
        name = "dijfiz" + monthText(m_month) + ".txt";
        m_identifier = 3;
    } else if (m_kind == Registration) {
        const int ev = m_workspace.company().ev();
        if (ev < 2007) {
            // The question marks are placeholders in a name that is only shown as a pattern; the
            // path actually written comes from writeJ08(). The last digit of the year follows the
            // dot, so 2006 gives 6.
            name = "J??" + employer.oep_megye.left(2) + "T" + digitsOf(employer.ado) + "???." + QString::number(ev % 10)
                   + "??";
            if (!isBlank(employer.oep_dir))
                folder = trim(employer.oep_dir);
        } else {
            // For 2007 this gives 07T1041.IMP. The title box is switched on along with it, so the
            // list starts out limited to starts and ends.
            name = zeroPadded(ev % 100, 2) + "T1041.IMP";
            m_byTitle = true;
        }
        // Applies to registrations of any year and overrides the folder set above. An import
        // subfolder is preferred when there is one.
        if (!isBlank(employer.abev_dir)) {
            const QDir abev(trim(employer.abev_dir));
            folder = abev.exists("import") ? abev.filePath("import") : abev.path();
        }
    }
    // This call stores the folder in m_folder, which the next line uses, so the two cannot change
    // places.
    showFolder(folder, "*.txt");
    m_target = QDir(m_folder).filePath(name);
    // Contracts and employees draw their payees from different rows, so a code chosen under one
    // kind may not exist under the other.
    m_payee.clear();
    m_print->tip(printTip());
}

// Refills the file list from the disk and makes the folder the current one. Only plain files that
// match the pattern are listed, by name, and no row is left selected.
void TransfersForm::showFolder(const QString& folder, const QString& pattern)
{
    m_folder = folder;
    const QStringList names = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    m_files->setValues({names.begin(), names.end()});
    m_files->deselect();
}

void TransfersForm::fileClicked()
{
    m_target = QDir(m_folder).filePath(QFileInfo(m_target).fileName());
    refresh();
}

// Collects the form's fields into one value, so that the selection code does not depend on the
// window. The payee is cut to four characters and is empty while its filter is off, whatever the
// hidden choice holds.
EmployeeChoice TransfersForm::employeeChoice() const
{
    EmployeeChoice choice{.month = m_month,
                          .byPayee = m_byPayee,
                          .payee = m_byPayee ? m_payee.left(4) : QString(),
                          .byTitle = m_byTitle,
                          .title = m_title,
                          .employeesSupplement = m_employeesSupplement,
                          .employersSupplement = m_employersSupplement,
                          .fund = m_fund};
    // Null has to be tested before the logical value, because it is the third state, the one that
    // asks for mid-month payments alone.
    choice.midMonth = m_midMonth.isNull()    ? MidMonth::Only
                      : m_midMonth.logical() ? MidMonth::Included
                                             : MidMonth::Excluded;
    // Translates the list's none, which is 1, into 0 for the fund rules: a choice of 1 becomes 0,
    // while 7 stays 7.
    choice.fund.employeesSupplement = m_employeesSupplement > 1 ? m_employeesSupplement : 0;
    choice.fund.employersSupplement = m_employersSupplement > 1 ? m_employersSupplement : 0;
    return choice;
}

// Both buttons end here and differ only in the flag. The rulebook is a local object lent to the
// road by reference, so nothing that outlives the run may hold on to it.
void TransfersForm::run(bool exporting)
{
    const Rulebook rules(m_workspace.company());
    if (m_kind == Employees)
        employeesRoad(rules, exporting);
    else if (m_kind == Contracts)
        contractsRoad(rules, exporting);
    else if (m_kind == Insurances)
        feeList(rules, exporting);
    else
        registration(rules, exporting);
}

// Works in a fixed order: settle refusals and the folder, adjust the rows by review, then branch
// into summary, printed return or export. Everything that follows the adjustment uses the same
// rows, so the list, the totals and the file agree.
void TransfersForm::fundRoad(const Rulebook& rules, const EmployeeChoice& choice, const EmployeeSelection& selection,
                             bool exporting)
{
    const auto fund = rules.db().from<Zanatut>().where(&Zanatut::atu11, choice.payee).first();
    if (!fund)
        return;
    // The combo box counts from 1 and the enum from 0, so the first line, the return of the month,
    // becomes value 0.
    const FundChoice chosen{choice, static_cast<ReturnType>(m_returnType - 1), selection.ownerTaxId};
    std::vector<FundRow> rows = fundRows(rules, chosen, selection);
    std::optional<DataTable> corrections;
    // An account of the employer's own that the return cannot name refuses it before any question or window; the
    // fund's summary list, which the export button also prints without the title box, names none.
    if (exporting && m_byTitle) {
        if (const Verdict refused = employersAccountRefusal(rules)) {
            prompter().warn(refused->text);
            return;
        }
    }
    // The target folder is settled before any window asks the user for work.
    const QString folder = trim(m_target);
    // The folder is tested again after the question, which covers both a user who said no and a
    // folder that could not be created.
    if (exporting && !QFileInfo(folder).isDir()) {
        if (prompter().confirm(QDir::toNativeSeparators(folder) + " mappa még nem létezik, létrehozzuk?"))
            makeFolder(folder);
        if (!QFileInfo(folder).isDir()) {
            prompter().notice(QDir::toNativeSeparators(folder) + " mappa nem létezik, export nem képezhető!");
            return;
        }
    }
    // The other-months box outranks the return type: with it on, no correction or supplementary
    // review opens. It counts only from 2006; for earlier years the type alone decides.
    if (m_otherMonths && rules.ev() >= 2006) {
        // The extra rows are derived from the present ones and must be ready before the next line
        // moves those away.
        std::vector<FundRow> additional = fillOtherMonths(rules, otherMonthRows(rules, chosen, rows));
        rows = withOtherMonths(std::move(rows), additional);
    } else if (chosen.type == ReturnType::Correction || chosen.type == ReturnType::SelfRevision) {
        // Only this branch fills corrections, and its presence later selects the correction
        // layouts.
        corrections = correctFundRows(rules, rows);
    } else if (chosen.type == ReturnType::Supplementary) {
        strikeFundRows(rows);
        // Sorting has to wait until the strikes are applied, since they are matched by row index.
        // The stable sort keeps several rows with the same zan137 in their earlier order.
        std::ranges::stable_sort(rows, {}, &FundRow::zan137);
    }
    // Without the title box the adjusted rows feed the fund summary and its transfer order; the hidden return
    // type and other-months box keep their values for this.
    if (!m_byTitle) {
        fundSummary(rules, rows, *fund);
        return;
    }
    // Taken only now, because the branches above may have added, struck or changed rows.
    const FundTotals totals = fundTotals(rows, choice.fund, FundTotalsFor::Return);
    if (!exporting) {
        // Every sheet of the return carries the same totals, so they are attached in one place.
        // The closure refers to local variables and is used only inside this block.
        const auto withTotals = [&](ReportData data) {
            data.set("össztag", totals.members).set("összalap", totals.bases).set("összdij", totals.fees);
            data.set("összkieg", totals.employeesSupplements).set("összmkieg", totals.employersSupplements);
            data.set("mkmérték", rules.parameters(m_month).par_nyug4).set("bevtip", returnLetter(chosen.type));
            data.set("pénztárkód", choice.payee).set("gnMnp", choice.fund.membership);
            return data;
        };
        // Moving the table out does not empty the optional itself, so the test of corrections for
        // the next layout still gives the right answer.
        if (corrections)
            print(layoutOfYear(rules, "magnyug1beth"), withTotals(ReportData("magnyugh", std::move(*corrections))));
        else
            print(layoutOfYear(rules, "magnyug1bet"), withTotals(ReportData("magnyug", fundTable(rules, rows, false))));
        // The sheet with the totals is left out when no member is counted, although the sheet of
        // the owner may still follow.
        if (totals.members > 0)
            print(layoutOfYear(rules, corrections ? "magnyug1oszh" : "magnyug1osz"),
                  withTotals(ReportData("zanatut", rules.db().from<Zanatut>().whereRecno(fund->recno).toDataTable())));
        if (const auto owner = ownerPeriod(rules, chosen, selection, rows, *fund))
            print(layoutOfYear(rules, owner->yearly ? "magnyug3osz" : "magnyug2osz"),
                  withTotals(ReportData("magnyug", ownerTable(*owner))));
        return;
    }
    auto records = turnoverRecords(rules, rows, choice.fund, m_month);
    // The owner's record joins before the test for an empty return, so a return that holds nobody
    // but the owner is still written.
    if (const auto owner = ownerPeriod(rules, chosen, selection, rows, *fund))
        records.push_back(ownerRecord(rules, *owner, m_month));
    // A return of nobody would still be listed in the control file, as if the fund had been told something.
    if (records.empty()) {
        prompter().warn(nothingToList);
        return;
    }
    prompter().notice("Adatexport ...");
    const auto written =
        writeFundReturn(rules, *fund, chosen, records, folder, m_workspace.clock().today(), prompter());
    // A refusal without text ends the export quietly, with no message to the user.
    if (const auto* refusal = std::get_if<Refusal>(&written)) {
        if (!refusal->text.isEmpty())
            prompter().warn(refusal->text);
        return;
    }
    prompter().notice("Adatexport kész!");
}

// Lets the user complete rows that belong to other months. Dates, base and fee start empty or
// zero, are typed or computed in the review and are then copied back by index, so the review must
// return the rows in the order it got them.
std::vector<FundRow> TransfersForm::fillOtherMonths(const Rulebook& rules, std::vector<FundRow> rows)
{
    DataTable table{{{"zan12", FieldType::Text, 40},
                     {"zan11", FieldType::Text, 11},
                     {"zan137", FieldType::Text, 9},
                     {"jogcim", FieldType::Text, 40},
                     {"zan43", FieldType::Date, 8},
                     {"zan44", FieldType::Date, 8},
                     {"blt25", FieldType::Number, 8},
                     {"lev16", FieldType::Number, 6, 2},
                     {"tagdij", FieldType::Number, 6}}};
    for (const FundRow& row : rows)
        table.rows.push_back({row.zan12, row.zan11, row.zan137, rules.dictionaries().szoertek(row.lev11, "LEV11"),
                              Date(), Date(), Number(), row.lev16, Number()});
    // An end date must be later than the start. With a start on 1 May, an end on 1 May is refused
    // and 2 May is accepted, while an empty end is allowed and means no check.
    const auto interval = [](const Value& end, const ReviewRow& row) -> Verdict {
        if (!end.date().isEmpty() && end.date() <= row.get("zan43").date())
            return Refusal{"Érvénytelen dátum vagy hibás intervallum"};
        return {};
    };
    // The typed base is tried with the row's percentage, and a refusal from the fee calculation is
    // shown as it is.
    const auto base = [](const Value& typed, const ReviewRow& row) -> Verdict {
        const FundFee computed = tagdijalap(typed.number(), row.get("lev16").number());
        if (const auto* refused = std::get_if<Refusal>(&computed))
            return *refused;
        return {};
    };
    // Runs the same calculation again to store its amount. If it refuses, the fee already in the
    // row stays unchanged.
    const auto fee = [](ReviewRow& row) {
        const FundFee computed = tagdijalap(row.get("blt25").number(), row.get("lev16").number());
        if (const auto* amount = std::get_if<Number>(&computed))
            row.set("tagdij", *amount);
    };
    // Accepts whatever is typed; the start date is compared with the end only when the end is
    // checked.
    const auto any = [](const Value&, const ReviewRow&) -> Verdict { return {}; };
    const Reviewed filled =
        review(context(), "nemtho", "Nem tárgyhavi adatok kitöltése   Lapozás: PgUp - PgDn    Vége: Ctrl+End",
               std::move(table),
               {{"zan12", "Biztosított neve"},
                {"zan11", "Személyi azonosító", "9-999999-9999"},
                {"zan137", "TAJ"},
                {"jogcim", "Biztosítás jogcíme"},
                {"zan43", "Biztosítás kezdete", {}, any},
                {"zan44", "Biztosítás vége", {}, interval},
                {"blt25", "Járulék alap", "99,999,999", base, fee},
                {"tagdij", "Tagdíj", "9,999,999"}},
               false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].zan43 = filled.table.at(i, "zan43").date();
        rows[i].zan44 = filled.table.at(i, "zan44").date();
        rows[i].blt25 = filled.table.at(i, "blt25").number();
        rows[i].tagdij = filled.table.at(i, "tagdij").number();
    }
    return rows;
}

// Shows the original data beside the values to correct and returns the rows for the correction
// list. The strikes are written to the caller's rows as well, so both results describe the same
// persons.
DataTable TransfersForm::correctFundRows(const Rulebook& rules, std::vector<FundRow>& rows)
{
    // Builds the check of a percentage column. The employer's and the employee's supplement differ
    // only in the function that is passed in, which gets the original base and the typed
    // percentage.
    const auto rate = [](const std::function<FundFee(const Number&, const Number&)>& supplement) {
        return [supplement](const Value& typed, const ReviewRow& row) -> Verdict {
            const FundFee computed = supplement(row.get("ejaralap").number(), typed.number());
            if (const auto* refused = std::get_if<Refusal>(&computed))
                return *refused;
            return {};
        };
    };
    // Builds the step that puts the new amount next to a changed percentage. The returned closure
    // copies its captures, because it is called during the review, after this function has
    // returned.
    const auto recompute = [](const char* amount, const char* percent,
                              const std::function<FundFee(const Number&, const Number&)>& supplement) {
        return [=](ReviewRow& row) {
            const FundFee computed = supplement(row.get("ejaralap").number(), row.get(percent).number());
            if (const auto* value = std::get_if<Number>(&computed))
                row.set(amount, *value);
        };
    };
    const auto any = [](const Value&, const ReviewRow&) -> Verdict { return {}; };
    const Reviewed reviewed =
        review(context(), "magnyugh",
               "Helyesbítés készítéséhez töröld a nem listázandókat a neve előtti törlőjelre kattintással",
               correctionTable(rules, rows, m_fund, m_workspace.clock().today()),
               {{"zan12", "Biztosított neve"},
                {"zan11", "Személyi azonosító", "9-999999-9999"},
                {"zan137", "TAJ"},
                {"jforgkod", "Javítandó forgalom kód", {}, any},
                {"jper43", "Javítandó jogviszony kezdet", {}, any},
                {"jper44", "Javítandó jogviszony vége", {}, any},
                {"jviszkod", "Javítandó jogviszony kód", {}, any},
                {"ejaralap", "Eredeti járulék alap", "99,999,999", any},
                {"enyugdij", "Eredeti tagdíj", "9,999,999", any},
                {"emkmertek", "Munkáltatói kiegészítés javítandó %", "99.99", rate(tagdijmkieg),
                 recompute("emkiegdij", "emkmertek", tagdijmkieg)},
                {"emkiegdij", "Eredeti munkáltatói kiegészítés", "9,999,999", any},
                {"emvmertek", "Munkavállalói kiegészítés javítandó %", "99.99", rate(tagdijvkieg),
                 recompute("ekiegdij", "emvmertek", tagdijvkieg)},
                {"ekiegdij", "Eredeti munkavállalói kiegészítés", "9,999,999", any},
                {"potalap", "Önellenőrzési pótlék alapja", "9,999,999", any},
                {"potmertek", "Önellenőrzési pótlék mértéke %", "99.99", any},
                {"elldatum", "Önellenőrzés dátuma", {}, any}});
    // The copy keeps the fields, so that the list has the same columns even if no row is left.
    DataTable kept = reviewed.table;
    kept.rows.clear();
    // A struck row leaves the files and their totals as well as the list.
    strike(rows, reviewed.struck);
    // Row i of the review still belongs to rows[i] here, which is why the sort comes after this
    // loop. Rows marked as the owner's are left out of the list but stay in rows.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].struck && !rows[i].owner)
            kept.rows.push_back(reviewed.table.rows[i]);
    // The table knows its columns by position only, so the index is looked up once and used for
    // both sides of the comparison.
    const int taj = kept.indexOf("zan137");
    std::ranges::stable_sort(kept.rows, [taj](const auto& a, const auto& b) { return a[taj].text() < b[taj].text(); });
    return kept;
}

// Offers the rows for striking without any column check of its own. The answer is applied to the
// caller's rows by index and nothing else is copied back.
void TransfersForm::strikeFundRows(std::vector<FundRow>& rows)
{
    DataTable table{{{"zan12", FieldType::Text, 40},
                     {"zan11", FieldType::Text, 11},
                     {"zan137", FieldType::Text, 9},
                     {"zan43", FieldType::Date, 8},
                     {"zan44", FieldType::Date, 8},
                     {"blt25", FieldType::Number, 11},
                     {"blt18", FieldType::Number, 11},
                     {"tagdij", FieldType::Number, 11}}};
    for (const FundRow& row : rows)
        table.rows.push_back(
            {row.zan12, row.zan11, row.zan137, row.zan43, row.zan44, row.blt25, row.blt18, row.tagdij});
    const Reviewed reviewed = review(
        context(), "magnyug",
        "Pótbevallás készítéséhez töröld a nem listázandókat a neve előtti törlőjelre kattintással", std::move(table),
        {{"zan12", "Biztosított neve"},
         {"zan11", "Személyi azonosító", "9-999999-9999"},
         {"zan137", "TAJ"},
         {"zan43", "Biztosítás kezdete"},
         {"zan44", "Biztosítás vége"},
         {"blt25", "Járulék alap", "99,999,999"},
         {"blt18", "Adóalap", "99,999,999"},
         {"tagdij", "Tagdíj", "99,999,999"}});
    strike(rows, reviewed.struck);
}

// Prints the summary list first and then, if there is a supplement and the user agrees, the
// transfer order on a character printer. Each later step can end the method without affecting the
// list already printed.
void TransfersForm::fundSummary(const Rulebook& rules, const std::vector<FundRow>& rows, const Zanatut& fund)
{
    const FundTotals totals = fundTotals(rows, m_fund, FundTotalsFor::Summary);
    ReportData data("magnyug", fundTable(rules, rows, true));
    data.set("mindosszes", totals.fees).set("mindkieg", totals.employeesSupplements);
    data.set("mindmkieg", totals.employersSupplements).set("atu12", fund.atu12).set("gnMnp", m_fund.membership);
    print("magnyug", std::move(data));
    // The order is offered for supplements only. With both at zero the test stops here and the
    // question is not asked.
    if (totals.employeesSupplements + totals.employersSupplements <= 0
        || !prompter().confirm("Mehet az átutalási megbízás nyomtatása ?"))
        return;
    // A negative amount cannot be put on an order, so the payee is reported as passed over, with
    // the rounded amount. Exactly zero is not caught here.
    if (totals.payable() < 0) {
        posting::tellPassedOver(prompter(),
                                {trim(fund.atu12) + ": az átutalandó összeg " + round(totals.payable()).toString(0)});
        return;
    }
    CharacterPrinting printing(context(), m_workspace.printing(), rules.parameters(m_month).par_prc);
    // No printer chosen means that the user backed out, and nothing is sent.
    const std::optional<CharacterPrinter> chosen = printing.printpar().printer;
    if (!chosen)
        return;
    prompter().notice("Nyomtatás folyamatban...");
    // The order's names go out as they are held, in code page 1250.
    CharacterPrinter printer = *chosen;
    printer.prc = CodePage::Cp1250;
    const Alkalmazo& employer = rules.employer();
    const TransferOrder order{fund.atu12,
                              totals.payable(),
                              fund.atu15,
                              static_cast<OrderRemark>(fundRemarkKind(rules.db(), fund)),
                              rules.dictionaries().szoertek(m_title, "LEV11"),
                              monthText(m_month),
                              monthText(m_month)};
    const OrderingParty party{employer.bank1, employer.bank2, employer.fnev, employer.hely,
                              employer.ado,   employer.tb,    rules.ev()};
    // Printer faults become a warning, because the summary is already out and the window can go
    // on. Errors of any other kind are passed on to the caller.
    try {
        printing.send("Átutalási megbízás", atunyom(order, party, m_workspace.clock().today(), printer), printer);
    } catch (const Error& error) {
        if (error.kind() != ErrorKind::Printer && error.kind() != ErrorKind::PrinterDriver)
            throw;
        prompter().warn(error.message());
    }
}

// A layout may have a version for one year, marked by the year at the end: for 2008
// magnyug1bet2008 is used if it exists, otherwise magnyug1bet.
QString TransfersForm::layoutOfYear(const Rulebook& rules, const QString& layout) const
{
    const QString ofYear = layout + QString::number(rules.ev());
    return m_workspace.printing().layouts().exists(ofYear) ? ofYear : layout;
}

// Gathers the registration rows, lets the user strike some and hands the rest to the output of the
// year: the return export from 2007 on, a printed sheet or a file before that. The export flag
// matters only for the earlier years.
void TransfersForm::registration(const Rulebook& rules, bool exporting)
{
    // A copy, because the year digits may be changed further down without touching the caption.
    QString code = returnCode();
    RegistrationChoice choice{.month = m_month, .startsAndEnds = m_byTitle};
    // Both the employer's mark and a D in the code are needed. After a swap to T1044D for another
    // employer, the code is used but the day is not asked and the choice stays an ordinary one.
    if (rules.employer().diakszov && code.contains(u'D')) {
        choice.cooperative = true;
        choice.day = prompter().egyinput("Dátum szűrő:", m_workspace.clock().today()).date();
    }
    DataTable rows = bejelent(rules, choice);
    if (rows.rows.empty()) {
        prompter().warn(nothingToList);
        return;
    }
    // The headings are paired with the fields of registrationReview() by position, so both must
    // change together. The list holds 19 names, and a twentieth field would index past its end.
    static const QStringList headings = {"Családneve",   "Utóneve",        "Szem. azon.",    "Adóazonosító",
                                         "TAJ",          "Bizt.kezd.",     "Bizt.vége",      "FEOR",
                                         "új FEOR",      "Jogcím",         "Állampolgárság", "Szakképzettsége",
                                         "Szünet.kezd.", "Szünet.vége",    "Kódja",          "E.idő",
                                         "M.idő",        "M.idő változás", "Jelleg"};
    const DataTable shown = registrationReview(rows);
    std::vector<ReviewColumn> columns;
    for (std::size_t i = 0; i < shown.fields.size(); ++i)
        columns.push_back({shown.fields[i].name, headings[static_cast<int>(i)]});
    const Reviewed reviewed = review(
        context(), "bejelent",
        "Nyomtatvány kitöltéséhez töröld a nem listázandókat a neve előtti törlőjelre kattintással", shown, columns);
    // What is kept comes from the original rows and not from the reviewed table, which was made
    // for display. Both have one row per registration in the same order, so the index of a strike
    // fits either.
    DataTable kept = rows;
    kept.rows.clear();
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        if (!reviewed.struck[i])
            kept.rows.push_back(rows.rows[i]);
    if (kept.rows.empty())
        return;

    if (rules.ev() >= 2007) {
        // A return of another tax year may go into this year's form, offered while the return's own field
        // definition is there.
        const int thisYear = m_workspace.clock().today().year();
        // The definition of the return's own code is the one tested, before the digits change. On
        // a yes the first two characters are replaced: 07T1041 in 2009 becomes 09T1041.
        if (thisYear != rules.ev() && !definitionOf(code).isEmpty()
            && prompter().confirm("Az aktuális (" + QString::number(thisYear)
                                  + ".) évi nyomtatványba kéri a feladást?"))
            code = zeroPadded(thisYear % 100, 2) + code.mid(2);
        const CompanyScope scope(m_workspace.company(), m_workspace.clock(), m_month);
        const returns::RowList list("bejelent", kept);
        returns::abev_export({m_workspace.company(), scope, prompter(), exportDesk()}, "reports\\" + code + "_mezodef",
                             {&list});
        return;
    }
    if (!exporting) {
        print("bejelentoep", ReportData("bejelent", std::move(kept)));
        return;
    }
    writeRegistrationFile(rules, kept);
}

// Finds the folder, writes the file, shows it, and remembers a newly picked folder for the next
// time. The employer is copied first because its folder field may be changed before it is stored.
void TransfersForm::writeRegistrationFile(const Rulebook& rules, const DataTable& rows)
{
    Alkalmazo employer = rules.employer();
    const QString stored = trim(employer.oep_dir);
    // The reporting program sits in the parent of its "text" folder.
    const auto hasProgram = [](const QString& folder) {
        // Turns the folder into the path of the program by replacing text in the lower-cased name:
        // d:\prog\text becomes d:\prog\jelent.exe.
        return QFileInfo::exists(folder.toLower().replace("text", "jelent.exe"));
    };
    // The stored folder is used without a question only while the program is found beside it;
    // otherwise the user picks one, starting from the stored folder. An empty answer ends the
    // method before anything is written.
    QString folder =
        !stored.isEmpty() && hasProgram(stored) ? stored : pickFolder("Jelentés file export célkönyvtára?", stored);
    if (folder.isEmpty())
        return;
    const QString path = writeJ08(rules, folder, m_month, rows, m_workspace.clock().today());
    m_target = QDir::toNativeSeparators(path);
    refresh();
    TextViewer(context(), QFileInfo(path).fileName(), decode(readFile(path), CodePage::Cp1252)).exec();
    // A folder that was already stored is left as it is, even when another was picked for this
    // file.
    if (!stored.isEmpty())
        return;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    employer.oep_dir = folder;
    m_workspace.company().setEmployer(employer);
    // The installation-wide setting is changed only when the program is really found beside the
    // picked folder, while the employer's record takes the folder in any case.
    if (hasProgram(folder))
        saveRegistrationFolder(m_workspace.installation(), rules.ev(), folder);
}

// The fee run is made first for both buttons, as the file and the printed list both read its
// result from the database. The number of rows is tested only for printing.
void TransfersForm::feeList(const Rulebook& rules, bool exporting)
{
    const auto done = dijfiz(rules, m_month);
    if (const auto* refusal = std::get_if<Refusal>(&done)) {
        prompter().warn(refusal->text);
        return;
    }
    const FeeListRun& run = std::get<FeeListRun>(done);
    if (exporting) {
        // The viewer must decode with the code page in which the file was written, or the accented
        // names would be garbled.
        writeFeeList(rules.db(), m_target);
        TextViewer(context(), QFileInfo(m_target).fileName(), decode(readFile(m_target), CodePage::Cp1250)).exec();
    } else if (run.rows == 0) {
        prompter().warn(nothingToList);
    } else {
        print("dijfiz", ReportData("dijfiz", feeListTable(rules.db())));
    }
    // Told after the list or the file, because the run itself succeeded and only these supplements
    // could not be removed.
    if (!run.supplementsLeft.isEmpty())
        prompter().inform("Lezárt hónap: a munkáltatói nyugdíjpénztári kiegészítés nem törlődött a bérjegyzéken:\n"
                          + run.supplementsLeft.join(u'\n'));
}

// Selects the payments once and then splits three ways: the pension fund road, a plain list, or a
// bank file with its review. A bank file needs the title filter to be on and an account in the
// employer's record.
void TransfersForm::employeesRoad(const Rulebook& rules, bool exporting)
{
    const EmployeeChoice choice = employeeChoice();
    auto selected = selectPairs(rules, choice);
    if (const auto* refusal = std::get_if<Refusal>(&selected)) {
        prompter().warn(refusal->text);
        return;
    }
    EmployeeSelection& selection = std::get<EmployeeSelection>(selected);
    // Comes before the test for an empty selection because the fund road can still have work then,
    // such as rows of other months or the owner's record, and tells the user itself when nothing
    // is left.
    if (isFundChoice(choice)) {
        fundRoad(rules, choice, selection, exporting);
        return;
    }
    if (selection.pairs.empty()) {
        prompter().warn(nothingToList + "\n" + choiceInWords(rules, choice));
        return;
    }
    const Alkalmazo& employer = rules.employer();
    const bool toBank = m_byTitle && !isBlank(employer.bank2);
    // Without a bank road there is nothing to export, so the export button only informs. The
    // garnishment layout needs the title filter off, the atu35 column in the database and the
    // layout itself; otherwise the general list is printed.
    if (!toBank) {
        if (exporting)
            prompter().inform(notYet);
        else if (!m_byTitle && rules.db().has(&Zanatut::atu35) && m_workspace.printing().layouts().exists("zanatut3"))
            print(m_perPage ? "zanatut3p" : "zanatut3",
                  ReportData("catutal", garnishmentTable(rules, selection.pairs, m_month)));
        else
            print("zanatut1", ReportData("zanatut", pairTable(rules, selection.pairs,
                                                              static_cast<ListedIdentifier>(m_identifier))));
        return;
    }
    // The bank's name in the employer's record decides the file layout. Only two layouts are
    // supported here, and any other ends with a message and no file.
    const BankLayout bank = transferBankLayout(employer.bank1);
    if (bank != BankLayout::Sberbank && bank != BankLayout::Raiffeisen) {
        noBankFile(rules);
        return;
    }
    // The clock's time goes in as well as its day, so the value date may depend on the hour at
    // which the export is started.
    const Date valueDate = transferValueDate(rules.calendar(), m_workspace.clock().now());
    std::vector<TransferItem> items = bank == BankLayout::Sberbank
                                          ? sberbankItems(rules, choice, selection.pairs, valueDate)
                                          : raiffeisenItems(rules, choice, selection.pairs, valueDate);
    selection = {}; // the items carry all that the review and the file need
    const bool sberbank = bank == BankLayout::Sberbank;
    // For the first layout the print button lists the items and asks before writing, while the
    // export button does neither. For the second layout both buttons list and ask.
    reviewAndWrite(rules, std::move(items), bank, !sberbank || !exporting, !sberbank || !exporting, "zanatutal");
}

// Follows the same plan as the employees' road, but with its own selection and just one supported
// bank layout. The general choice is built only to find out whether the fund case applies.
void TransfersForm::contractsRoad(const Rulebook& rules, bool exporting)
{
    const EmployeeChoice form = employeeChoice();
    const ContractChoice choice{.month = m_month,
                                .byPayee = m_byPayee,
                                .payee = m_byPayee ? m_payee.left(4) : QString(),
                                .title = m_contractTitle,
                                .fund = isFundCase(form)};
    const std::vector<ContractPayment> payments = contractPayments(rules, choice);
    if (payments.empty()) {
        prompter().warn(nothingToList);
        return;
    }
    const Alkalmazo& employer = rules.employer();
    if (isBlank(employer.bank2)) {
        if (exporting)
            prompter().inform(notYet);
        else
            print("zanatut1", ReportData("zanber2", contractTable(payments)));
        return;
    }
    if (transferBankLayout(employer.bank1) != BankLayout::Sberbank) {
        noBankFile(rules);
        return;
    }
    const Date valueDate = transferValueDate(rules.calendar(), m_workspace.clock().now());
    // The contract table goes along for the printed list, which picks its rows by item index.
    // There must therefore be one item for each payment, in the same order.
    reviewAndWrite(rules, contractItems(rules, choice, payments, valueDate), BankLayout::Sberbank, !exporting,
                   !exporting, "zanatut2", contractTable(payments));
}

// The shared end of the bank roads: review, check, optional list, optional question, file. A list
// is printed only from items that passed the check, so it cannot show a transfer that the file
// would refuse.
void TransfersForm::reviewAndWrite(const Rulebook& rules, std::vector<TransferItem> items, BankLayout bank, bool list,
                                   bool askFirst, const QString& listLayout, const DataTable& rows)
{
    // An account of the employer's own that the bank cannot debit refuses the file before the review asks for work.
    const Orderer orderer = ordererOf(rules);
    if (const Verdict refused = ordererRefusal(orderer)) {
        prompter().warn(refused->text);
        return;
    }
    const Date today = m_workspace.clock().today();
    const bool sberbank = bank == BankLayout::Sberbank;
    // The value date is checked as it is typed: today is accepted and yesterday is refused. The
    // closure keeps its own copy of today, so the limit stays the same even if the review is open
    // past midnight.
    std::vector<ReviewColumn> columns{
        {"tkdat",
         "Utalási nap",
         {},
         [today](const Value& day, const ReviewRow&) -> Verdict {
             if (day.date() < today)
                 return Refusal{"Az utalási nap nem lehet korábbi a mai napnál!"};
             return {};
         }},
        {"kedvnev", sberbank ? "Név" : "Kedvezményezett"},
    };
    // Pushed between the name and the tax number so that the address column stands in its place;
    // the other layout has no such column.
    if (sberbank)
        columns.push_back({"kozl3", "Cím"});
    columns.push_back({"kozl1", "Adóazonosító"});
    columns.push_back({"pfjsz", "Bankszámlaszám", "99999999-99999999-99999999"});
    columns.push_back({"osszeg", "Összeg", "999,999,999"});
    const Reviewed reviewed = review(
        context(), "atutalas", "Adatok exportálásához töröld a nem utalandókat a neve előtti törlőjelre kattintással",
        reviewTable(items), columns);
    // Only the strike and the value date come back from the review. Names, accounts and amounts
    // are kept from the items, whatever the table shows.
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].struck = reviewed.struck[i];
        items[i].bank.valueDate = reviewed.table.at(i, "tkdat").date();
    }
    // An item that cannot be transferred refuses the file before anything is listed or written.
    const auto checked = checkItems(orderer, items);
    if (const auto* refusal = std::get_if<Refusal>(&checked)) {
        prompter().warn(refusal->text);
        return;
    }
    const std::vector<BankItem>& fileItems = std::get<std::vector<BankItem>>(checked);
    // Striking every item leads here, so nothing is listed and no file is created.
    if (fileItems.empty()) {
        prompter().notice("Nincsenek utalandó tételek");
        return;
    }
    if (list) {
        // A table without fields means that the caller gave no list of its own, as in the
        // employees' road, and the items themselves are printed.
        if (rows.fields.empty()) {
            print(listLayout, ReportData("atutalas", itemTable(items, rules)));
        } else {
            // The contract list leaves out only the rows whose own item was struck.
            DataTable kept = rows;
            kept.rows.clear();
            for (std::size_t i = 0; i < items.size(); ++i)
                if (!items[i].struck)
                    kept.rows.push_back(rows.rows[i]);
            // The items are attached as a child table, joined to the contract rows through the
            // zan12 column on both sides.
            print(listLayout,
                  ReportData("zanber2", std::move(kept)).child("atutalas", itemTable(items, rules), "zan12", "zan12"));
        }
    }
    // A no leaves the printed list as the only result and no file behind.
    if (askFirst && !prompter().confirm("Mehet az adatok exportálása?"))
        return;
    const QString folder = m_workspace.installation().folder();
    // Both writers get the same checked items. One also takes the time of day and the payroll
    // month, while the other needs only the day.
    const auto written = sberbank ? writeSberbank(rules, folder, m_workspace.clock().now(), m_month, fileItems)
                                  : writeRaiffeisen(rules, folder, today, fileItems);
    if (const auto* refusal = std::get_if<Refusal>(&written)) {
        prompter().warn(refusal->text);
        return;
    }
    const QString& path = std::get<QString>(written);
    m_target = QDir::toNativeSeparators(path).toLower();
    refresh();
    prompter().notice("Adatexport kész !");
    // Just this layout is shown after writing, decoded in the code page of its file; for the other
    // the notice and the new target path are all the user sees.
    if (sberbank)
        TextViewer(context(), QFileInfo(path).fileName(), decode(readFile(path), CodePage::Cp852)).exec();
}

void TransfersForm::noBankFile(const Rulebook& rules)
{
    // Most banks carry the word in their names, and "OTP Bank bank" reads wrong.
    const QString bank = trim(rules.employer().bank1);
    const QString named = bank.contains("bank", Qt::CaseInsensitive) ? bank : bank + " bank";
    prompter().inform("A(z) " + named + " részére nem készül átutalási állomány.");
}

// Adds what the layouts have in common, the identifier, the month and the wording of the title, to
// the data of the caller. A caller's value under one of these names would be set again here.
void TransfersForm::print(const QString& layout, ReportData data)
{
    data.set("nAzonTip", m_identifier).set("ho", monthText(m_month));
    // A title that does not narrow the list is not its subject.
    const bool narrowsByTitle = m_byTitle && m_title > noItem;
    // Both conditions matter: the filter must be on and a real title chosen. With the filter off,
    // a title left in the box is ignored and the heading says that all titles are included.
    data.set("jogcimszoveg", narrowsByTitle ? Rulebook(m_workspace.company()).dictionaries().szoertek(m_title, "LEV11")
                                            : QStringLiteral("minden levonási jogcím"));
    m_workspace.printing().run(layout, std::move(data), {.preview = m_preview});
}

} // namespace zan::transfers
