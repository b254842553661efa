#pragma once

#include "core/error.h"

#include <QStringList>

#include <functional>
#include <vector>

// The text of a layout as a tree of lines, with what it includes and uses put in place.
namespace zan::report {

struct Origin {
    QString file;
    int line = 0;
};

/// A mistake in a layout. Its message names the file and the line.
class LayoutError : public Error {
public:
    LayoutError(const Origin& origin, const QString& reason);

    const Origin& origin() const { return m_origin; }

private:
    Origin m_origin;
};

/// Gives every mistake that does not know its line this one.
template <class Step>
void atLine(const Origin& origin, Step step)
{
    try {
        step();
    } catch (const LayoutError&) {
        throw;
    } catch (const Error& error) {
        throw LayoutError(origin, error.message());
    }
}

struct SourceLine {
    Origin origin;
    QString text;
    std::vector<SourceLine> children = {}; ///< The lines indented under this one.

    /// The first word; empty for a line that begins with a bar.
    QString keyword() const;
    /// What stands between the keyword and the first bar.
    QString options() const;
    /// The texts behind the bars.
    QStringList texts() const;
};

/// The text of an included file; nothing if there is no such file.
using IncludeReader = std::function<std::optional<QString>(const QString& fileName)>;

/// The lines of `common.inc`, if there is one, then those of the text.
std::vector<SourceLine> readSource(const QString& fileName, const QString& text, const IncludeReader& readInclude);

/// The position of the first `wanted` outside braces and not behind a backslash; -1 if there is none.
qsizetype findOutsideBraces(QStringView text, QChar wanted, qsizetype from = 0);
/// The trimmed parts between such separators.
QStringList splitOutsideBraces(QStringView text, QChar separator);
/// Within an expression: the position of the first `wanted` outside quotes and brackets; -1 if there is none.
qsizetype findInExpression(QStringView text, QChar wanted, qsizetype from = 0);

} // namespace zan::report
