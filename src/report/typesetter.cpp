/*
 * Breaks texts into lines and places them, with backgrounds and ruled lines, in drawings measured
 * in millimetres. Text passes through fitted, which may shrink the font, then takeLine, which cuts
 * one line off the front, then setLine, which appends it at the bottom of a drawing and adds to
 * its height. A row sets its cells apart and overlays them once the tallest is known, while boxed
 * wraps a finished drawing. If m_grid is set, widths and line heights come from the character
 * size, and padding and shrinking to the width are dropped.
 */
#include "report/typesetter.h"

#include <cmath>

namespace zan::report {
namespace {

// Paddings in millimetres for styles that give none of their own.
constexpr float cellPadX = 1.2f;
constexpr float cellPadY = 0.5f;
constexpr float boxPad = 2;
constexpr float squareSide = 5.5f;
// Absorbs the rounding in sums of float widths, so that a text that just fits is not broken or
// shrunk.
constexpr float tolerance = 0.01f;
/// A word that is wider than its place is shrunk, unless it is wider by more than this: then it is broken.
constexpr float mostShrinking = 1.7f;

/// Every size is a font of its own to Qt, so shrunken sizes go in steps.
float shrunk(float size, float factor)
{
    // Rounds down, so that the text still fits: size 12 by 0.77 is 9.24 and becomes 9.2. Below
    // size 1 nothing shrinks further, and a very long text may then stick out.
    return std::max(1.f, std::floor(size * factor * 10) / 10);
}

Font inverted(Font font, bool invert)
{
    // A mark flips the weight the style asks for, so within a bold text it switches to regular.
    font.bold ^= invert;
    return font;
}

} // namespace

float Typesetter::vertical(float millimetres) const
{
    return m_grid ? float(std::round(millimetres / m_grid->height()) * m_grid->height()) : millimetres;
}

float Typesetter::widthOf(QChar character, const Font& font)
{
    return m_grid ? float(m_grid->width()) : m_fonts.width(character, font);
}

// The font is a copy, so the marks flip only this one. They add no width themselves.
float Typesetter::widthOf(QStringView text, Font font)
{
    float sum = 0;
    for (const QChar character : text) {
        if (character == boldMark)
            font.bold = !font.bold;
        else
            sum += widthOf(character, font);
    }
    return sum;
}

float Typesetter::lineHeight(const TextStyle& style) const
{
    return m_grid ? float(m_grid->height()) : style.font.size * millimetresPerPoint * style.leading;
}

/// On paper a line is drawn on the edge of its box; in plain text it takes a line of its own.
float Typesetter::ruleRoom() const
{
    return m_grid ? float(m_grid->height()) : 0;
}

// Measures by the digit zero: 40 characters of 2 mm need 80, so in a width of 60 size 10 becomes
// 7.5. Asking for a number of characters also turns on fit, so longer lines are shrunk by setLine
// rather than wrapped.
TextStyle Typesetter::fitted(TextStyle style, float width)
{
    const float needed = float(style.characters) * widthOf(u'0', style.font);
    if (needed > width)
        style.font.size = shrunk(style.font.size, width / needed);
    style.fit = style.fit || style.characters > 0;
    return style;
}

// Cuts the next line off the front of text and leaves the rest there; isInverted carries the state
// of the bold marks from line to line. A line ends at a newline, before a gap, after a hyphen
// between letters or, in a far too long word, between two characters.
Typesetter::Line Typesetter::takeLine(QStringView& text, bool& isInverted, const TextStyle& style, float width)
{
    // Keeps the bold state as well, because marks between the break and the overflow are read
    // again with the next line.
    struct Break {
        qsizetype end;
        float width;
        bool inverted;
    };
    std::optional<Break> last;
    Line line{.startsInverted = isInverted};
    qsizetype at = 0;
    for (; at < text.size() && text[at] != u'\n'; ++at) {
        const QChar character = text[at];
        if (character == boldMark) {
            isInverted = !isInverted;
            continue;
        }
        // Only the first space of a gap counts, so the spaces at a break are not part of the
        // line's width.
        const bool startsGap = character == u' ' && at > 0 && text[at - 1] != u' ';
        // "well-known" may break after its hyphen, but "-5" and "2-3" stay whole.
        const bool followsHyphen = at > 1 && text[at - 1] == u'-' && text[at - 2].isLetter() && character.isLetter();
        if (startsGap || followsHyphen)
            last = {at, line.width, isInverted};

        const float next = line.width + widthOf(character, inverted(style.font, isInverted));
        // In a width of 20, a first word of 30 stays whole and is shrunk later, but one that
        // passes 34 is broken there. Requiring at > 0 makes each call consume something; without
        // it the callers' loops might never end.
        if (!style.fit && next > width + tolerance && character != u' ' && at > 0
            && (last || next > width * mostShrinking)) {
            const Break chosen = last.value_or(Break{at, line.width, isInverted});
            line.text = text.first(chosen.end);
            line.width = chosen.width;
            isInverted = chosen.inverted;
            text = text.sliced(chosen.end);
            while (text.startsWith(u' '))
                text = text.sliced(1);
            return line;
        }
        line.width = next;
    }
    line.text = text.first(at);
    line.endsParagraph = true;
    // Skips the newline too. A final newline therefore adds no empty line, while two in a row
    // inside a text leave one between them.
    text = text.sliced(std::min(at + 1, text.size()));
    return line;
}

void Typesetter::setLine(Drawing& drawing, const Line& line, const TextStyle& style, float x, float width)
{
    const float height = lineHeight(style);
    const float rise = m_grid ? height / 2 : height / 2 + style.font.size * millimetresPerPoint * 0.34f;
    TextRun run{x, drawing.height + rise, rise, inverted(style.font, line.startsInverted)};
    // Grows before the return below, so that an empty line still takes its height.
    drawing.height += height;
    if (line.text.isEmpty())
        return;

    float used = line.width;
    // Reached by lines set to fit and by single words that takeLine left too wide. The new width
    // follows from the size actually chosen, which rounding may have made smaller than asked.
    if (used > width + tolerance && !m_grid) {
        run.font.size = shrunk(run.font.size, width / used);
        used *= run.font.size / style.font.size;
    }
    const bool justified = style.align == Align::Justify && !line.endsParagraph && !m_grid && line.text.contains(u' ');
    const float side = style.align == Align::Right ? 1 : style.align == Align::Centre ? 0.5f : 0;
    run.x += (width - used) * side;
    // Must come before run.x is moved to the anchor below, since the patch starts at the left edge
    // of the text.
    if (style.underline && !m_grid)
        drawing.patches.push_back({run.x, run.baseline + 0.4f, justified ? width : used, 0.15f, run.font.colour});

    // A line in one piece is anchored at its left edge, middle or right edge, so its alignment
    // does not hang on the measured width.
    if (!justified && !line.text.contains(boldMark)) {
        run.x += used * side;
        run.align = side == 0 ? Align::Left : style.align;
        drawing.addText(run, line.text);
        return;
    }

    // With 6 mm to spare and three spaces, each space grows by 2 mm. A justified line has at least
    // one space, so the divisor is not zero.
    const float stretch = justified ? (width - used) / float(line.text.count(u' ')) : 0;
    qsizetype start = 0;
    // Goes one step past the end, where a made-up mark flushes the last piece.
    for (qsizetype at = 0; at <= line.text.size(); ++at) {
        const QChar character = at < line.text.size() ? line.text[at] : boldMark;
        if (character != boldMark && !(justified && character == u' '))
            continue;
        const QStringView piece = line.text.sliced(start, at - start);
        if (!piece.isEmpty())
            drawing.addText(run, piece);
        // Measured before the weight flips, in the font the piece was drawn with.
        run.x += widthOf(piece, run.font);
        if (character == boldMark)
            run.font.bold = !run.font.bold;
        else
            run.x += widthOf(character, run.font) + stretch;
        start = at + 1;
    }
}

// The loop runs at least once, so an empty text still takes up one line.
void Typesetter::setText(Drawing& drawing, QStringView text, const TextStyle& wanted, float x, float width)
{
    const TextStyle style = fitted(wanted, width);
    bool isInverted = false;
    do
        setLine(drawing, takeLine(text, isInverted, style, width), style, x, width);
    while (!text.isEmpty());
}

std::vector<Drawing> Typesetter::paragraph(QStringView text, const TextStyle& wanted, float x, float width)
{
    const TextStyle style = fitted(wanted, width);
    std::vector<Drawing> lines;
    bool isInverted = false;
    do
        setLine(lines.emplace_back(), takeLine(text, isInverted, style, width), style, x, width);
    while (!text.isEmpty());
    return lines;
}

// Each character gets a square, and longer texts get more squares than asked for, so nothing is
// cut. Ten squares in 40 mm are 4 mm wide instead of 5.5. Bold marks go first, or they would take
// squares of their own.
void Typesetter::setSquares(Drawing& drawing, const PlacedCell& cell, float x, float width)
{
    const QString text = QString(cell.text).remove(boldMark);
    const int count = std::max(cell.style.squares, int(text.size()));
    const float side = std::min(squareSide, width / float(count));
    const bool toTheRight = cell.style.text.align == Align::Right;
    const QString padded = toTheRight ? text.rightJustified(count) : text.leftJustified(count);

    Style square{.lineAbove = true, .lineBelow = true, .lineAtSides = true};
    square.lineWidth = cell.style.lineWidth;
    square.lineColour = cell.style.lineColour;
    TextStyle letter = cell.style.text;
    letter.align = Align::Centre;
    // Cancels the font size in lineHeight, so that the line comes out as high as squareSide.
    letter.leading = squareSide / (letter.font.size * millimetresPerPoint);
    for (int index = 0; index < count; ++index) {
        const float left = x + (toTheRight ? width - side * float(count) : 0) + side * float(index);
        // setText appends below the current height, so each square has to start again from the
        // top.
        drawing.height = 0;
        setText(drawing, QStringView(padded).sliced(index, 1), letter, left, side);
        decorate(drawing, square, left, side);
    }
}

Drawing Typesetter::row(std::span<const PlacedCell> cells)
{
    std::vector<Drawing> contents(cells.size());
    const auto padYOfCell = [this](const Style& style) { return m_grid ? 0 : style.padY.value_or(cellPadY); };
    float inner = 0;
    float above = 0;
    float below = 0;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const PlacedCell& cell = cells[index];
        const Style& style = cell.style;
        // Bare cells reach the edges of their row, to line up with the paragraphs around it.
        const float usualPad = m_grid ? float(m_grid->width()) / 2 : style.padX.value_or(cellPadX);
        // Padding at the row's outer edges is kept only if asked for or if a fill or side lines
        // would otherwise touch the text.
        const float outerPad = !m_grid && (style.padX || style.isDecorated()) ? usualPad : 0;
        const float left = (index == 0 ? outerPad : usualPad) + style.indent;
        // Never below 1 mm, because the width is used in divisions and as a place for text.
        const float width = std::max(1.f, cell.width - left - (index + 1 == cells.size() ? outerPad : usualPad));
        if (style.squares > 0 && !m_grid)
            setSquares(contents[index], cell, cell.x + left, width);
        else
            setText(contents[index], cell.text, style.text, cell.x + left, width);
        inner = std::max({inner, contents[index].height + 2 * padYOfCell(style), vertical(style.height)});
        above = style.lineAbove ? ruleRoom() : above;
        below = style.lineBelow ? ruleRoom() : below;
    }

