/*
 * Reads the text of a layout into a tree of lines, by indentation, and expands include, define and
 * use on the way. treeOf() builds the tree of one file, and the Expander copies it into the
 * result, taking in the trees of included files and of defined parts. The common file goes through
 * the same Expander first, so its definitions are known to the layout. The search functions at the
 * end split a line at separators without being misled by expressions in braces.
 */
#include "report/layout_source.h"

namespace zan::report {
namespace {

constexpr int deepestNesting = 40;
// Bounds the total over all expansions, because parts that use others several times can grow
// quickly at little depth.
constexpr int mostLines = 100'000;

int indentOf(const QString& line)
{
    constexpr int tabWidth = 4;
    int indent = 0;
    for (qsizetype at = 0; at < line.size() && line[at].isSpace(); ++at)
        indent += line[at] == u'\t' ? tabWidth - indent % tabWidth : 1;
    return indent;
}

std::vector<SourceLine> treeOf(const QString& fileName, const QString& text)
{
    struct Level {
        int indent;
        // Points into the last line of the level above. That level gets no new line until this one
        // is popped, so its vector does not move meanwhile.
        std::vector<SourceLine>* lines;
    };
    std::vector<SourceLine> top;
    std::vector<Level> open{{0, &top}};
    const QStringList lines = text.split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int indent = indentOf(lines[index]);
        SourceLine line{{fileName, index + 1}, lines[index].trimmed()};
        if (line.text.isEmpty() || line.text.startsWith(u'#'))
            continue;
        // Only the backslash is dropped and the space before it stays. The joined line keeps the
        // number of its first line.
        while (line.text.endsWith(" \\") && index + 1 < lines.size())
            line.text = line.text.chopped(1) + lines[++index].trimmed();

        if (indent > open.back().indent && !open.back().lines->empty())
            open.push_back({indent, &open.back().lines->back().children});
        // Stops at the lowest level at the latest, whose indent is 0.
        while (indent < open.back().indent)
            open.pop_back();
        // With indents 0, 4 and 2 the level of 4 is popped and 2 does not match 0. An indented
        // first line ends here too, as it has no parent.
        if (indent != open.back().indent)
            throw LayoutError(line.origin, "a behúzás egyik fölötte álló soréval sem egyezik");
        if (open.size() > deepestNesting)
            throw LayoutError(line.origin, "túl mély egymásba ágyazás");
        open.back().lines->push_back(std::move(line));
    }
    return top;
}

void substitute(std::vector<SourceLine>& lines, const QStringList& arguments)
{
    for (SourceLine& line : lines) {
        QString text;
        for (qsizetype at = 0; at < line.text.size(); ++at) {
            // Only $1 to $9 are replaced, so "$12" is the first argument followed by a 2, and "$0"
            // stays as it is. A missing argument gives an empty text.
            const int number = line.text[at] == u'$' && at + 1 < line.text.size() ? line.text[at + 1].digitValue() : 0;
            if (number > 0) {
                text += arguments.value(number - 1);
                ++at;
            } else {
                text += line.text[at];
            }
        }
        line.text = text;
        substitute(line.children, arguments);
    }
}

class Expander {
public:
    explicit Expander(const IncludeReader& readInclude) : m_readInclude(readInclude) {}

    void expand(std::vector<SourceLine> lines, std::vector<SourceLine>& into, int depth)
    {
        for (SourceLine& line : lines) {
            if (depth > deepestNesting || ++m_lineCount > mostLines)
                throw LayoutError(line.origin, "túl mély egymásba ágyazás vagy körkörös hivatkozás");
            const QString keyword = line.keyword();
            if ((keyword == "include" || keyword == "use") && !line.children.empty())
                throw LayoutError(line.children.front().origin, "fölösleges behúzás");

            if (keyword == "define") {
                // Stored unexpanded, so an include or use inside it is carried out at each use. A
                // part that uses itself thus goes deeper each time until the depth limit stops it.
                m_definitions[line.options()] = std::move(line.children);
            } else if (keyword == "include") {
                expand(included(line), into, depth + 1);
            } else if (keyword == "use") {
                expand(used(line), into, depth + 1);
            } else {
                SourceLine kept{line.origin, line.text};
                // What is indented under a paragraph is its text, whatever word it begins with.
                if (keyword == "text")
                    kept.children = std::move(line.children);
                else
                    expand(std::move(line.children), kept.children, depth + 1);
                into.push_back(std::move(kept));
            }
        }
    }

private:
    std::vector<SourceLine> included(const SourceLine& line) const
    {
        const QString fileName = line.options().contains(u'.') ? line.options() : line.options() + ".inc";
        const auto text = m_readInclude(fileName);
        if (!text)
            throw LayoutError(line.origin, fileName + " nem létezik");
        return treeOf(fileName, *text);
    }

