#pragma once

#include "report/document.h"

#include <QFont>
#include <QHash>

#include <array>

namespace zan::report {

/// The fonts of reports and the widths of their characters. Texts are set unhinted and unkerned, so that a line is
/// as wide as its characters together, on every device.
class FontBook {
public:
    /// Painters are scaled to this unit, because Qt takes a font's size in whole units only.
    static constexpr float unitsPerPoint = 20;

    static QFont qtFont(const Font& font);

    float width(QChar character, const Font& font);
    float width(QStringView text, const Font& font);

private:
    struct Face {
        // Widths in a font of size 1; 0 until measured. The array ends after the Hungarian letters.
        std::array<float, 0x180> latin{};
        QHash<QChar, float> others;
    };

    std::array<Face, 12> m_faces;
};

} // namespace zan::report
