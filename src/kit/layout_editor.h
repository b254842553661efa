#pragma once

#include "report/layout_folder.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace zan {

class Prompter;

/// Edits the text of a layout file. A text with a mistake in it is not saved; the cursor goes to the mistake.
class LayoutEditor : public QDialog {
public:
    LayoutEditor(const QString& path, const LayoutFolder& layouts, Prompter& prompter, QWidget* parent);

    /// Asks about unsaved changes first.
    void reject() override;

private:
    QString currentText() const;
    bool check();
    bool save();
    void tell(const QString& text, bool isMistake);
    void showPosition();

    QString m_path;
    const LayoutFolder& m_layouts;
    Prompter& m_prompter;
    QPlainTextEdit* m_text;
    QLabel* m_message;
    QLabel* m_position;
};

} // namespace zan
