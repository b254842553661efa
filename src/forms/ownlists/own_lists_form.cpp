/*
 * Shows, edits, prints and exports the list definitions stored as Zanlst rows. Moving to another
 * definition runs showList, which reads it through OwnList into m_list and m_rows; moving among
 * the resulting lines runs showLinked, which fills the second table. Printing and export take
 * their data from that same pair. Editing goes through the field page and then the condition page,
 * whose callbacks write into the row being edited. After a save or a cancel, m_shownList has to be
 * reset before showList is called, or the earlier result stays on screen.
 */
#include "forms/ownlists/own_lists_form.h"

#include "core/safe_file.h"
#include "core/text.h"
#include "kit/character_printing.h"
#include "kit/export_dialog.h"
#include "kit/picbtns.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "kit/text_viewer.h"
#include "payroll/company/login.h"
#include "payroll/company/registry.h"
#include "payroll/ownlists/definition_builder.h"
#include "payroll/ownlists/line_terms.h"
#include "payroll/ownlists/list_export.h"
#include "payroll/ownlists/list_transfer.h"
#include "rows/zanparm.h"

#include <QTabWidget>

#include <chrono>

namespace zan::ownlists {
namespace {

const QColor markedColour(250, 250, 0);

} // namespace

bool OwnListsForm::mayOpen(Workspace& workspace)
{
    // The company is tested first, so the database is not asked for its table when no company is
    // chosen.
    return workspace.hasCompany() && workspace.db().has<Zanlst>();
}

OwnListsForm::OwnListsForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "zangelis",
               "Saját definiálású listák, kimutatások szerkesztése, nyomtatása"),
      m_workspace(workspace),
      m_lists(rows<Zanlst>([this] {
          // A row with an empty lst27 does not appear in the list; checkSave refuses a blank lst27
          // as well.
          return db().from<Zanlst>().where(&Zanlst::lst27, Is::NotEqual, QString()).orderBy(&Zanlst::lst13);
      })),
      m_lines(make<ValueRows<QString>>()),
      m_linked(make<ValueRows<QString>>()),
      m_scope(workspace.company(), workspace.clock(), workspace.ho()),
      m_definition(*this, workspace.db(), m_scope, workspace.prompter())
{
    setHelpTopic("zangelis");
    setPreferredSize(1000, 640);
    // A condition made up only of ".t." and spaces counts as no condition: " .T. " is reduced to
    // nothing and disables the button, while ".T. .and. X" leaves text and enables it.
    picbtns().cmdAll.enabledIf([this] {
        return !isEditing() && m_lists.hasRow()
               && !QString(m_lists->lst29).remove(".t.", Qt::CaseInsensitive).trimmed().isEmpty();
    });
    // Worked out once while the form is built and captured by value, so the button's visibility
    // does not change while the form lives.
    const bool mainCompany = isMainCompany(workspace.company().employer());
    picbtns()
        .addButton("cmdRun", "!",
                   [this] {
                       if (const master::Pushed summary =
                               copyToEveryCompany(m_workspace.company(), m_lists.row(), m_workspace.prompter()))
                           TextViewer(context(), summary->fileName, summary->text).exec();
                   })
        .small()
        .tip("Frissítés az adatkönyvtárakban")
        .visibleIf([mainCompany] { return mainCompany; })
        .enabledIf([this] { return !isEditing() && m_lists.hasRow(); });

    auto [left, right] = body().split(1, 3);
    left.fill(racs("Racs1", m_lists)
                  .columns(field(&Zanlst::lst13).label("Saját definiálású listák").required())
                  .onInsert([this] {
                      if (mode() == PrintMode::Export && !isEditing())
                          toggleMark();
                  })
                  .colourCells([this](int row, int) {
                      return isMarked(m_lists.at(row)) ? CellColours{QColor(Qt::black), markedColour} : CellColours{};
                  }));
    left.row(options(variable("optOrient", m_mode), {"Álló", "Fekvő", "File", "Export"}, Qt::Vertical)
                 .optionTips({"Álló helyzetű grafikus nyomtatás", "Fekvő helyzetű grafikus nyomtatás",
                              "Karakteres (DOS) nyomtatás", "Export file készítése"})
                 .label("Nyomtatás:"));
    left.row(memo(&Zanlst::lst30, 4).readOnly().label("Leválogatási feltétel:"));

    // Only the window's actions turn the pages, never Ctrl+PgDn: the condition is reached through "Kész", which
    // offers the fields just chosen.
    m_pages = &right.pages().withoutTabs();
    // The order of the add calls fixes the numbers showPage takes: 0 is the data, 1 the fields, 2
    // the condition.
    Panel& data = m_pages->add("Adatok");
    data.row(label([this] { return m_rows.problem; }).named("lblHiba"));
    data.fill(racs("Racs2", m_lines)
                  .columns(field(m_lines.column("sor", [](const QString& line) { return line; })).label([this] {
                      return m_lists.hasRow() ? QString(m_lists->lst16).section('\r', 0, 0) : QString();
                  }))
                  .readOnly()
                  .fixedPitch(),
              1);
    data.fill(racs("Racs3", m_linked)
                  .columns(field(m_linked.column("sor2", [](const QString& line) { return line; })).label([this] {
                      return m_lists.hasRow() ? QString(m_lists->lst17).section('\r', 0, 0) : QString();
                  }))
                  .readOnly()
                  .fixedPitch()
                  .visibleIf([this] { return m_list && m_list->isOneToMany() && !m_rows.failed(); }),
              1);
    m_definition.fillEditor(m_pages->add("Listamezők"));
    m_definition.fillConditionPage(m_pages->add("Feltétel"));
    // buildDefinition fills the edited row from the choice. A refusal is shown and the field page
    // stays in front; otherwise the condition page starts from the row just filled, so
    // startCondition has to come after the build.
    m_definition.onDone = [this](const EditorChoice& choice) {
        if (const Verdict refused = buildDefinition(db(), m_scope, choice, m_lists.edit()))
            return m_workspace.prompter().refuse(refused->text, Prompter::noticeTime);
        m_definition.startCondition(m_lists.edit());
        showPage(2);
    };
    // Copies the condition and its wording together, since lst29 is what gets evaluated as set or
    // unset and lst30 is what the memo displays. Nothing is saved here.
    m_definition.onConditionDone = [this] {
        m_lists.edit().lst29 = m_definition.builder()->condition();
        m_lists.edit().lst30 = m_definition.builder()->wording();
    };
    m_definition.onReturn = [this] { showPage(1); };
    m_lists.onMove([this] { showList(); });
    m_lines.onMove([this] { showLinked(); });
}

