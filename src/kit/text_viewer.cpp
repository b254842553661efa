/*
 * Fills a window with a read-only box of unwrapped text and a button that closes it.
 */
#include "kit/text_viewer.h"

#include "kit/look.h"

#include <QPlainTextEdit>

namespace zan {

TextViewer::TextViewer(const WindowContext& context, const QString& title, const QString& text)
    : Window(context, "szoveg", title)
{
    auto* box = new QPlainTextEdit(text);
    box->setObjectName("edtText");
    box->setReadOnly(true);
    // Set after setReadOnly(), which by itself leaves selection by the mouse only.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(fixedPitchFont(font()));
    setPreferredSize(780, 480);
    body().fill(box).buttons(button("cmdExit", "Bezár", [this] { dismiss(); }).icon("window-close"));
}

} // namespace zan
