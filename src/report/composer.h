#pragma once

#include "report/flow.h"
#include "report/report_scope.h"
#include "report/typesetter.h"

namespace zan::report {

/// The columns that rows are set in: those of a `grid` or of a `table`.
struct Grid {
    struct Column {
        float x;
        float width;
        std::size_t cell; ///< Which cell of a row goes here; columns that are not shown leave theirs out.
        Style style;
    };

    std::vector<Column> columns;
    std::size_t cellCount = 0; ///< The columns, shown or not.
    bool isTable = false;      ///< Numbers stand right by themselves.
};

/// Where blocks are set, and what they inherit.
struct Place {
    Flow* flow;
    float x;
    float width;
    TextStyle text;
    const Grid* grid = nullptr;
    const Attributes* rowStyle = nullptr; ///< Of the rows in a table's foot.
};

/// Runs the blocks of a layout, and sends what they draw to a flow.
class Composer {
public:
    Composer(const Layout& layout, ReportScope& scope, Typesetter& typesetter, bool summaryOnly);

    void run(const std::vector<Block>& blocks, const Place& place);

    /// The style of a block: what it inherits and its own attributes.
    Style styleOf(const Block& block, const Place& place) const;
    PlacedCell cellOf(const Cell& cell, Style style, float x, float width, bool inTable) const;
    /// Calls `step` for each value of a repeat's counter.
    void count(const Block& repeat, const std::function<void()>& step);

    const Layout& layout;
    ReportScope& scope;
    Typesetter& typesetter;
    const bool summaryOnly;

private:
    void run(const Block& block, const Place& place);
    void draw(const Block& block, const Style& style, const Place& place);
    void text(const Block& block, const Style& style, const Place& place);
    void row(const Block& block, const Style& style, const Place& place);
    void grid(const Block& block, const Style& style, const Place& place);
    void box(const Block& block, const Style& style, const Place& place);
    void side(const Block& block, const Style& style, const Place& place);
    void at(const Block& block, const Style& style, const Place& place);
    Drawing contentOf(const Block& box, const Style& style, float x, float width, const Place& place);
};

/// Places columns of these styles side by side, leaving out those that are not shown.
Grid makeGrid(const std::vector<Style>& columns, const Place& place);

/// Runs an `each`, a `detail` or a `table`.
void runLoop(Composer& composer, const Block& loop, const Style& style, const Place& place);

} // namespace zan::report