    std::vector<SourceLine> used(const SourceLine& line) const
    {
        const auto found = m_definitions.find(line.options());
        if (found == m_definitions.end())
            throw LayoutError(line.origin, "ismeretlen részlet: " + line.options());
        // A copy, since the stored lines must keep their $ marks for the next use.
        std::vector<SourceLine> lines = found->second;
        substitute(lines, line.texts());
        return lines;
    }

    // Only a reference: the reader must outlive the Expander.
    const IncludeReader& m_readInclude;
    std::map<QString, std::vector<SourceLine>> m_definitions;
    int m_lineCount = 0;
};

} // namespace

LayoutError::LayoutError(const Origin& origin, const QString& reason)
    : Error(ErrorKind::Expression,
            QString("Hibás listakép: %1, %2. sor: %3").arg(origin.file, QString::number(origin.line), reason)),
      m_origin(origin)
{
}

// With options() and texts() this divides a line: "row x | a | b" has the keyword row, the options
// x and the texts a and b. The keyword also ends at a bar, so it is empty for "| a".
QString SourceLine::keyword() const
{
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace() && text[end] != u'|')
        ++end;
    return text.first(end);
}

QString SourceLine::options() const
{
    return splitOutsideBraces(QStringView(text).sliced(keyword().size()), u'|').first();
}

QStringList SourceLine::texts() const
{
    return splitOutsideBraces(text, u'|').sliced(1);
}

std::vector<SourceLine> readSource(const QString& fileName, const QString& text, const IncludeReader& readInclude)
{
    const QString commonFile = "common.inc";
    Expander expander(readInclude);
    std::vector<SourceLine> lines;
    // Skipped when the common file itself is read, which would otherwise appear twice. It may also
    // be missing.
    if (const auto common = fileName == commonFile ? std::nullopt : readInclude(commonFile))
        expander.expand(treeOf(commonFile, *common), lines, 0);
    expander.expand(treeOf(fileName, text), lines, 0);
    return lines;
}

// Finds the character outside parentheses, strings and brackets, or gives -1, also when a string
// or bracket is not closed. For a closing brace in f("}")} it passes over the quoted one and
// returns 6.
qsizetype findInExpression(QStringView text, QChar wanted, qsizetype from)
{
    int depth = 0;
    for (qsizetype at = from; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == wanted && depth == 0)
            return at;
        if (character == u'"' || character == u'\'' || character == u'[' || character == u'{') {
            const QChar closing = character == u'[' ? QChar(u']') : character == u'{' ? QChar(u'}') : character;
            at = text.indexOf(closing, at + 1);
            if (at < 0)
                return -1;
        } else if (character == u'(') {
            ++depth;
        } else if (character == u')' && depth > 0) {
            --depth;
        }
    }
    return -1;
}

qsizetype findOutsideBraces(QStringView text, QChar wanted, qsizetype from)
{
    for (qsizetype at = from; at < text.size(); ++at) {
        if (text[at] == wanted)
            return at;
        // An escaped character is skipped but its backslash stays in the text: in "a\|b|c" the bar
        // found is the one at 4.
        if (text[at] == u'\\')
            ++at;
        else if (text[at] == u'{' && (at = findInExpression(text, u'}', at + 1)) < 0)
            return -1;
    }
    return -1;
}

QStringList splitOutsideBraces(QStringView text, QChar separator)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype end; (end = findOutsideBraces(text, separator, start)) >= 0; start = end + 1)
        parts << text.sliced(start, end - start).trimmed().toString();
    // There is at least one part, even for an empty text, which first() in options() and sliced(1)
    // in texts() rely on.
    return parts << text.sliced(start).trimmed().toString();
}

} // namespace zan::report
