/*
 * Walks the blocks of a layout and sends what they draw to the flow of the Place they are given.
 * For each block run() settles the style, narrows the place and sets the gaps, and draw() then
 * picks the method for its kind. Blocks that contain others come back to run() with a changed
 * Place, which is how text style, width and columns are handed down. Boxes run their body into a
 * Stack first, because the frame needs the height of the content. Rows, grids and side-by-side
 * boxes all get their columns from makeGrid().
 */
#include "report/composer.h"

namespace zan::report {
namespace {

using Kind = Block::Kind;

/// The width of a block that stands alone: all there is, unless it names its own.
float ownWidth(const Style& style, float available)
{
    return divideWidth(available, {style}).front();
}

} // namespace

// A hidden column gives its width to the others but keeps its number: of three columns with the
// second hidden, the two left have `cell` 0 and 2 and `cellCount` is 3. A row's third cell thus
// still finds its column.
Grid makeGrid(const std::vector<Style>& columns, const Place& place)
{
    Grid grid{.cellCount = columns.size()};
    std::vector<Style> shown;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (columns[index].shown) {
            // Position and width are filled in below, since they depend on all the shown columns
            // together.
            grid.columns.push_back({0, 0, index, columns[index]});
            shown.push_back(columns[index]);
        }
    }
    const std::vector<float> widths = divideWidth(place.width, shown);
    float x = place.x;
    for (std::size_t index = 0; index < widths.size(); ++index) {
        grid.columns[index].x = x;
        grid.columns[index].width = widths[index];
        x += widths[index];
    }
    return grid;
}

// Keeps references only, so the layout, the scope and the typesetter must outlive the composer.
Composer::Composer(const Layout& layout, ReportScope& scope, Typesetter& typesetter, bool summaryOnly)
    : layout(layout), scope(scope), typesetter(typesetter), summaryOnly(summaryOnly)
{
}

Style Composer::styleOf(const Block& block, const Place& place) const
{
    // Only the text style is inherited. Indent, gaps, width and the rest start from their defaults
    // in every block.
    Style style{place.text};
    scope.apply(block.attributes, style);
    return style;
}

void Composer::run(const std::vector<Block>& blocks, const Place& place)
{
    for (const Block& block : blocks) {
        // The parts of a loop are run by the loop.
        if (block.kind < Kind::Column)
            atLine(block.origin, [&] { run(block, place); });
    }
}

void Composer::run(const Block& block, const Place& place)
{
    const Style style = styleOf(block, place);
    // A hidden block leaves no gap either, and nothing inside it is evaluated.
    if (!style.shown)
        return;
    Place inner = place;
    inner.text = style.text;
    // A row keeps the full place, because row() gives its indent to the first cell; shifting here
    // as well would move the columns out of line with the rows around it. Other blocks are
    // narrowed, but never below 1 mm.
    if (block.kind != Kind::Row) {
        inner.x += style.indent;
        inner.width = std::max(1.f, inner.width - style.indent);
    }
    place.flow->addGap(typesetter.vertical(style.before));
    draw(block, style, inner);
    place.flow->addGap(typesetter.vertical(style.after));
}

void Composer::draw(const Block& block, const Style& style, const Place& place)
{
    switch (block.kind) {
    case Kind::Text: return text(block, style, place);
    case Kind::Row: return row(block, style, place);
    case Kind::Grid: return grid(block, style, place);
    case Kind::Box: return box(block, style, place);
    case Kind::Side: return side(block, style, place);
    case Kind::At: return at(block, style, place);
    case Kind::Rule:
        return place.flow->add(typesetter.rule(style, place.x, ownWidth(style, place.width)), style.keepWithNext);
    case Kind::Space: return place.flow->addGap(typesetter.vertical(scope.measure(block.arguments[0])));
    case Kind::PageBreak: return place.flow->breakPage(style.restartNumbering);
    case Kind::If: return run(block.arguments[0].holds(scope) ? block.body : block.otherwise, place);
    case Kind::Repeat: return count(block, [&] { run(block.body, place); });
    default: return runLoop(*this, block, style, place);
    }
}

