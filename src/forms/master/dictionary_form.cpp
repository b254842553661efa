/*
 * Shows the dictionaries on the left and the items of the current one on the right, with the
 * item's attributes below. Adding first looks for a deleted item to revive and only then starts a
 * new one. On saving, checkSave() tests the text and asks about passing on a changed FEOR number,
 * beforeStore() numbers the items, afterStore() carries out the answer, and save() reports the
 * count. Which items are in use is looked up once per dictionary and governs the bold rows,
 * deletion and whether the text may change.
 */
#include "forms/master/dictionary_form.h"

#include "core/text.h"
#include "files/dbase.h"
#include "forms/master/dictionary_attributes.h"
#include "forms/master/push_button.h"
#include "kit/pickers.h"
#include "kit/printing.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/master/dictionary_items.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/keys.h"

#include <QTimer>

namespace zan::master {

DictionaryForm::DictionaryForm(Workspace& workspace, const FormArguments& arguments)
    : DataForm(workspace.windowContext(), workspace.db(), "zankod", "Szótárak áttekintése, karbantartása"),
      m_workspace(workspace),
      m_dictionaries(rows<Zankod>([this] { return db().from<Zankod>().orderBy(&Zankod::kod3, Order::Hungarian); })),
      m_items(rows<Zankodszo>([this] {
          return db().from<Zankodszo>().where(&Zankodszo::kod1, m_dictionaries->kod1).orderBy(&Zankodszo::kod2);
      })),
      m_itemGrid(racs("items", m_items)),
      m_text(field(&Zankodszo::kod3))
{
    m_items.following(m_dictionaries).pinWhileEditing();
    // Without a number from narrow() each item passes; with one, only that item is listed.
    m_items.filter([this](const Zankodszo& item) { return !m_onlyItem || item.kod2 == *m_onlyItem; });
    m_items.onNew([this](Zankodszo& item) {
        item.kod1 = m_dictionaries->kod1;
        // The 0 is only a fallback: add() asks for the next number first and warns, without
        // starting an item, when there is none.
        item.kod2 = nextItemNumber(db(), item.kod1).value_or(0);
    });

    setPreferredSize(940, 560);
    buildLists(body());
    m_attributes = &body().group("Az elem jellemzői");
    addAttributeFields(*this, *m_attributes, m_items, workspace);
    body().row(gap, igenem(variable("chkPreview", m_preview)).label("Nyomtatási kép:"));

    const auto administrator = [this] { return context().administrator; };
    picbtns().cmdFind.visibleIf(administrator);
    picbtns().cmdAll.visibleIf(administrator);
    picbtns().cmdPrint.onRightClick([this] { exportTables(); });
    const auto copyToOtherYear = [this] { copyItemToOtherYear(m_workspace.company(), m_items.row(), prompter()); };
    // The left click depends on the company: the main company pushes the item, another copies it
    // to another year and reports an empty result. The right click copies to another year in
    // either case, and has to ask for itself whether the button is pressable.
    Button& push = addPushButton(*this, [this, copyToOtherYear] {
        if (isMainCompany(m_workspace.company().employer()))
            return pushItem(m_workspace.company(), m_items.row(), prompter());
        copyToOtherYear();
        return Pushed();
    });
    push.onRightClick([&push, copyToOtherYear] {
        if (push.isPressable())
            copyToOtherYear();
    });
    narrow(arguments);
}

void DictionaryForm::buildLists(Panel& panel)
{
    auto [left, right] = panel.split(2, 3);
    left.fill(racs("dictionaries", m_dictionaries)
                  .columns(field(&Zankod::kod3).label("Szótár neve"), field(&Zankod::kod6).label("Fix"))
                  .readOnly());

    m_text.label("Szótár tartalma").wide().check([this] { return checkText(); });
    // An existing text may change only while the item could also be deleted, so an item in use
    // keeps the wording that others refer to. A new item is exempt from that test.
    m_text.enabledIf([this] { return takesNewItems(m_dictionaries.row()) && (isAdding() || mayDelete()); });
    m_itemGrid.columns(field(&Zankodszo::kod2).label("No").readOnly(), m_text);
    // The employer's language is taken as a column name: the translation column appears only if
    // the item table has a column so called.
    if (const QString language = m_workspace.company().employer().nyelv; Zankodszo::rowType().indexOf(language) >= 0) {
        Input& translation = field(ColumnRef(Zankodszo::rowType(), language)).label(proper(language) + " nyelven");
        m_itemGrid.addColumn(translation.enabledIf([this] { return takesNewItems(m_dictionaries.row()); }));
    }
    right.fill(m_itemGrid.boldIf([this](int row) { return isInUse(m_items.at(row)); }));
}

// The key is a dictionary code, optionally followed by an item number: "ABC;12" selects the
// dictionary ABC and leaves only item 12 in its list. Quotes around the code are dropped. A code
// takes precedence over the filter, which is used only when the key gives none.
void DictionaryForm::narrow(const FormArguments& arguments)
{
    const QString key = arguments.key.text();
    if (key.contains(';'))
        m_onlyItem = key.section(';', 1).toInt();
    const QString code = key.section(';', 0, 0).remove('"').trimmed();
    if (!code.isEmpty() || !arguments.filter.isEmpty())
        m_dictionaries.setCondition(expr::Expression(code.isEmpty() ? arguments.filter : "kod1 == \"" + code + '"'));
}

bool DictionaryForm::isInUse(const Zankodszo& item) const
{
    // Stores the present revision and compares the previous one with it, so any change of the rows
    // empties the cache. Otherwise the grid, which asks for each row, needs one lookup per
    // dictionary.
    if (std::exchange(m_inUseRevision, m_items.revision()) != m_items.revision())
        m_inUse.clear();
    const QString dictionary = item.kod1.trimmed().toUpper();
    if (!m_inUse.contains(dictionary))
        m_inUse.insert(dictionary, itemsInUse(db(), dictionary));
    // An item not yet stored counts as unused, even if its number matches one in use.
    return item.isStored() && m_inUse[dictionary].contains(item.kod2);
}

bool DictionaryForm::mayAdd() const
{
    // Adding also waits until the list of dictionaries is no longer narrowed by a condition.
    return takesNewItems(m_dictionaries.row()) && m_dictionaries.condition().isEmpty();
}

bool DictionaryForm::mayEdit() const
{
    return m_items.hasRow() && hasEditableItems(m_dictionaries.row());
}

bool DictionaryForm::mayDelete() const
{
    return !m_dictionaries->kod6 && m_items->kod2 > noItem && !isInUse(m_items.row());
}

void DictionaryForm::add()
{
    // A deleted item is used up before a new number is taken. The deleted mark is lifted first,
    // then the rows are read again, and only then is the item sought by its recno.
    if (const std::optional<Zankodszo> deleted = revivableItem(db(), m_dictionaries->kod1)) {
        enterEditMode(false);
        buffer().edit(*deleted).deleted = false;
        m_items.reload();
        m_items.seek([&](const Zankodszo& item) { return item.recno == deleted->recno; });
        focusEditing();
    } else if (nextItemNumber(db(), m_dictionaries->kod1)) {
        DataForm::add();
    } else {
        prompter().warn(dictionaryFull().text);
    }
}

void DictionaryForm::focusEditing()
{
    // The text cell may be locked, as for an item in use; then the first attribute field gets the
    // focus, and failing that the grid.
    if (!m_itemGrid.edit(m_text) && !focusFirstIn(m_attributes->widget()))
        m_itemGrid.focus();
}

Verdict DictionaryForm::checkText()
{
    if (!isBlank(m_items->kod3))
        return {};
    if (!prompter().confirm("Üres érték nem szerepelhet a szótárban!\nVisszaállítja az eredeti állapotot?"))
        return Refusal{{}, m_text.objectName()};
    // The field is still being left, so the rows must not change under it just now.
    QTimer::singleShot(0, this, [this, adding = isAdding()] {
        // `adding` was noted before the timer started, because cancel() ends the state it
        // describes. An abandoned new item is simply dropped; for an existing one editing goes on.
        perform([&] {
            cancel();
            m_items.moveTo(0);
            if (!adding)
                edit();
        });
    });
    return Refusal{};
}

Verdict DictionaryForm::checkSave()
{
    // A Verdict is true when it holds a refusal, so a filled text falls through to the next
    // question.
    if (Verdict empty = checkText())
        return empty;
    const Zankodszo* before = m_items.original();
    // Asks only for a job that existed before and whose FEOR number has changed to another,
    // non-empty one. The flag is set afresh on each save that gets this far, so an earlier answer
    // does not linger.
    m_passFeor = m_items->kod1 == Dictionary::Job && before && !m_items->kod42.isEmpty()
                 && m_items->kod42 != before->kod42
                 && prompter().confirm("Módosítsuk az új FEOR számra a ZANTOVAR törzsadatokat " + m_items->kod3
                                       + " beosztásúaknál?");
    return {};
}

Verdict DictionaryForm::beforeStore()
{
    return numberAndCountItems(buffer());
}

Verdict DictionaryForm::afterStore()
{
    // Takes the answer and clears it in one step. Without a yes the count is set to 0, so save()
    // does not announce the number from an earlier save.
    m_employeesChanged = std::exchange(m_passFeor, false) ? passFeorToEmployees(db(), m_items.row()) : 0;
    return {};
}

bool DictionaryForm::save()
{
    const bool saved = DataForm::save();
    if (saved && m_employeesChanged > 0)
        prompter().notice(QString("Módosított törzsadatok száma: %1").arg(m_employeesChanged), std::chrono::seconds(2));
    return saved;
}

void DictionaryForm::showAll()
{
    // The single-item limit is a filter of this form, not part of the condition on the
    // dictionaries, so it is lifted here as well.
    m_onlyItem.reset();
    DataForm::showAll();
}

void DictionaryForm::print()
{
    // With the focus in the item grid only the current dictionary is printed, otherwise all those
    // listed. The items are passed unfiltered and matched to their dictionary by kod1.
    ReportData data("zankod", m_itemGrid.hasFocus() ? std::vector{m_dictionaries.row()} : m_dictionaries.all());
    data.child("zankodszo", db().from<Zankodszo>().orderBy(&Zankodszo::kod2).all(), "zankodszo.kod1", "zankod.kod1");
    m_workspace.printing().run("zankod", std::move(data), {.preview = m_preview});
}

void DictionaryForm::exportTables()
{
    // The print button is not hidden from other users as the find and show-all buttons are, so the
    // right click tests for an administrator here.
    if (!context().administrator || isEditing())
        return;
    const auto write = [this](const QString& title, const QString& name, const DataTable& table) {
        const QString path = pickSaveFile(title, m_workspace.installation().resolve(name), "dBase tábla (*.dbf *.DBF)");
        // An existing file is left alone with a notice. An empty path, which means that no file
        // was chosen, fails both tests and writes nothing.
        if (QFileInfo::exists(path))
            prompter().notice("A meglévő fájl nem írható felül: " + path);
        else if (!path.isEmpty())
            writeDbase(path, table, DbaseFormat::TwoX, CodePage::Cp1250, context().clock.today());
    };
    // Limits the item table to the dictionaries listed, so that the two exported files match when
    // the list is narrowed.
    std::vector<QString> codes;
    for (const Zankod& dictionary : m_dictionaries.all())
        codes.push_back(dictionary.kod1);
    write("Szótár fej", "ZANKOD.DBF", m_dictionaries.toDataTable());
    write("Szótár tételek", "ZANKODSZO.DBF", db().from<Zankodszo>().whereOneOf(&Zankodszo::kod1, codes).toDataTable());
}

} // namespace zan::master