    Drawing result{above + inner + below};
    // Backgrounds first, or one would cover half of its neighbour's line.
    for (const PlacedCell& cell : cells) {
        if (!cell.style.fill)
            continue;
        // Looks only at the last patch, so cells have to come from left to right. Equal fills from
        // 0 to 40 and 40 to 70 become one patch of 70.
        Patch* previous = result.patches.empty() ? nullptr : &result.patches.back();
        if (previous && previous->colour == *cell.style.fill && previous->x + previous->width > cell.x - tolerance)
            previous->width = cell.x + cell.width - previous->x; // One patch shows no seams.
        else
            result.patches.push_back({cell.x, 0, cell.width, result.height, *cell.style.fill});
    }
    // A second pass, because lines and spare height depend on the tallest cell.
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const Style& style = cells[index].style;
        const float pad = padYOfCell(style);
        decorate(result, style, cells[index].x, cells[index].width);
        // If inner is 12, pad 0.5 and the content 5, 6 mm are spare; a drop of 0.5 puts the
        // content 3.5 below the upper line's room.
        result.overlay(contents[index],
                       above + pad + vertical((inner - 2 * pad - contents[index].height) * style.drop));
    }
    return result;
}

// The drawing must have its final height by now, as the lower and side lines are placed by it.
// Horizontal lines reach half a pen beyond both sides to close the corners.
void Typesetter::decorate(Drawing& drawing, const Style& style, float x, float width) const
{
    const float pen = style.lineWidth;
    const auto horizontal = [&](float y) {
        drawing.patches.push_back({x - pen / 2, y - pen / 2, width + pen, pen, style.lineColour, true});
    };
    if (style.lineAbove)
        horizontal(ruleRoom() / 2);
    if (style.lineBelow)
        horizontal(drawing.height - ruleRoom() / 2);
    if (style.lineAtSides) {
        for (const float edge : {x, x + width})
            drawing.patches.push_back({edge - pen / 2, 0, pen, drawing.height, style.lineColour});
    }
}

