#pragma once

#include "expr/expression.h"
#include "report/layout_source.h"
#include "report/style.h"
#include "report/value_format.h"

// A parsed layout. docs/layouts.md describes the language.
namespace zan::report {

/// A text with expressions in it.
struct Template {
    struct Piece {
        QString literal = {};
        expr::Expression expression = {}; ///< Shown after the literal, unless empty.
        ValueFormat format = {};
    };

    std::vector<Piece> pieces;

    /// Null unless the text is one expression and nothing else.
    const Piece* soleValue() const
    {
        const bool sole = pieces.size() == 1 && pieces[0].literal.isEmpty() && !pieces[0].expression.isEmpty();
        return sole ? &pieces[0] : nullptr;
    }
};

struct Attribute {
    const StyleWord* word;
    float value = 0;
    expr::Expression computed = {};  ///< Gives the value, unless empty.
    expr::Expression condition = {}; ///< The attribute counts only where this holds.
};

using Attributes = std::vector<Attribute>;

struct Cell {
    Template text = {};
    Attributes attributes = {};
    int span = 1;
};

struct Block {
    enum class Kind {
        Text,
        Row,
        Grid,
        Rule,
        Space,
        PageBreak,
        If,
        Repeat,
        Box,
        Side,
        At,
        Each,
        Table,
        // Only within a loop:
        Column,
        Group,
        Head,
        Foot,
        Empty,
        Total,
    };

    Kind kind;
    Origin origin;
    QString name = {}; ///< A loop's table, or the counter of a repeat.
    std::vector<expr::Expression> arguments = {};
    expr::Expression where = {};
    Attributes attributes = {};
    std::vector<Cell> cells = {}; ///< The texts behind the bars; of a grid, its columns.
    std::vector<Block> body = {};
    std::vector<Block> otherwise = {};

    /// The first block of that kind in the body; null if there is none.
    const Block* part(Kind wanted) const
    {
        const auto found = std::ranges::find(body, wanted, &Block::kind);
        return found == body.end() ? nullptr : &*found;
    }
};

/// A `sum(...)` or `count(...)`. Expressions refer to it by its number, as `total_of(3)`.
struct Aggregate {
    static constexpr auto function = u"total_of";

    QString source; ///< Empty for the rows of the innermost loop or group.
    expr::Expression term;
};

struct Layout {
    QString name;
    Paper paper;
    QString printer; ///< The printer that this layout always goes to, if any.
    Block title{Block::Kind::Text, {}};
    Block subtitle{Block::Kind::Text, {}};
    Attributes base;
    std::map<QString, Attributes> styles;
    QHash<QString, expr::Expression> lets;
    std::vector<Aggregate> aggregates;
    std::vector<Block> pageHead;
    std::vector<Block> pageFoot;
    std::vector<Block> body;
};

/// Throws LayoutError.
Layout parseLayout(const QString& name, const std::vector<SourceLine>& lines);

} // namespace zan::report
