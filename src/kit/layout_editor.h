#pragma once

#include "kit/window.h"
#include "report/layout_folder.h"

class QPlainTextEdit;

namespace zan {

/// Edits the text of a layout file (`frmListakep`). A text with a mistake in it is not saved; the cursor goes to the
/// mistake. Tab types a tab in the text.
class LayoutEditor : public Window {
public:
    LayoutEditor(const WindowContext& context, const QString& path, const LayoutFolder& layouts);

private:
    QString currentText() const;
    QString position() const;
    bool check();
    bool save();
    void tell(const QString& text, bool isMistake);

    /// Asks about unsaved changes first.
    bool mayClose() override;
    void focusStart() override;

    QString m_path;
    const LayoutFolder& m_layouts;
    QPlainTextEdit* m_text;
    QString m_message;
    bool m_isMistake = false;
};

} // namespace zan
