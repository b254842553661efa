/*
 * Turns words of the layout language into changes of a Style and divides a width among boxes. The
 * table pairs a word with the kind of value it takes and a function; styleWord finds the entry,
 * and its caller runs apply on a style. Numbers, colours and conditions all travel as a float,
 * which entries that take nothing ignore. Words act on one style in turn, so a later one can
 * override an earlier one, as "regular" does "bold"; "when" can only hide, because it is combined
 * with the value so far.
 */
#include "report/style.h"

#include <algorithm>

namespace zan::report {
namespace {

using Takes = StyleWord::Takes;

// Sets all three ways at once, so that the last width word wins: "width" 30 followed by "percent"
// 25 leaves 25 percent and no millimetres. Otherwise divideWidth would add the two.
void setWidth(Style& style, float millimetres, float percent, float shares)
{
    style.millimetres = millimetres;
    style.percent = percent;
    style.shares = shares;
}

// A float holds every 24-bit colour exactly.
const StyleWord words[] = {
    {"size", Takes::Number, [](Style& s, float v) { s.text.font.size = std::clamp(v, 2.f, 200.f); }},
    {"colour", Takes::Colour, [](Style& s, float v) { s.text.font.colour = Colour(v); }},
    {"sans", Takes::Nothing, [](Style& s, float) { s.text.font.family = Family::Sans; }},
    {"serif", Takes::Nothing, [](Style& s, float) { s.text.font.family = Family::Serif; }},
    {"mono", Takes::Nothing, [](Style& s, float) { s.text.font.family = Family::Mono; }},
    {"bold", Takes::Nothing, [](Style& s, float) { s.text.font.bold = true; }},
    {"italic", Takes::Nothing, [](Style& s, float) { s.text.font.italic = true; }},
    {"regular", Takes::Nothing, [](Style& s, float) { s.text.font.bold = s.text.font.italic = false; }},
    {"underline", Takes::Nothing, [](Style& s, float) { s.text.underline = true; }},
    {"left", Takes::Nothing, [](Style& s, float) { s.text.align = Align::Left; }},
    {"centre", Takes::Nothing, [](Style& s, float) { s.text.align = Align::Centre; }},
    {"right", Takes::Nothing, [](Style& s, float) { s.text.align = Align::Right; }},
    {"justify", Takes::Nothing, [](Style& s, float) { s.text.align = Align::Justify; }},
    {"leading", Takes::Number, [](Style& s, float v) { s.text.leading = std::clamp(v, 0.8f, 5.f); }},
    {"fit", Takes::Nothing, [](Style& s, float) { s.text.fit = true; }},
    {"chars", Takes::Number, [](Style& s, float v) { s.text.characters = int(v); }},

    {"width", Takes::Number, [](Style& s, float v) { setWidth(s, v, 0, 0); }},
    {"percent", Takes::Number, [](Style& s, float v) { setWidth(s, 0, v, 0); }},
    {"shares", Takes::Number, [](Style& s, float v) { setWidth(s, 0, 0, v); }},
    {"height", Takes::Number, [](Style& s, float v) { s.height = v; }},
    {"middle", Takes::Nothing, [](Style& s, float) { s.drop = 0.5f; }},
    {"bottom", Takes::Nothing, [](Style& s, float) { s.drop = 1; }},
    {"before", Takes::Number, [](Style& s, float v) { s.before = v; }},
    {"after", Takes::Number, [](Style& s, float v) { s.after = v; }},
    {"indent", Takes::Number, [](Style& s, float v) { s.indent = v; }},
    {"hang", Takes::Number, [](Style& s, float v) { s.hang = v; }},
    {"pad", Takes::Number, [](Style& s, float v) { s.padX = s.padY = v; }},
    {"pad-x", Takes::Number, [](Style& s, float v) { s.padX = v; }},
    {"pad-y", Takes::Number, [](Style& s, float v) { s.padY = v; }},

    {"fill", Takes::Colour, [](Style& s, float v) { s.fill = Colour(v); }},
    {"line-above", Takes::Nothing, [](Style& s, float) { s.lineAbove = true; }},
    {"line-below", Takes::Nothing, [](Style& s, float) { s.lineBelow = true; }},
    {"line-sides", Takes::Nothing, [](Style& s, float) { s.lineAtSides = true; }},
    {"frame", Takes::Nothing, [](Style& s, float) { s.lineAbove = s.lineBelow = s.lineAtSides = true; }},
    {"line-width", Takes::Number, [](Style& s, float v) { s.lineWidth = v; }},
    {"line-colour", Takes::Colour, [](Style& s, float v) { s.lineColour = Colour(v); }},
    {"squares", Takes::Number, [](Style& s, float v) { s.squares = int(v); }},

    {"when", Takes::Condition, [](Style& s, float v) { s.shown = s.shown && v != 0; }},
    {"keep", Takes::Nothing, [](Style& s, float) { s.keepWithNext = true; }},
    {"new-page", Takes::Nothing, [](Style& s, float) { s.newPage = true; }},
    {"restart", Takes::Nothing, [](Style& s, float) { s.newPage = s.restartNumbering = true; }},
    {"repeated", Takes::Nothing, [](Style& s, float) { s.repeated = true; }},
    {"sum", Takes::Nothing, [](Style& s, float) { s.summed = true; }},
    {"detail", Takes::Nothing, [](Style& s, float) { s.isDetail = true; }},
};

} // namespace

const StyleWord* styleWord(QStringView name)
{
    // The comparison is exact, case included.
    const auto found =
        std::ranges::find_if(words, [name](const StyleWord& word) { return name == QLatin1String(word.name); });
    // A match points into the constant table, so it stays valid and nobody has to free it.
    return found == std::end(words) ? nullptr : found;
}

// Returns one width for each box, in the same order. Of 180 mm, boxes with 30 mm, 25 percent, two
// shares and no width at all get 30, 45, 70 and 35: the fixed ones take 75, and the 105 left are
// split into three shares.
std::vector<float> divideWidth(float width, const std::vector<Style>& boxes)
{
    const auto fixedOf = [width](const Style& box) { return box.millimetres + box.percent * width / 100; };
    // A fixed part rules out shares, and a box with neither counts as one share. So wherever the
    // division by the sum of shares is reached, that sum is above zero.
    const auto sharesOf = [&](const Style& box) { return fixedOf(box) > 0 ? 0 : box.shares > 0 ? box.shares : 1; };
    float fixed = 0;
    float shares = 0;
    for (const Style& box : boxes) {
        fixed += fixedOf(box);
        shares += sharesOf(box);
    }

    // However many fixed columns there are, the others keep some room.
    const float forFixed = std::min(fixed, shares > 0 ? width * 0.88f : width);
    // With 100 mm for boxes of 80 mm, 60 mm and no width, forFixed is 88: the first two shrink to
    // about 50.3 and 37.7, and the last gets 12. Fixed boxes alone may fill the whole width, but
    // are not stretched to it.
    std::vector<float> widths;
    for (const Style& box : boxes)
        widths.push_back(fixedOf(box) > 0 ? fixedOf(box) * forFixed / fixed
                                          : (width - forFixed) * sharesOf(box) / shares);
    return widths;
}

} // namespace zan::report
