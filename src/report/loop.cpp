/*
 * Prints one loop block: it keeps the rows that meet the condition, splits them into nested groups
 * by equal keys, and sends heads, rows, totals and feet to the flow of its place. runLoop() builds
 * a Loop and runs it once; inside, runLevel() and runGroup() call each other one level deeper
 * until runRows() reaches the single rows. The steps share m_walk, which tells expressions where
 * they stand, so its range and position are set again after each inner level. A table lays out its
 * columns first, because captions, lines and totals are built from that grid.
 */
#include "report/composer.h"

#include <QScopedValueRollback>

namespace zan::report {
namespace {

using Kind = Block::Kind;

// The texts of a column, and of a table's group.
constexpr std::size_t captionText = 0;
constexpr std::size_t valueText = 1;
constexpr std::size_t totalText = 2;
// An index into a group's texts, not a column's, so it may have the same number as valueText.
constexpr std::size_t subtotalLabelText = 1;

// Returns row numbers of the source, not positions: from rows 4, 7 and 9, with the condition true
// for the last two, it gives 7 and 9. The walk lets the condition see the current row and ends
// with the function, before the loop begins its own.
std::vector<int> rowsWhere(ReportScope& scope, int source, const expr::Expression& condition)
{
    const std::span<const int> all = scope.rowsOf(source);
    std::vector<int> rows;
    for (ReportScope::Walk walk(scope, source, all); walk.position < std::ssize(all); ++walk.position) {
        if (condition.holds(scope))
            rows.push_back(all[walk.position]);
    }
    return rows;
}

/// One run of a loop over its rows, with its groups; for a table also its captions, lines and totals.
class Loop {
public:
    // Members are initialised in the order of their declaration, which matters: m_rows needs
    // m_source, and m_walk needs the finished m_rows. Block and style are kept by reference and
    // must outlive the loop; the place is a copy, because layOutColumns() changes its grid.
    Loop(Composer& composer, const Block& block, const Style& style, const Place& place)
        : m_composer(composer),
          m_scope(composer.scope),
          m_block(block),
          m_style(style),
          m_place(place),
          m_source(m_scope.sourceNamed(block.name)),
          m_rows(rowsWhere(m_scope, m_source, block.where)),
          m_walk(m_scope, m_source, m_rows)
    {
        // The order of the groups in the body gives the nesting, outermost first. A hidden group
        // is left out, so its key does not split the rows and the groups after it move up a level.
        for (const Block& part : block.body) {
            if (part.kind == Kind::Group && composer.styleOf(part, place).shown)
                m_groups.push_back(&part);
        }
    }

    void run()
    {
        if (m_rows.empty()) {
            runEmpty();
            return;
        }
        // Comes before the head, because it puts the table's grid into m_place, which head, rows
        // and foot are run with.
        if (isTable())
            layOutColumns();
        int heads = runHead(m_block);
        if (isTable())
            heads += addCaptions();
        runLevel(0, 0, int(m_rows.size()));
        // Without a total part the totals are still printed, with the usual label; a part that is
        // hidden suppresses them. Outside a table m_hasTotals stays false and addTotals() does
        // nothing.
        const Block* total = m_block.part(Kind::Total);
        if (!total || m_composer.styleOf(*total, m_place).shown)
            addTotals("table-total", total, 0);
        runFoot(m_block, "table-subtotal");
        popHeads(heads);
    }

private:
    // A column after its repeats are unrolled. Several entries may share one block; the saved
    // counters tell them apart.
    struct Column {
        const Block* block;
        ReportScope::Counters counters;
    };

    bool isTable() const { return m_block.kind == Kind::Table; }
    Flow& flow() const { return *m_place.flow; }

    // An unknown name gives an empty list instead of an error, so a layout may leave out styles
    // such as "table-head".
    const Attributes& namedStyle(const QString& name) const
    {
        static const Attributes none;
        const auto found = m_composer.layout.styles.find(name);
        return found == m_composer.layout.styles.end() ? none : found->second;
    }

