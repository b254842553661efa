#pragma once

#include "report/document.h"

#include <optional>

namespace zan::report {

/// What a block hands down to the blocks inside it.
struct TextStyle {
    Font font;
    Align align = Align::Natural;
    float leading = 1.25f;
    bool underline = false;
    bool fit = false;   ///< Shrink instead of wrapping.
    int characters = 0; ///< Shrink so that this many characters fit on a line.
};

struct Style {
    TextStyle text;

    // A width is given in one of three ways; none of them means one share.
    float millimetres = 0;
    float percent = 0;
    float shares = 0;

    float height = 0; ///< At least.
    float drop = 0;   ///< How much of the spare height lies above the text: 0 to 1.
    float before = 0;
    float after = 0;
    float indent = 0;
    float hang = 7;
    std::optional<float> padX;
    std::optional<float> padY;

    std::optional<Colour> fill;
    bool lineAbove = false;
    bool lineBelow = false;
    bool lineAtSides = false;
    float lineWidth = 0.2f;
    Colour lineColour = 0x000000;
    int squares = 0; ///< Each character in a square of its own, as on official forms.

    bool shown = true;
    bool keepWithNext = false;
    bool newPage = false;
    bool restartNumbering = false;
    bool repeated = false;
    bool summed = false;
    bool isDetail = false;

    bool isDecorated() const { return fill || lineAtSides; }
};

/// A word of the layout language that changes a style.
struct StyleWord {
    enum class Takes { Nothing, Number, Colour, Condition };

    const char* name;
    Takes takes;
    void (*apply)(Style& style, float value);
};

/// Null if there is no such word.
const StyleWord* styleWord(QStringView name);

/// Divides a width among boxes: the fixed ones get theirs, shrunk alike if they are too many, and the rest share
/// what is left.
std::vector<float> divideWidth(float width, const std::vector<Style>& boxes);

} // namespace zan::report
