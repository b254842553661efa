/*
 * Moves a form between browsing, where its lists follow what others have stored, and editing,
 * where changes gather in one buffer until saved or cancelled. A save goes through commitTyping(),
 * the required fields, checkSave() and store(), and stops at the first refusal with the edit still
 * open. Changes made outside edit mode go through storeOrDiscard(), which does not leave them
 * pending. m_editing and the buffer's dirty state decide when catchUp() may reload and when
 * closing has to ask.
 */
#include "kit/data_form.h"

#include "kit/find_dialog.h"

#include <QApplication>
#include <QTimer>

namespace zan {
namespace {

constexpr std::chrono::seconds networkRefreshInterval{10};

} // namespace

DataForm::DataForm(const WindowContext& context, Database& db, const QString& name, const QString& title)
    : Window(context, name, title), m_buffer(db), m_bar(*this)
{
    if (!context.networkDrive)
        return;
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        // Under a dialog an operation of the form is still at work on its rows.
        const QWidget* modal = QApplication::activeModalWidget();
        if (isOpen() && (!modal || modal == this) && !QApplication::activePopupWidget())
            perform([this] { catchUp(); });
    });
    timer->start(networkRefreshInterval);
}

DataForm::~DataForm()
{
    // The base Window outlives m_buffer, which the lists were given, so the controls are let go
    // while it still exists.
    releaseControls();
}

void DataForm::setMainRows(RowSource& rows)
{
    m_main = &rows;
    rows.pinWhileEditing();
}

RowSource& DataForm::mainRows() const
{
    if (!m_main)
        throw Error("Belső hiba: az ablaknak nincs listája.");
    return *m_main;
}

void DataForm::reloadAll()
{
    const RefreshLater once(*this);
    // Taken before reading: a change stored while the lists are being read then leaves a newer
    // stamp, and the next catchUp() reads again instead of missing it.
    m_readAt = db().changeStamp();
    for (const auto& source : sources()) {
        if (!source->isFollower())
            source->reload();
    }
}

/// Shows what other forms and other users have stored meanwhile.
void DataForm::catchUp()
{
    if (m_editing || m_readAt == db().changeStamp() || m_buffer.isDirty())
        return;
    reloadLists();
    reloadAll();
}

void DataForm::setVisible(bool visible)
{
    if (visible && !std::exchange(m_prepared, true)) {
        m_bar.layOut();
        reloadAll();
    }
    Window::setVisible(visible);
}

void DataForm::returned()
{
    Window::returned();
    catchUp();
}

void DataForm::focusStart()
{
    if (m_editing)
        focusEditing();
    else if (!m_bar.edtIntSearch.takesInput() || !m_bar.edtIntSearch.focus())
        Window::focusStart();
}

bool DataForm::beginEditing()
{
    if (!m_editing && m_bar.cmdEdit.isPressable())
        edit();
    return m_editing;
}

void DataForm::enterEditMode(bool adding)
{
    // Comes before m_editing is set, since catchUp() does nothing during an edit.
    catchUp();
    m_editing = true;
    m_adding = adding;
    m_bar.showMode();
    refresh();
}

void DataForm::leaveEditMode(bool saved)
{
    dropTyping();
    m_editing = false;
    m_adding = false;
    m_bar.showMode();
    // Both flags are down by now, so an override of editEnded() cannot learn from isAdding()
    // whether a row was being added.
    editEnded(saved);
    refresh();
    if (isOpen())
        focusStart();
}

void DataForm::add()
{
    enterEditMode(true);
    // Appended only now, as the catchUp() in enterEditMode() may read the lists again.
    editedRows().append();
    focusEditing();
}

void DataForm::edit()
{
    enterEditMode(false);
    focusEditing();
}

Verdict DataForm::checkRequiredFields() const
{
    for (const auto& control : controls()) {
        const auto* input = dynamic_cast<const Input*>(control.get());
        if (Verdict missing = input && input->takesInput() ? input->checkRequired() : Verdict())
            return missing;
    }
    return {};
}

bool DataForm::save()
{
    if (!commitTyping())
        return false;
    Verdict refusal = checkRequiredFields();
    if (!refusal)
        refusal = checkSave();
    if (refusal)
        tell(*refusal, Told::Warning);
    if (refusal || !store())
        return false;
    leaveEditMode(true);
    return true;
}

bool DataForm::store(const std::function<void()>& alongside)
{
    const auto after = [this, &alongside] {
        Verdict refusal = afterStore();
        if (!refusal && alongside)
            alongside();
        return refusal;
    };
    if (const Verdict refusal =
            m_buffer.save([this] { return beforeStore(); }, after, [this] { return adoptStored(); })) {
        refresh();
        tell(*refusal, Told::Warning);
        return false;
    }
    reloadLists();
    reloadAll();
    return true;
}

bool DataForm::storeOrDiscard()
{
    const auto takeBack = [this] {
        m_buffer.discard();
        reloadAll();
    };
    try {
        if (store())
            return true;
    } catch (...) {
        // An exception takes the changes back just as a refusal does, and then goes on to the
        // caller.
        takeBack();
        throw;
    }
    takeBack();
    return false;
}

void DataForm::cancel()
{
    dropTyping();
    m_buffer.discard();
    reloadAll();
    leaveEditMode(false);
}

bool DataForm::confirmRemove()
{
    return prompter().confirm("Biztosan törölni akarja ezt a tételt?", Answer::No);
}

void DataForm::remove()
{
    if (!editedRows().hasRow() || !confirmRemove())
        return;
    editedRows().setDeleted(true);
    storeOrDiscard();
}

void DataForm::find()
{
    StoredRows& rows = *mainStoredRows();
    const std::optional<expr::Expression> condition = askCondition(context(), *db().table(rows.rowType().name()));
    if (!condition)
        return;
    // The new condition replaces the present one instead of narrowing it. The old one is kept so
    // that a search without a match leaves the filter as it was.
    const expr::Expression before = rows.condition();
    rows.setCondition(*condition);
    if (!rows.hasRow()) {
        rows.setCondition(before);
        prompter().warn("A megadott feltételnek egy tétel sem felel meg.");
    }
}

void DataForm::showAll()
{
    if (StoredRows* rows = mainStoredRows())
        rows->setCondition({});
}

void DataForm::gridLeft()
{
    if (!m_editing && m_buffer.isDirty())
        storeOrDiscard();
}

bool DataForm::mayClose()
{
    // A failed store has already taken the changes back, so this close is refused but the next one
    // finds nothing pending.
    if (!m_editing)
        return !m_buffer.isDirty() || storeOrDiscard();
    // With nothing typed or changed the answer is No without asking: cancel() ends the edit,
    // m_editing falls and the window may close. Answering Cancel leaves m_editing set, which keeps
    // it open, and Yes closes it only if save() succeeds.
    const Answer answer =
        hasTyping() || m_buffer.isDirty() ? prompter().askYesNoCancel("Menti a változtatásokat?") : Answer::No;
    if (answer == Answer::No)
        cancel();
    return answer == Answer::Yes ? save() : !m_editing;
}

} // namespace zan