void Composer::count(const Block& repeat, const std::function<void()>& step)
{
    // Both bounds are measured once, before the first step, and lose their fraction: 1 to 3.9 runs
    // for 1, 2 and 3. If the first is above the last, nothing runs.
    const int first = int(scope.measure(repeat.arguments[0]));
    const int last = int(scope.measure(repeat.arguments[1]));
    for (int counter = first; counter <= last; ++counter) {
        // The counter is visible to expressions only during the step, which must leave `counters`
        // as it found them, as the last entry is then removed.
        scope.counters.emplace_back(repeat.name, counter);
        step();
        scope.counters.pop_back();
    }
}

// The cell's own attributes are applied last and so win over those of the column and the row.
PlacedCell Composer::cellOf(const Cell& cell, Style style, float x, float width, bool inTable) const
{
    scope.apply(cell.attributes, style);
    // Hidden cells keep their place and width, so that their neighbours do not move, but their
    // text is not rendered.
    if (!style.shown)
        return {x, width, style, {}};
    ReportScope::Rendered rendered = scope.render(cell.text);
    style.text.fit = style.text.fit || rendered.isUnbreakable;
    // Only a number without an alignment of its own goes to the right; one that is set explicitly
    // holds.
    if (inTable && rendered.isNumber && style.text.align == Align::Natural)
        style.text.align = Align::Right;
    return {x, width, style, std::move(rendered.text)};
}

void Composer::text(const Block& block, const Style& style, const Place& place)
{
    // With two cells the first is a label that hangs to the left of the text; the text is the last
    // cell in either case.
    const bool hasLabel = block.cells.size() == 2;
    const float hang = hasLabel ? style.hang : 0;
    const float width = std::max(1.f, ownWidth(style, place.width) - hang);
    PlacedCell cell = cellOf(block.cells.back(), style, place.x + hang, width, false);
    // run() has already moved the place by the indent, which would otherwise count twice.
    cell.style.indent = 0;

    std::vector<Drawing> lines;
    // Decoration, lines and a set height need the frame of a row, so the whole text becomes one
    // drawing. A plain paragraph gives one drawing per line, between which the flow can break.
    if (style.isDecorated() || style.lineAbove || style.lineBelow || style.height > 0 || style.squares > 0)
        lines = {typesetter.row(std::span(&cell, 1))};
    else
        lines = typesetter.paragraph(cell.text, cell.style.text, cell.x, width);
    if (hasLabel) {
        const PlacedCell label = cellOf(block.cells.front(), style, place.x, hang, false);
        TextStyle labelStyle = label.style.text;
        labelStyle.fit = true;
        // Only the label's first line is used, laid over the first line of the text without
        // changing its height.
        lines.front().overlay(typesetter.paragraph(label.text, labelStyle, place.x, hang).front(), 0);
    }

    // Neither the first nor the last line of a paragraph stands alone on a page.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Of four lines the first and the third are kept with the next, which leaves a break only
        // in the middle; three lines stay together.
        const bool isLast = index + 1 == lines.size();
        place.flow->add(std::move(lines[index]), isLast ? style.keepWithNext : index == 0 || index + 2 == lines.size());
    }
}

void Composer::row(const Block& block, const Style& style, const Place& place)
{
    std::vector<const Cell*> cellByColumn;
    // A cell is entered once for each column it spans: spans of 2 and 1 give A, A, B. The index is
    // then the column's number, hidden ones included.
    for (const Cell& cell : block.cells)
        cellByColumn.insert(cellByColumn.end(), cell.span, &cell);

    Grid ownGrid;
    if (!place.grid) {
        std::vector<Style> columns(cellByColumn.size(), Style{place.text});
        for (std::size_t index = 0; index < columns.size(); ++index)
            scope.apply(cellByColumn[index]->attributes, columns[index]);
        ownGrid = makeGrid(columns, place);
    }
    const Grid& grid = place.grid ? *place.grid : ownGrid;
    // Too many cells is an error, but too few is not: the columns left over get the blank cell.
    if (cellByColumn.size() > grid.cellCount)
        throw Error(ErrorKind::Expression, "a sorban több a cella, mint az oszlop");

    const Cell blank;
    const auto cellAt = [&](const Grid::Column& column) {
        return column.cell < cellByColumn.size() ? cellByColumn[column.cell] : &blank;
    };
    std::vector<PlacedCell> cells;
    for (auto column = grid.columns.begin(); column != grid.columns.end(); ++column) {
        const Cell* cell = cellAt(*column);
        // Neighbouring columns with the same cell are merged into one, also across a hidden column
        // inside the span. The blank cell is excepted, as all missing cells share it and would run
        // together.
        if (cell != &blank && !cells.empty() && cellAt(column[-1]) == cell) {
            cells.back().width += column->width;
            continue;
        }
        // Later attributes override earlier ones: the column, the table's foot, the row, and
        // finally the cell in cellOf().
        Style cellStyle = column->style;
        if (place.rowStyle)
            scope.apply(*place.rowStyle, cellStyle);
        scope.apply(block.attributes, cellStyle);
        if (!cells.empty())
            cellStyle.indent = column->style.indent; // A row's indent is its first cell's.
        cells.push_back(cellOf(*cell, cellStyle, column->x, column->width, grid.isTable));
    }
    place.flow->add(typesetter.row(cells), style.keepWithNext);
}