// Reads the current definition and fills both tables. With no row it drops the list and its lines
// and sets m_shownList to -1, so that the next row is read afresh.
void OwnListsForm::showList()
{
    if (!m_lists.hasRow()) {
        m_list.reset();
        m_rows = {};
        m_shownList = -1;
        m_lines.setValues({});
        return;
    }
    // Returning to the same record does not read the data again. Code that changes the definition
    // under an unchanged recno must first set m_shownList to -1.
    if (m_lists->recno == m_shownList)
        return;
    m_shownList = m_lists->recno;
    m_list = std::make_unique<OwnList>(db(), m_lists.row(), m_scope);
    m_rows = m_list->read();
    std::vector<QString> lines;
    // Composing a line can throw even after the read has finished. Then all lines are dropped,
    // including those already composed, and the problem text takes their place, so no partial list
    // is shown.
    try {
        for (const ListLine& line : m_rows.lines)
            lines.push_back(m_list->firstLine(line));
    } catch (const Error& error) {
        m_rows.lines.clear();
        m_rows.problem = m_list->fault(error.message(), m_lists->lst27);
        lines.clear();
    }
    m_lines.setValues(std::move(lines));
    showLinked();
}

// Uses the current position in m_lines as an index into m_rows.lines. This holds because showList
// makes one text per line in the same order and clears both when composing fails.
void OwnListsForm::showLinked()
{
    std::vector<QString> lines;
    if (m_list && m_list->isOneToMany() && m_lines.hasRow()) {
        const ListLine& line = m_rows.lines[m_lines.currentItem()];
        for (const Row* linked : line.linked)
            lines.push_back(wholeTermsWithin(m_list->secondLine(line, linked), 255));
    }
    m_linked.setValues(std::move(lines));
}

// Marks are indexed by recno, not by position in the grid. Record 0 never counts as marked, and
// with 10 slots the highest record that can be marked is 9.
bool OwnListsForm::isMarked(const Zanlst& list) const
{
    return list.recno > 0 && list.recno < RecNo(m_marks.size()) && m_marks[list.recno];
}

void OwnListsForm::toggleMark()
{
    if (!m_lists.hasRow() || m_lists->recno >= RecNo(m_marks.size()))
        return;
    m_marks[m_lists->recno] = !m_marks[m_lists->recno];
    const int row = m_lists.current();
    // Steps on so that repeated presses mark successive lists; on the last row it steps back. With
    // 3 rows, row 0 leads to row 1, and row 2 leads to row 1.
    m_lists.moveTo(row + 1 < m_lists.count() ? row + 1 : row - 1);
}

void OwnListsForm::showPage(int page)
{
    m_pages->setCurrent(page);
}

void OwnListsForm::beginDefinition(int page)
{
    // The base class may not have entered editing; the pages are then neither loaded nor turned.
    if (!isEditing())
        return;
    m_definition.load(m_lists.edit());
    showPage(page);
}

