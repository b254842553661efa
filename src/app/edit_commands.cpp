/*
 * Edits the field that has the focus in two ways. The standard functions and clear() go to it as
 * key events, so the field's own key handling does the work, while search and replace reach into
 * its text through TextField. askFor() stores the sought text and the replacement in the object,
 * which lets findAgain() repeat a search and lets the dialog open with the previous texts.
 */
#include "app/edit_commands.h"

#include "core/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace zan {
namespace {

/// One face for Qt's three text editors, which share no base class. It does nothing for any other widget.
class TextField {
public:
    // At most one of the three pointers is set. A null widget, as when nothing has the focus,
    // leaves all three null.
    explicit TextField(QWidget* widget)
        : m_line(qobject_cast<QLineEdit*>(widget)),
          m_plain(qobject_cast<QPlainTextEdit*>(widget)),
          m_rich(qobject_cast<QTextEdit*>(widget))
    {
    }

    bool isWritable() const
    {
        return (m_line && !m_line->isReadOnly()) || (m_plain && !m_plain->isReadOnly())
               || (m_rich && !m_rich->isReadOnly());
    }

    // Without an editor, cursor() is a null QTextCursor, which has no selection.
    bool hasSelection() const { return m_line ? m_line->hasSelectedText() : cursor().hasSelection(); }
    int position() const { return m_line ? m_line->cursorPosition() : cursor().position(); }
    int length() const { return int(text().size()); }

    /// Selects the first occurrence at or after `from`.
    bool select(const QString& sought, int from)
    {
        // A match leaves the cursor at its end, so a search that starts from position() moves on
        // to the next one.
        const int start = int(text().indexOf(sought, from, Qt::CaseInsensitive));
        if (start < 0)
            return false;
        if (m_line) {
            m_line->setSelection(start, int(sought.size()));
            return true;
        }
        QTextCursor found = cursor();
        found.setPosition(start);
        found.setPosition(start + int(sought.size()), QTextCursor::KeepAnchor);
        m_plain ? m_plain->setTextCursor(found) : m_rich->setTextCursor(found);
        return true;
    }

    void replaceSelection(const QString& text) { m_line ? m_line->insert(text) : cursor().insertText(text); }

private:
    QTextCursor cursor() const
    {
        return m_plain ? m_plain->textCursor() : m_rich ? m_rich->textCursor() : QTextCursor();
    }

    QString text() const
    {
        // A line edit counts cursorPosition() in the displayed text, blanks of an input mask
        // included, so the search has to run on displayText() for its indexes to fit.
        return m_line ? m_line->displayText() : m_plain ? m_plain->toPlainText() : m_rich ? m_rich->toPlainText() : "";
    }

    // The field may be destroyed while the search dialog is open; these pointers then turn null
    // and the calls do nothing.
    QPointer<QLineEdit> m_line;
    QPointer<QPlainTextEdit> m_plain;
    QPointer<QTextEdit> m_rich;
};

// Wraps around: with "abc abc" and the cursor at 3, "abc" is found at 4; the next call finds
// nothing from 7 on and starts again at 0.
void selectNext(TextField field, const QString& sought, Prompter& prompter)
{
    if (!field.select(sought, field.position()) && !field.select(sought, 0))
        prompter.notice("Nem található: " + sought);
}

} // namespace

EditCommands::EditCommands(Prompter& prompter) : m_prompter(prompter) {}

void EditCommands::perform(QKeySequence::StandardKey function)
{
    QWidget* field = QApplication::focusWidget();
    if (!field)
        return;
    // A key that the field does not claim would come back here as the menu's shortcut, without end.
    const QKeyCombination keys = QKeySequence(function)[0];
    QKeyEvent claim(QEvent::ShortcutOverride, keys.key(), keys.keyboardModifiers());
    claim.ignore();
    QApplication::sendEvent(field, &claim);
    if (!claim.isAccepted())
        return;
    QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
    QApplication::sendEvent(field, &press);
}

void EditCommands::clear()
{
    // With nothing selected, the Delete key would remove the character after the cursor.
    if (TextField(QApplication::focusWidget()).hasSelection())
        perform(QKeySequence::Delete);
}

void EditCommands::find()
{
    // Taken before askFor(), whose dialog moves the focus to its own fields.
    const TextField field(QApplication::focusWidget());
    if (askFor("Keresés", false))
        selectNext(field, m_sought, m_prompter);
}

void EditCommands::findAgain()
{
    if (m_sought.isEmpty())
        find();
    else
        selectNext(TextField(QApplication::focusWidget()), m_sought, m_prompter);
}

void EditCommands::replace()
{
    TextField field(QApplication::focusWidget());
    if (!field.isWritable()) {
        m_prompter.notice("Ez a mező most nem módosítható");
        return;
    }
    if (!askFor("Csere", true))
        return;
    int count = 0;
    // A mask may refuse or shorten the new text, so the next start is taken from what really changed.
    for (int from = 0; field.select(m_sought, from); ++count) {
        // select() left the cursor at the end of the match, so stepping back by its length gives
        // the start.
        const int start = field.position() - int(m_sought.size());
        const int lengthBefore = field.length();
        field.replaceSelection(m_replacement);
        // Replacing X by YY in "aXbX": start is 1 and the length grows from 4 to 5, so the search
        // goes on from 1 + 1 + 5 - 4 = 3. The inserted text is skipped, so a replacement that
        // contains the sought text cannot loop.
        from = start + int(m_sought.size()) + field.length() - lengthBefore;
    }
    m_prompter.notice(count > 0 ? QString("%1 csere történt").arg(count) : "Nem található: " + m_sought);
}

bool EditCommands::askFor(const QString& title, bool withReplacement)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName("frmKeres");
    dialog.setWindowTitle(title);
    auto* layout = new QFormLayout(&dialog);
    const auto addField = [&](const char* name, const QString& label, const QString& text) {
        auto* field = new QLineEdit(text);
        field->setObjectName(name);
        field->setMinimumWidth(260);
        field->selectAll();
        layout->addRow(label, field);
        return field;
    };
    const QLineEdit* sought = addField("txtMit", "&Keresett szöveg:", m_sought);
    const QLineEdit* replacement = withReplacement ? addField("txtMire", "&Csere erre:", m_replacement) : nullptr;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);

    // Cancel and an empty search text both leave the stored texts as they were.
    if (dialog.exec() != QDialog::Accepted || sought->text().isEmpty())
        return false;
    m_sought = sought->text();
    // An empty replacement is accepted and deletes the matches.
    if (replacement)
        m_replacement = replacement->text();
    return true;
}

} // namespace zan
