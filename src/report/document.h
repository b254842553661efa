#pragma once

#include <QString>

#include <vector>

// Finished pages, independent of any device. Lengths are millimetres, font sizes points.
namespace zan::report {

using Colour = quint32; ///< 0xRRGGBB

constexpr float millimetresPerPoint = 25.4f / 72;

/// Stands in a text for the number of pages, which is known only when the last one is made.
constexpr QChar pageTotalMark = u'\ue001';

enum class Align : quint8 { Natural, Left, Centre, Right, Justify };
enum class Family : quint8 { Sans, Serif, Mono };

struct Font {
    float size = 9;
    Colour colour = 0x000000;
    Family family = Family::Sans;
    bool bold = false;
    bool italic = false;

    bool operator==(const Font&) const = default;
};

/// A piece of one line in one font.
struct TextRun {
    float x; ///< Of its left end, its middle or its right end, as `align` says.
    float baseline;
    float rise; ///< From the baseline to the top of the line.
    Font font;
    Align align = Align::Left;
    int offset = 0; ///< In the drawing's characters.
    int length = 0;
};

/// A filled rectangle: a background or, if thin, a line.
struct Patch {
    float x;
    float y;
    float width;
    float height;
    Colour colour;
    bool isRule = false; ///< A horizontal line that plain text shows too.
};

/// The texts share one string, so that ten thousand pages stay small.
struct Drawing {
    float height = 0;
    QString characters;
    std::vector<TextRun> texts;
    std::vector<Patch> patches;

    bool isEmpty() const { return texts.empty() && patches.empty(); }
    void addText(TextRun run, QStringView text);
    /// Draws another one on this, `y` lower. The height stays.
    void overlay(const Drawing& other, float y);
    /// Draws another one below this.
    void append(const Drawing& other);
    /// Takes away the lines that reach below `limit`, and returns them moved to the top.
    Drawing cutAt(float limit);
};

struct Page {
    Drawing drawing;
    int total = 0; ///< The pages counted together with this one; 0 while that is not known.

    QString textOf(const TextRun& run) const;
};

struct Paper {
    float width = 210;
    float height = 297;
    float left = 15;
    float top = 12;
    float right = 15;
    float bottom = 12;

    float contentWidth() const { return width - left - right; }
    float contentHeight() const { return height - top - bottom; }
};

struct Document {
    QString title;
    Paper paper;
    std::vector<Page> pages;
};

} // namespace zan::report
