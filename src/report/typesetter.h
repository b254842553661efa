#pragma once

#include "report/font_book.h"
#include "report/style.h"

#include <QSizeF>

#include <span>

namespace zan::report {

/// Switches bold on and off within a text.
constexpr QChar boldMark = u'\ue000';

/// A text in its place in a row.
struct PlacedCell {
    float x;
    float width;
    Style style;
    QString text;
};

/// Turns texts and boxes into drawings, for paper or for a grid of characters.
class Typesetter {
public:
    /// With a character size, everything is set in whole characters and lines of that size.
    explicit Typesetter(std::optional<QSizeF> characterSize = {}) : m_grid(characterSize) {}

    /// A drawing for each line, so that pages can break between them.
    std::vector<Drawing> paragraph(QStringView text, const TextStyle& style, float x, float width);
    Drawing row(std::span<const PlacedCell> cells);
    /// A content that was set `insetOf(style)` inside the box, with the box's background and lines.
    Drawing boxed(const Drawing& content, const Style& style, float x, float width, float leastHeight = 0) const;
    float insetOf(const Style& box) const;
    float heightOfBox(float contentHeight, const Style& box) const;
    Drawing rule(const Style& style, float x, float width) const;

    /// A vertical distance as the medium can keep it.
    float vertical(float millimetres) const;

private:
    struct Line {
        QStringView text;
        float width = 0;
        bool startsInverted = false; ///< After an odd number of bold marks.
        bool endsParagraph = false;
    };

    float widthOf(QChar character, const Font& font);
    float widthOf(QStringView text, Font font);
    float lineHeight(const TextStyle& style) const;
    float ruleRoom() const;
    float padYOf(const Style& box) const;
    float marginsOf(const Style& box) const;

    TextStyle fitted(TextStyle style, float width);
    Line takeLine(QStringView& text, bool& inverted, const TextStyle& style, float width);
    void setText(Drawing& drawing, QStringView text, const TextStyle& style, float x, float width);
    void setLine(Drawing& drawing, const Line& line, const TextStyle& style, float x, float width);
    void setSquares(Drawing& drawing, const PlacedCell& cell, float x, float width);
    void decorate(Drawing& drawing, const Style& style, float x, float width) const;

    FontBook m_fonts;
    std::optional<QSizeF> m_grid;
};

} // namespace zan::report