    void runEmpty()
    {
        if (const Block* empty = m_block.part(Kind::Empty))
            m_composer.run(empty->body, m_place);
        else if (isTable() && m_source == 0)
            addBand("table-empty", {{{{"Nincs listázható adat."}}}}, {}, false);
    }

    void runLevel(std::size_t level, int begin, int end)
    {
        if (level == m_groups.size()) {
            runRows(begin, end);
        } else {
            for (int first = begin; first < end;) {
                const int next = endOfGroup(*m_groups[level], first, end);
                runGroup(level, first, next, first == begin);
                first = next;
            }
        }
        // Inner groups have narrowed the walk to their own rows. It gets the whole range back and
        // stands on the last row, because the caller now prints the totals and the foot of this
        // range.
        m_walk.cover(begin, end);
        m_walk.position = end - 1;
    }

    // Returns the position after the unbroken run of rows that have the key of the first. Equal
    // keys further on make a group of their own. The first row is passed without a comparison, so
    // a group has at least one row and runLevel() always advances. Keys A, A, B from position 0
    // give 2.
    int endOfGroup(const Block& group, int first, int end)
    {
        atLine(group.origin, [&] {
            m_walk.position = first;
            const Value key = group.arguments[0].evaluate(m_scope);
            do
                ++m_walk.position;
            while (m_walk.position < end && group.arguments[0].evaluate(m_scope) == key);
        });
        return m_walk.position;
    }

    void runGroup(std::size_t level, int begin, int end, bool isFirst)
    {
        const Block& group = *m_groups[level];
        m_walk.cover(begin, end);
        m_walk.position = begin;
        const Style style = m_composer.styleOf(group, m_place);
        // The first group of a range does not break, as the range around it has just begun and may
        // have its head on this page.
        if (!isFirst && (style.newPage || m_style.newPage))
            flow().breakPage(style.restartNumbering || m_style.restartNumbering);
        if (!group.cells.empty() && !group.cells[captionText].text.pieces.empty())
            atLine(group.origin, [&] { addBand("table-group", group.cells[captionText], group.attributes, true); });
        const int heads = runHead(group);

        runLevel(level + 1, begin, end);

        // Totals and foot come before popHeads(), so the group's repeated head is still in force
        // if they reach a new page.
        addTotals("table-subtotal", &group, subtotalLabelText);
        runFoot(group, "table-subtotal");
        popHeads(heads);
        if (style.newPage)
            flow().settle();
    }

    void runRows(int begin, int end)
    {
        if (m_composer.summaryOnly && (m_style.isDetail || (isTable() && m_source == 0)))
            return;
        // Stripes are counted from the start of the range, so they begin afresh in each group:
        // with begin at 4, row 4 is plain and row 5 striped.
        for (m_walk.position = begin; m_walk.position < end; ++m_walk.position) {
            if (m_style.newPage && m_walk.position > begin)
                flow().breakPage(m_style.restartNumbering);
            // A total does not begin a page by itself.
            if (isTable())
                addLine((m_walk.position - begin) % 2 == 1, m_hasTotals && m_walk.position + 1 == end);
            m_composer.run(m_block.body, m_place);
            // What still waits would get the page head of the next row.
            if (m_style.newPage)
                flow().settle();
        }
    }

    /// Returns how many heads it left to be repeated.
    int runHead(const Block& owner)
    {
        const Block* head = owner.part(Kind::Head);
        if (!head)
            return 0;
        const Style style = m_composer.styleOf(*head, m_place);
        if (!style.shown)
            return 0;
        // The head is composed apart from the flow, so that one finished drawing can be both added
        // here and handed over for repeating.
        Stack stack;
        m_composer.run(head->body, {&stack, m_place.x, m_place.width, style.text, m_place.grid});
        flow().addGap(m_composer.typesetter.vertical(style.before));
        flow().add(stack.drawing, true);
        if (!stack.fixed.isEmpty())
            flow().addFixed(stack.fixed, 0);
        if (style.repeated)
            flow().pushHead(stack.drawing);
        return style.repeated ? 1 : 0;
    }

