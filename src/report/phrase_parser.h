#pragma once

#include "report/layout.h"

namespace zan::report {

/// Reads the parts of a layout's line. Mistakes are plain errors, to which the caller adds the line.
class PhraseParser {
public:
    /// Finds the layout's named styles, and adds to its aggregates.
    explicit PhraseParser(Layout& layout) : m_layout(layout) {}

    expr::Expression expression(const QString& text);
    /// A number, or an expression in braces.
    expr::Expression argument(const QString& word);
    Template text(const QString& text);
    /// A text that may begin with attributes in square brackets.
    Cell cell(const QString& text);
    Attributes attributes(const QStringList& words);
    /// The sum of a text that is one expression, in the same format.
    Template sumOf(const Template& value);

    static QStringList wordsOf(const QString& options);

private:
    QString replaceAggregates(const QString& text, int depth);
    QString addAggregate(Aggregate aggregate);
    Template::Piece value(const QString& inBraces);
    void addAttribute(const QString& word, Attributes& to);

    Layout& m_layout;
};

} // namespace zan::report
