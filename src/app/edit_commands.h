#pragma once

#include <QKeySequence>
#include <QString>

namespace zan {

class Prompter;

/// The editing bars of the menu. They work on the field that has the focus.
class EditCommands {
public:
    explicit EditCommands(Prompter& prompter);

    /// Hands the field the key of a standard function, so that its mask and its edit gate have their say.
    static void perform(QKeySequence::StandardKey function);
    /// Deletes the selection without touching the clipboard.
    static void clear();

    void find();
    void findAgain();
    void replace();

private:
    bool askFor(const QString& title, bool withReplacement);

    Prompter& m_prompter;
    QString m_sought;
    QString m_replacement;
};

} // namespace zan
