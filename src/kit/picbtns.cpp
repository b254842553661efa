/*
 * Makes the bar of buttons of a data form and ties each to an operation of the form, with a
 * shortcut and a rule for when it is enabled. The constructor creates all the parts, the form may
 * then add its own or set search columns, and layOut() puts them in their final order. Two buttons
 * serve two purposes: the form's isEditing() decides what they do when pressed, and showMode()
 * changes their looks to match. The search box moves the current row of the main list without
 * filtering it.
 */
#include "kit/picbtns.h"

#include "core/format.h"
#include "kit/data_form.h"

#include <QKeyEvent>

namespace zan {
namespace {

// Larger than any list is expected to be, yet small enough that adding it to a row number still
// fits in an int. From row 5 the last button asks moveTo for row 1,000,000,005, so it relies on
// moveTo to deal with rows beyond the ends.
constexpr int toTheEnd = 1'000'000'000;
constexpr int page = 15;

/// The arrows move in the list while the focus stays in the box.
class SearchBox : public TextInput {
public:
    SearchBox(Window& window, DataForm& form) : TextInput(window, "edtIntSearch"), m_form(form) {}

    // A step of 0 stands for every other key. Those return false, while the four list keys return
    // true as handled.
    bool keyPressed(QKeyEvent& event) override
    {
        const int step = event.key() == Qt::Key_Down       ? 1
                         : event.key() == Qt::Key_Up       ? -1
                         : event.key() == Qt::Key_PageDown ? page
                         : event.key() == Qt::Key_PageUp   ? -page
                                                           : 0;
        if (step != 0)
            m_form.mainRows().moveTo(m_form.mainRows().current() + step);
        return step != 0;
    }

private:
    DataForm& m_form;
};

} // namespace

// The members are initialised in the order of their declaration, so the form and the panel are
// ready before the first button is made.
Picbtns::Picbtns(DataForm& form)
    : m_form(form),
      panel(form.make<Panel>(new QWidget(&form), 8).named("Picbtns1")),
      cmdTop(mover("cmdTop", "go-first", "Első", "Ctrl+Home", -toTheEnd)),
      cmdPrev(mover("cmdPrev", "go-previous", "Előző", "Ctrl+Up", -1)),
      cmdNext(mover("cmdNext", "go-next", "Következő", "Ctrl+Down", 1)),
      cmdEnd(mover("cmdEnd", "go-last", "Utolsó", "Ctrl+End", toTheEnd)),
      edtIntSearch(form.make<SearchBox>(form)),
      cmdFind(command("cmdFind", "Szűrés", "view-filter", "F3", [&form] { form.find(); })),
      cmdAll(command("cmdAll", "Mind", "view-list-details", "F7", [&form] { form.showAll(); })),
      cmdPrint(command("cmdPrint", "Nyomtat", "document-print", "F9", [&form] { form.print(); })),
      cmdAdd(command("cmdAdd", "Új", "list-add", "F2", [&form] { form.isEditing() ? void(form.save()) : form.add(); })),
      cmdEdit(command("cmdEdit", "Módosít", "document-edit", "F4",
                      [&form] { form.isEditing() ? form.cancel() : form.edit(); })),
      cmdDelete(command("cmdDelete", "Töröl", "edit-delete", "F8", [&form] { form.remove(); })),
      cmdExit(form.button("cmdExit", "Kilép", [&form] { form.dismiss(); }).icon("window-close").tip("Esc").skipChecks())
{
    // The box stays hidden until searchBy() has given it at least one column.
    edtIntSearch.label("Keresés:").width(16).browsingOnly().visibleIf([this] { return !m_searchColumns.empty(); });
    edtIntSearch.onTyping([this] { search(edtIntSearch.typedValue().text()); });
    // The box is emptied on leaving, so the next search starts from nothing.
    edtIntSearch.onLeave([this] { edtIntSearch.setValue(""); });

    const auto browsing = [&form] { return !form.isEditing(); };
    // Filtering needs stored rows, and a form whose main list has none gives null here, which must
    // be tested before the condition is read.
    cmdFind.enabledIf([&form] { return !form.isEditing() && form.mainStoredRows(); });
    // Bold tells the user that a filter is in force and the list may not show everything.
    cmdFind.boldIf([&form] { return form.mainStoredRows() && !form.mainStoredRows()->condition().isEmpty(); });
    cmdAll.enabledIf(browsing);
    cmdPrint.enabledIf(browsing);
    // While editing, this button saves and the next one cancels, so both must stay enabled then,
    // even where adding or changing is otherwise not allowed.
    cmdAdd.enabledIf([&form] { return form.isEditing() || form.mayAdd(); });
    cmdEdit.enabledIf([&form] { return form.isEditing() || form.mayEdit(); });
    cmdDelete.enabledIf([&form] { return !form.isEditing() && form.mayDelete(); });

    // Until the bar is laid out, it keeps its parts from being windows of their own.
    for (Control* part : std::initializer_list<Control*>{&cmdTop, &cmdPrev, &cmdNext, &cmdEnd, &edtIntSearch, &cmdFind,
                                                         &cmdAll, &cmdPrint, &cmdAdd, &cmdEdit, &cmdDelete, &cmdExit})
        part->widget()->setParent(panel.widget());
}

// One handler serves all four movers. For the enabling rule only the sign of the step counts:
// backward needs a row before the current one, forward a row after it. With 5 rows, the forward
// buttons go off at row 4.
Button& Picbtns::mover(const QString& name, const QString& icon, const QString& tip, const char* key, int step)
{
    DataForm& form = m_form;
    Button& button = form.button(name, {}, [&form, step] { form.mainRows().moveTo(form.mainRows().current() + step); });
    button.icon(icon).small().key(QKeySequence(key)).tip(QString("%1 (%2)").arg(tip, key));
    return button.enabledIf([&form, step] {
        const RowSource& rows = form.mainRows();
        return !form.isEditing() && (step < 0 ? rows.current() > 0 : rows.current() < rows.count() - 1);
    });
}

Button& Picbtns::command(const QString& name, const QString& caption, const QString& icon, const char* key,
                         Action action)
{
    return m_form.button(name, caption, std::move(action)).icon(icon).key(QKeySequence(key)).tip(key);
}

void Picbtns::searchBy(std::vector<Binding> columns)
{
    // Each column is resolved against the form once, here, so that search() can read values from
    // it directly.
    for (Binding& column : columns)
        column = m_form.resolve(std::move(column));
    m_searchColumns = std::move(columns);
}

void Picbtns::browsingOnly()
{
    for (Button* button : {&cmdFind, &cmdAll, &cmdAdd, &cmdEdit, &cmdDelete})
        button->hidden();
}

Button& Picbtns::addButton(const QString& name, const QString& caption, Action action)
{
    Button& button = m_form.button(name, caption, std::move(action));
    addControl(button);
    return button;
}

void Picbtns::addControl(Control& control)
{
    // The control is only parked in the panel; it gets its place when layOut() reads m_ownButtons.
    control.widget()->setParent(panel.widget());
    m_ownButtons.emplace_back(control);
}

// Must run once, after the last addButton() or addControl(): a control added later would have no
// place in the row, and a second run would add a second row.
void Picbtns::layOut()
{
    std::vector<Item> items = {cmdTop, cmdPrev, cmdNext, cmdEnd, edtIntSearch, cmdFind, cmdAll, gap, cmdPrint};
    items.insert(items.end(), m_ownButtons.begin(), m_ownButtons.end());
    items.insert(items.end(), {cmdAdd, cmdEdit, cmdDelete, cmdExit});
    // Whatever gets its parent last comes last in the order of Tab.
    for (const Item& item : items) {
        // The parts already have the panel as parent from the constructor, in the order they were
        // made. Detaching them lets addRow() attach them again in the order of the row, with the
        // form's own controls between printing and adding.
        if (item.control)
            item.control->widget()->setParent(nullptr);
    }
    panel.widget()->setParent(nullptr);
    m_form.layout()->addWidget(panel.widget());
    panel.addRow(items);
}

void Picbtns::showMode()
{
    // This must test the same condition as the buttons' handlers, or a caption would promise
    // something other than what the button does.
    const bool editing = m_form.isEditing();
    cmdAdd.caption(editing ? "Mentés" : "Új").icon(editing ? "document-save" : "list-add");
    cmdEdit.caption(editing ? "Elvet" : "Módosít").icon(editing ? "edit-undo" : "document-edit").skipChecks(editing);
}

// Makes two passes, so that a beginning in any column wins over a match inside a value higher up.
// For "an", a row "Anna" is chosen even if "Ivan" stands above it; "Ivan" is found only when no
// value begins with the text.
void Picbtns::search(const QString& text)
{
    // Every value begins with an empty text, so without this, emptying the box would jump to the
    // first row.
    if (text.isEmpty())
        return;
    const auto seek = [&](const auto& matches) {
        return m_form.mainRows().seekItem([&](int item) {
            return std::ranges::any_of(m_searchColumns,
                                       [&](const Binding& column) { return matches(formatValue(column.get(item))); });
        });
    };
    if (!seek([&](const QString& value) { return value.startsWith(text, Qt::CaseInsensitive); }))
        seek([&](const QString& value) { return value.contains(text, Qt::CaseInsensitive); });
}

} // namespace zan