    // Takes exactly the number that runHead() and addCaptions() returned. One more would remove
    // the head of an enclosing block, one less would leave a head behind after its block.
    void popHeads(int count)
    {
        for (; count > 0; --count)
            flow().popHead();
    }

    void runFoot(const Block& owner, const QString& rowStyle)
    {
        const Block* foot = owner.part(Kind::Foot);
        if (!foot)
            return;
        const Style style = m_composer.styleOf(*foot, m_place);
        if (!style.shown)
            return;
        flow().addGap(m_composer.typesetter.vertical(style.before));
        m_composer.run(foot->body, {m_place.flow, m_place.x, m_place.width, style.text, m_place.grid,
                                    isTable() ? &namedStyle(rowStyle) : nullptr});
    }

    // Makes a flat list in printing order. A repeat that counts three times around one column
    // gives three entries with different counters. This happens once, before the rows are printed,
    // so a condition around a column cannot change the columns from row to row. Blocks that hold
    // no column are passed over.
    void collectColumns(const std::vector<Block>& blocks)
    {
        for (const Block& block : blocks) {
            const bool hasColumns = holdsColumns(block);
            atLine(block.origin, [&] {
                if (block.kind == Kind::Column)
                    m_columns.push_back({&block, m_scope.counters});
                else if (block.kind == Kind::Repeat && hasColumns)
                    m_composer.count(block, [&] { collectColumns(block.body); });
                else if (block.kind == Kind::If && hasColumns)
                    collectColumns(block.arguments[0].holds(m_scope) ? block.body : block.otherwise);
            });
        }
    }

    static bool holdsColumns(const Block& block)
    {
        if (block.kind != Kind::Repeat && block.kind != Kind::If)
            return block.kind == Kind::Column;
        return std::ranges::any_of(block.body, holdsColumns) || std::ranges::any_of(block.otherwise, holdsColumns);
    }

    /// Runs a step as if it stood where the column does: within its repeats, and on its line.
    template <class Step>
    void inColumn(const Column& column, Step step)
    {
        // The earlier counters come back when the step ends, even if it throws.
        const QScopedValueRollback counters(m_scope.counters, column.counters);
        atLine(column.block->origin, step);
    }

    void layOutColumns()
    {
        collectColumns(m_block.body);
        Style common{m_place.text};
        m_scope.apply(namedStyle("table-line"), common);
        m_scope.apply(m_block.attributes, common);
        // Each column starts from a copy of this style, so an indent set on the table would be
        // repeated in every column.
        common.indent = 0;

        // Hidden columns get a style too, so that the cell index in the grid also fits m_columns.
        std::vector<Style> styles;
        for (const Column& column : m_columns) {
            inColumn(column, [&] {
                Style& style = styles.emplace_back(common);
                m_scope.apply(column.block->attributes, style);
                // The first row decides, so that the caption stands over the numbers.
                const Cell& value = column.block->cells[valueText];
                if (style.shown && style.text.align == Align::Natural && m_scope.render(value.text).isNumber)
                    style.text.align = Align::Right;
                m_hasTotals = m_hasTotals || (style.shown && column.block->cells.size() > totalText);
            });
        }
        m_grid = makeGrid(styles, m_place);
        m_grid.isTable = true;
        // Points at a member of this object, so a Loop must not be moved while it runs.
        m_place.grid = &m_grid;
    }

