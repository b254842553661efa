#pragma once

#include "kit/window.h"

namespace zan {

/// Shows a log, a summary or a list file in a fixed-width font. Its text box is named `edtText`.
class TextViewer : public Window {
public:
    TextViewer(const WindowContext& context, const QString& title, const QString& text);
};

} // namespace zan