void OwnListsForm::add()
{
    DataForm::add();
    beginDefinition(1);
}

void OwnListsForm::edit()
{
    if (isEditing()) {
        DataForm::edit();
        return showPage(0);
    }
    // In export mode the same command writes the marked definitions to a transfer file instead of
    // opening the editor.
    if (mode() == PrintMode::Export)
        return writeTransfer();
    DataForm::edit();
    beginDefinition(1);
}

// Opens the stored definition directly on the condition page, passing over the field page.
void OwnListsForm::find()
{
    if (isEditing() || !m_lists.hasRow())
        return;
    DataForm::edit();
    beginDefinition(2);
}

// Removes the condition after a confirmation and saves at once. The emptied lst29 also disables
// the cmdAll button.
void OwnListsForm::showAll()
{
    if (!m_workspace.prompter().confirm("Biztos, hogy törölni akarja a leválogatási feltételt?", Answer::Yes))
        return;
    DataForm::edit();
    m_lists.edit().lst29.clear();
    m_lists.edit().lst30 = "Leválogatási szempont nincs megadva";
    save();
}

bool OwnListsForm::save()
{
    if (!DataForm::save())
        return false;
    showPage(0);
    // The recno is unchanged by the edit, so without this showList would return early and keep the
    // lines of the former definition.
    m_shownList = -1;
    showList();
    return true;
}

void OwnListsForm::cancel()
{
    DataForm::cancel();
    showPage(0);
    m_shownList = -1;
    showList();
}

void OwnListsForm::writeTransfer()
{
    std::vector<Zanlst> marked;
    for (int row = 0; row < m_lists.count(); ++row) {
        if (isMarked(m_lists.at(row)))
            marked.push_back(m_lists.at(row));
    }
    // Noted before the fallback below, which makes the vector non-empty too. With no marks and a
    // current row, one definition is passed along with false.
    const bool anyMarked = !marked.empty();
    if (!anyMarked && m_lists.hasRow())
        marked.push_back(m_lists.row());
    writeTransferFile(m_workspace.company(), marked, anyMarked, m_workspace.prompter());
}

void OwnListsForm::print()
{
    if (!m_list)
        return;
    if (m_rows.failed())
        return m_workspace.prompter().warn(m_rows.problem);
    // Export branches off before choosePrint, so no print layout is asked for.
    if (mode() == PrintMode::Export)
        return exportData();
    const PrintChoice choice = choosePrint(m_list->definition(), mode());
    const ReportData data = listReportData(*m_list, m_rows, choice.summarised);
    if (mode() == PrintMode::File)
        return printText(choice.layout, data, choice.columns, choice.lines);
    m_workspace.printing().run(choice.layout, data);
}

// Renders the report to a UTF-8 file first, then hands the path of that file to the character
// printing.
void OwnListsForm::printText(const QString& layout, const ReportData& data, int columns, int lines)
{
    const QString path = textPrintPath(m_workspace.installation(), layout);
    writeFile(path, m_workspace.printing().renderText(layout, data, columns, lines).toUtf8());
    CharacterPrinting printing(context(), m_workspace.printing(), openingParameters(m_workspace.company()).par_prc);
    printing.lemlist(path);
}

void OwnListsForm::exportData()
{
    const std::optional<ExportTarget> target = askExportTarget(context(), "Saját lista", "zangelis");
    if (!target)
        return;
    const ListExport exported = exportList(*m_list, m_rows);
    // The export of the table says "Exportálás..." itself.
    if (exportTable(context(), exported.table, *target).isEmpty())
        return;
    writeListTexts(target->path, exported, target->codePage);
    m_workspace.prompter().notice("Kész !", std::chrono::seconds(1));
    dismiss();
}

// An empty verdict lets the save go on. Checks run in order and the first failure is the one
// reported; a name of spaces only is refused like an empty one.
Verdict OwnListsForm::checkSave()
{
    if (!m_lists.hasRow())
        return {};
    const Zanlst& list = m_lists.edit();
    if (list.lst13.trimmed().isEmpty())
        return Refusal{"A lista nem menthető: nincs megnevezése"};
    if (list.lst18.trimmed().isEmpty())
        return Refusal{"A lista nem menthető: nincs kiválasztott adattábla"};
    if (list.lst27.trimmed().isEmpty())
        return Refusal{"A lista nem menthető: nincsenek listázandó adatok"};
    // The builder may not exist yet, hence the null test; an existing one must have finished its
    // condition.
    if (m_definition.builder() && m_definition.builder()->isBuilding())
        return Refusal{"A lista nem menthető: a feltételdefiniálás nincs befejezve"};
    return {};
}

} // namespace zan::ownlists