// The caller has to set the content at this distance from the sides, since boxed moves it only
// vertically.
float Typesetter::insetOf(const Style& box) const
{
    return m_grid ? 0 : box.padX.value_or(box.isDecorated() ? boxPad : 0);
}

float Typesetter::padYOf(const Style& box) const
{
    return m_grid ? 0 : box.padY.value_or(box.isDecorated() ? boxPad : 0);
}

float Typesetter::marginsOf(const Style& box) const
{
    return 2 * padYOf(box) + ruleRoom() * float(box.lineAbove + box.lineBelow);
}

float Typesetter::heightOfBox(float contentHeight, const Style& box) const
{
    return std::max(contentHeight + marginsOf(box), vertical(box.height));
}

// The box is as high as the content with its margins, the style's height or leastHeight, whichever
// is most. What exceeds the need is divided by drop, and the fill goes in first to lie beneath the
// content.
Drawing Typesetter::boxed(const Drawing& content, const Style& style, float x, float width, float leastHeight) const
{
    const float above = padYOf(style) + (style.lineAbove ? ruleRoom() : 0);
    const float needed = content.height + marginsOf(style);
    Drawing result{std::max(heightOfBox(content.height, style), leastHeight)};
    if (style.fill)
        result.patches.push_back({x, 0, width, result.height, *style.fill});
    result.overlay(content, above + vertical((result.height - needed) * style.drop));
    decorate(result, style, x, width);
    return result;
}

// On paper the line keeps half a millimetre free above and below.
Drawing Typesetter::rule(const Style& style, float x, float width) const
{
    Drawing result{m_grid ? ruleRoom() : style.lineWidth + 1};
    result.patches.push_back(
        {x, (result.height - style.lineWidth) / 2, width, style.lineWidth, style.lineColour, true});
    return result;
}

} // namespace zan::report