void Composer::grid(const Block& block, const Style& style, const Place& place)
{
    Style common = style;
    // The place already includes the grid's indent, so the columns must not inherit it.
    common.indent = 0;
    std::vector<Style> columns(block.cells.size(), common);
    for (std::size_t index = 0; index < columns.size(); ++index)
        scope.apply(block.cells[index].attributes, columns[index]);
    const Grid grid = makeGrid(columns, place);
    // The place points to the local grid, which therefore serves only while the body runs.
    run(block.body, {place.flow, place.x, place.width, place.text, &grid});
}

Drawing Composer::contentOf(const Block& box, const Style& style, float x, float width, const Place& place)
{
    const float inset = typesetter.insetOf(style);
    // The rows of a box that only keeps them together stay in the columns around it.
    const bool isFullWidth = inset == 0 && width == place.width;
    Stack content;
    // Without the surrounding grid, a row in the body forms columns from its own cells.
    run(box.body,
        {&content, x + inset, std::max(1.f, width - 2 * inset), style.text, isFullWidth ? place.grid : nullptr});
    // Blocks with a fixed position inside the box belong to the page and are passed to the outer
    // flow instead of moving with the frame.
    if (!content.fixed.isEmpty())
        place.flow->addFixed(content.fixed, 0);
    return std::move(content.drawing);
}

void Composer::box(const Block& block, const Style& style, const Place& place)
{
    const float width = ownWidth(style, place.width);
    place.flow->add(typesetter.boxed(contentOf(block, style, place.x, width, place), style, place.x, width),
                    style.keepWithNext);
}

void Composer::side(const Block& block, const Style& style, const Place& place)
{
    std::vector<Style> styles;
    for (const Block& box : block.body)
        styles.push_back(styleOf(box, place));
    const Grid boxes = makeGrid(styles, place);

    // The boxes are drawn in two passes, since each frame needs the height of the tallest: boxes
    // of 20 and 35 mm both get 35.
    std::vector<Drawing> contents;
    Drawing all;
    for (const Grid::Column& box : boxes.columns) {
        contents.push_back(contentOf(block.body[box.cell], box.style, box.x, box.width, place));
        all.height = std::max(all.height, typesetter.heightOfBox(contents.back().height, box.style));
    }
    for (std::size_t index = 0; index < contents.size(); ++index) {
        const Grid::Column& box = boxes.columns[index];
        all.overlay(typesetter.boxed(contents[index], box.style, box.x, box.width, all.height), 0);
    }
    place.flow->add(std::move(all), style.keepWithNext);
}

void Composer::at(const Block& block, const Style& style, const Place& place)
{
    // Measured from the edge of the paper, not from the surrounding place. With a paper 210 wide
    // and a right margin of 15, an x of 120 leaves a width of 75.
    const float x = scope.measure(block.arguments[0]);
    const float y = scope.measure(block.arguments[1]);
    // A width of its own may reach into the margin.
    const float width =
        style.millimetres > 0 ? style.millimetres : std::max(1.f, layout.paper.width - layout.paper.right - x);
    if (block.cells.empty()) {
        place.flow->addFixed(typesetter.boxed(contentOf(block, style, x, width, place), style, x, width), y);
    } else {
        Style bare = style;
        bare.padY = style.padY.value_or(style.isDecorated() ? 0.5f : 0);
        const PlacedCell cell = cellOf(block.cells[0], bare, x, width, false);
        place.flow->addFixed(typesetter.row(std::span(&cell, 1)), y);
    }
}

} // namespace zan::report