    /// One text of every column, in a named style. A column that lacks the text is blank.
    std::vector<PlacedCell> cellsOf(std::size_t text, const Attributes& attributes)
    {
        const Cell blank;
        std::vector<PlacedCell> cells;
        cells.reserve(m_grid.columns.size());
        for (const Grid::Column& placed : m_grid.columns) {
            const Column& column = m_columns[placed.cell];
            inColumn(column, [&] {
                Style style = placed.style;
                m_scope.apply(attributes, style);
                const Cell& cell = text < column.block->cells.size() ? column.block->cells[text] : blank;
                cells.push_back(m_composer.cellOf(cell, style, placed.x, placed.width, true));
            });
        }
        return cells;
    }

    int addCaptions()
    {
        const std::vector<PlacedCell> cells = cellsOf(captionText, namedStyle("table-head"));
        if (std::ranges::all_of(cells, &QString::isEmpty, &PlacedCell::text))
            return 0;
        const Drawing captions = m_composer.typesetter.row(cells);
        flow().add(captions, true);
        flow().pushHead(captions);
        return 1;
    }

    void addLine(bool striped, bool keepWithNext)
    {
        if (m_grid.columns.empty())
            return;
        static const Attributes plain;
        flow().add(m_composer.typesetter.row(cellsOf(valueText, striped ? m_stripe : plain)), keepWithNext);
    }

    /// The label takes the columns before the first total.
    void addTotals(const QString& styleName, const Block* owner, std::size_t labelText)
    {
        if (!m_hasTotals)
            return;
        std::vector<PlacedCell> cells = cellsOf(totalText, namedStyle(styleName));
        // Counts the columns before the first one with a total. The search has no bound of its own
        // and relies on m_hasTotals, which is set only for a shown column with a total text. If
        // the third column is the first with a total, free becomes 2.
        std::size_t free = 0;
        while (m_columns[m_grid.columns[free].cell].block->cells.size() <= totalText)
            ++free;
        if (free > 0) {
            // The stronger label is used only where groups have subtotals to tell it from. A
            // missing owner means the table has no total part.
            const bool isGrandTotal = !m_groups.empty() && (!owner || owner->kind == Kind::Total);
            const Cell usual{{{{isGrandTotal ? "Mindösszesen:" : "Összesen:"}}}};
            const Cell& label = owner && labelText < owner->cells.size() ? owner->cells[labelText] : usual;
            Style style = cells[0].style;
            style.text.align = Align::Left;
            atLine(owner ? owner->origin : m_block.origin,
                   [&] { cells[0] = m_composer.cellOf(label, style, cells[0].x, cells[free].x - cells[0].x, false); });
            // The label now spans the free columns, so their blank cells go: with free at 2, cell
            // 0 holds the label and cell 1 is erased. With free at 1 nothing is erased.
            cells.erase(cells.begin() + 1, cells.begin() + std::ptrdiff_t(free));
        }
        flow().add(m_composer.typesetter.row(cells), false);
    }

    /// One text across the whole width.
    void addBand(const QString& styleName, const Cell& text, const Attributes& attributes, bool keepWithNext)
    {
        Style style{m_place.text};
        m_scope.apply(namedStyle(styleName), style);
        m_scope.apply(attributes, style);
        const PlacedCell cell = m_composer.cellOf(text, style, m_place.x, m_place.width, false);
        flow().addGap(m_composer.typesetter.vertical(style.before));
        flow().add(m_composer.typesetter.row(std::span(&cell, 1)), keepWithNext);
    }

    Composer& m_composer;
    ReportScope& m_scope;
    const Block& m_block;
    const Style& m_style;
    Place m_place;
    const int m_source;
    const std::vector<int> m_rows;
    ReportScope::Walk m_walk;
    std::vector<const Block*> m_groups;

    const Attributes& m_stripe = namedStyle("table-stripe");
    std::vector<Column> m_columns;
    Grid m_grid;
    bool m_hasTotals = false;
};

} // namespace

void runLoop(Composer& composer, const Block& loop, const Style& style, const Place& place)
{
    Loop(composer, loop, style, place).run();
}

} // namespace zan::report
