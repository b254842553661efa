/*
 * Turns the tree of source lines into a Layout. Each top-level line is first tried as a setting,
 * which fills a field of the layout, and otherwise becomes a block. Blocks are checked against the
 * grammar table and against the blocks around them, then their children are read the same way.
 * Phrases such as expressions and attributes go to a PhraseParser that works on the same layout,
 * so the order of lines matters: a style or setting counts from where it has been read.
 */
#include "report/layout.h"
#include "report/phrase_parser.h"

namespace zan::report {
namespace {

using Kind = Block::Kind;

/// What a keyword takes.
struct Grammar {
    // Empty for a line that begins with a bar, which is a row without the word.
    const char* keyword;
    Kind kind;
    // How many words after the keyword, and after a name if there is one, are taken as arguments;
    // fewer are an error.
    int arguments;
    int mostTexts;
    bool hasBody;
};

constexpr int anyNumber = 1000;

// The counts for "if" are not used, because addBlock() reads its condition from the raw line.
// "each" and "detail" share a kind and differ only in the attribute that readOptions() adds.
constexpr Grammar grammars[] = {
    {"text", Kind::Text, 0, 2, false},       {"", Kind::Row, 0, anyNumber, false},
    {"row", Kind::Row, 0, anyNumber, false}, {"grid", Kind::Grid, 0, 0, true},
    {"rule", Kind::Rule, 0, 0, false},       {"space", Kind::Space, 1, 0, false},
    {"page", Kind::PageBreak, 0, 0, false},  {"if", Kind::If, 0, 0, true},
    {"repeat", Kind::Repeat, 2, 0, true},    {"box", Kind::Box, 0, 0, true},
    {"side", Kind::Side, 0, 0, true},        {"at", Kind::At, 2, 1, true},
    {"each", Kind::Each, 0, 0, true},        {"detail", Kind::Each, 0, 0, true},
    {"table", Kind::Table, 0, 0, true},      {"column", Kind::Column, 0, 3, false},
    {"group", Kind::Group, 1, 2, true},      {"head", Kind::Head, 0, 0, true},
    {"foot", Kind::Foot, 0, 0, true},        {"empty", Kind::Empty, 0, 0, true},
    {"total", Kind::Total, 0, 1, false},
};

// The message has no place in it, so callers run inside atLine(), which gets the origin of the
// line.
[[noreturn]] void fail(const QString& reason)
{
    throw Error(ErrorKind::Expression, reason);
}

/// The blocks around a line, the outermost first.
using Parents = std::vector<Kind>;

// At the top level there are no parents, so the kinds that need a certain parent are refused there
// and the rest are accepted. A group takes only heads and feet directly, a side only boxes.
bool mayStandIn(Kind kind, const Parents& parents)
{
    const auto parentIs = [&](auto... wanted) { return !parents.empty() && ((parents.back() == wanted) || ...); };
    // A repeat or an if only decides how many times its lines are there.
    const auto owner = std::find_if(parents.rbegin(), parents.rend(),
                                    [](Kind parent) { return parent != Kind::Repeat && parent != Kind::If; });
    switch (kind) {
    // Looks through repeats and ifs: a column in an if in a table is accepted, while a total in
    // the same place is refused, as its direct parent is the if.
    case Kind::Column: return owner != parents.rend() && *owner == Kind::Table;
    case Kind::Total: return parentIs(Kind::Table);
    case Kind::Group:
    case Kind::Empty: return parentIs(Kind::Each, Kind::Table);
    case Kind::Head:
    case Kind::Foot: return parentIs(Kind::Each, Kind::Table, Kind::Group);
    case Kind::Box: return !parentIs(Kind::Group);
    default: return !parentIs(Kind::Group, Kind::Side);
    }
}

class LayoutParser {
public:
    explicit LayoutParser(Layout& layout) : m_layout(layout), m_phrases(layout) {}

    void parse(const std::vector<SourceLine>& lines)
    {
        for (const SourceLine& line : lines) {
            atLine(line.origin, [&] {
                if (!readSetting(line))
                    addBlock(line, m_layout.body, {});
            });
        }
    }

private:
    /// False if the line is no setting.
    bool readSetting(const SourceLine& line)
    {
        const QString keyword = line.keyword();
        const QStringList words = PhraseParser::wordsOf(line.options());
        // Comes before the other settings because "page break" has the same keyword and must fall
        // through to addBlock(). The blocks are checked as if they stood in a box, so loop parts
        // such as columns are refused. A second page head replaces the first.
        if (keyword == "page" && (line.options() == "head" || line.options() == "foot")) {
            (line.options() == "head" ? m_layout.pageHead : m_layout.pageFoot) = blocksOf(line.children, {Kind::Box});
            return true;
        }
        if (keyword == "title" || keyword == "subtitle") {
            Block& block = keyword == "title" ? m_layout.title : m_layout.subtitle;
            block.origin = line.origin;
            block.cells = {{m_phrases.text(onlyTextOf(line))}};
        } else if (keyword == "printer") {
            m_layout.printer = onlyTextOf(line);
        } else if (keyword == "paper") {
            readPaper(words);
        } else if (keyword == "margins") {
            readMargins(words);
        } else if (keyword == "font") {
            // Several font lines add up, whereas a style defined again replaces the earlier one.
            std::ranges::move(m_phrases.attributes(words), std::back_inserter(m_layout.base));
        } else if (keyword == "style") {
            if (words.isEmpty() || styleWord(words[0]))
                fail("a stílusnak saját név kell");
            Attributes attributes = m_phrases.attributes(words.sliced(1));
            m_layout.styles[words[0]] = std::move(attributes);
        } else if (keyword == "let") {
            const QString rest = line.text.sliced(keyword.size());
            // Only the first equals sign divides: "let Same = a = b" stores "a = b" under "same".
            m_layout.lets[rest.section(u'=', 0, 0).trimmed().toLower()] = m_phrases.expression(rest.section(u'=', 1));
        } else {
            return false;
        }
        refuseChildren(line);
        return true;
    }

    static QString onlyTextOf(const SourceLine& line)
    {
        if (line.texts().size() != 1 || !line.options().isEmpty())
            fail(QString("így kell írni: %1 | szöveg").arg(line.keyword()));
        return line.texts().first();
    }

    static void refuseChildren(const SourceLine& line)
    {
        if (!line.children.empty())
            throw LayoutError(line.children.front().origin, "fölösleges behúzás");
    }

    void readPaper(const QStringList& words)
    {
        const QHash<QString, QString> sizes{{"A3", "297x420"}, {"A4", "210x297"}, {"A5", "148x210"}};
        Paper& paper = m_layout.paper;
        // Words act in turn, an orientation on the size set so far: "A4 landscape" sets 210x297
        // and then swaps it to 297x210.
        for (const QString& word : words) {
            if (word == "portrait" || word == "landscape") {
                if ((paper.width > paper.height) != (word == "landscape"))
                    std::swap(paper.width, paper.height);
                continue;
            }
            paper.width = sizes.value(word, word).section(u'x', 0, 0).toFloat();
            paper.height = sizes.value(word, word).section(u'x', 1).toFloat();
            // Text that is no number converts to 0 and fails here. Written as a negation, the test
            // refuses NaN as well, for which every comparison is false.
            if (!(paper.width >= 50 && paper.width <= 1000 && paper.height >= 50 && paper.height <= 1000))
                fail("ismeretlen papírméret: " + word);
        }
    }

    void readMargins(const QStringList& words)
    {
        Paper& paper = m_layout.paper;
        bool valid = words.size() == 4;
        float* const margins[] = {&paper.left, &paper.top, &paper.right, &paper.bottom};
        // A failed conversion clears valid, which ends the loop before the next margin is touched.
        for (int side = 0; side < 4 && valid; ++side) {
            *margins[side] = words[side].toFloat(&valid);
            valid = valid && *margins[side] >= 0;
        }
        // The content is measured with the paper size read so far.
        if (!valid || paper.contentWidth() < 10 || paper.contentHeight() < 10)
            fail("négy margó kell (bal, felső, jobb, alsó), amely elfér a lapon");
    }

    std::vector<Block> blocksOf(const std::vector<SourceLine>& lines, const Parents& parents)
    {
        std::vector<Block> blocks;
        for (const SourceLine& line : lines)
            atLine(line.origin, [&] { addBlock(line, blocks, parents); });
        return blocks;
    }

    // The parents are a copy, so the kind added for the children does not reach the siblings of
    // this line.
    void addBlock(const SourceLine& line, std::vector<Block>& siblings, Parents parents)
    {
        const QString keyword = line.keyword();
        // "else" is not in the grammar table, since it extends the block before it instead of
        // making a sibling.
        if (keyword == "else") {
            addElse(line, siblings, parents);
            return;
        }
        const auto grammar = std::ranges::find_if(grammars, [&](const Grammar& g) { return keyword == g.keyword; });
        if (grammar == std::end(grammars))
            fail("ismeretlen vagy itt nem használható kulcsszó: " + keyword);
        if (!mayStandIn(grammar->kind, parents))
            fail("itt nem állhat: " + line.text.section(u' ', 0, 0));

        Block block{grammar->kind, line.origin};
        // The condition is everything after the keyword, bars included; options() would end it at
        // the first bar. For the same reason an if skips readTexts().
        if (block.kind == Kind::If)
            block.arguments = {m_phrases.expression(line.text.sliced(keyword.size()))};
        else if (block.kind == Kind::Grid)
            readGrid(line.options(), block);
        else
            readOptions(line, *grammar, block);
        if (block.kind != Kind::If)
            readTexts(line, *grammar, block);

        parents.push_back(block.kind);
        // The children of a text are neither parsed nor refused, because readTexts() has already
        // joined them to its text.
        if (grammar->hasBody)
            block.body = blocksOf(line.children, parents);
        else if (block.kind != Kind::Text)
            refuseChildren(line);
        siblings.push_back(std::move(block));
    }

    void addElse(const SourceLine& line, std::vector<Block>& siblings, Parents parents)
    {
        Block* open = siblings.empty() ? nullptr : &siblings.back();
        // A chain is kept nested. After "if a" and "else if b", the second if is the only block in
        // the first one's otherwise, so a further else has to go down to it.
        while (open && open->otherwise.size() == 1 && open->otherwise[0].kind == Kind::If)
            open = &open->otherwise[0];
        if (!open || open->kind != Kind::If || !open->otherwise.empty())
            fail("az else előtt nincs if");
        // A plain else is an "else if" that always holds, which also closes the chain.
        const QString rest = line.text.sliced(line.keyword().size()).trimmed();
        if (!rest.isEmpty() && !rest.startsWith("if "))
            fail("az else után csak if állhat");
        // The new if goes into otherwise and not among the siblings, so the pointer into them
        // stays valid. It gets the parents of the first if, and its place is checked like that of
        // any block.
        addBlock({line.origin, rest.isEmpty() ? "if .t." : rest, line.children}, open->otherwise, parents);
    }

    void readGrid(const QString& options, Block& block)
    {
        // What stands before the colon belongs to the whole grid, and each part between commas
        // after it is a column. Without a colon the index is -1, and the slice below starts at 0.
        const qsizetype colon = findOutsideBraces(options, u':');
        if (colon >= 0)
            block.attributes = m_phrases.attributes(PhraseParser::wordsOf(options.first(colon)));
        for (const QString& column : splitOutsideBraces(options.sliced(colon + 1), u','))
            block.cells.push_back({.attributes = m_phrases.attributes(PhraseParser::wordsOf(column))});
    }

    void readOptions(const SourceLine& line, const Grammar& grammar, Block& block)
    {
        // Words are used up from the front: first "break" or a name, then the arguments. What is
        // left after where= is removed must be attributes. "repeat i 1 3" gives the name i and the
        // arguments 1 and 3; without the name, 1 would be taken for it and an argument would be
        // missing.
        QStringList words = PhraseParser::wordsOf(line.options());
        const bool isLoop = block.kind == Kind::Each || block.kind == Kind::Table;
        if (block.kind == Kind::PageBreak && (words.isEmpty() || words.takeFirst() != "break"))
            fail("a page után break, a legkülső szinten head vagy foot is állhat");
        if (!words.isEmpty() && (block.kind == Kind::Repeat || (isLoop && isTableName(words.first()))))
            block.name = words.takeFirst().toLower();
        if (words.size() < grammar.arguments)
            fail(QString("a(z) %1 után %2 érték kell").arg(line.keyword()).arg(grammar.arguments));
        for (int taken = 0; taken < grammar.arguments; ++taken)
            block.arguments.push_back(m_phrases.argument(words.takeFirst()));

        const auto where = std::ranges::find_if(words, [](const QString& word) { return word.startsWith("where="); });
        if (isLoop && where != words.end()) {
            // Cuts at the first equals sign only, so "where=a=b" keeps the comparison "a=b".
            block.where = m_phrases.argument(where->section(u'=', 1));
            words.erase(where);
        }
        if (line.keyword() == "detail")
            words << "detail";
        block.attributes = m_phrases.attributes(words);
    }

    // A word that is neither a style word nor a style defined so far counts as a table. A style
    // must therefore be defined above the first loop that uses it.
    bool isTableName(const QString& word) const
    {
        return word[0].isLetter() && !word.contains(u'=') && !styleWord(word) && !m_layout.styles.contains(word);
    }

    void readTexts(const SourceLine& line, const Grammar& grammar, Block& block)
    {
        SourceLine whole{line.origin, line.text};
        // Continuation lines are joined before the split, so a bar in one of them still separates
        // texts.
        if (block.kind == Kind::Text)
            appendContinuation(line, whole.text);
        const QStringList texts = whole.texts();
        if (texts.size() > grammar.mostTexts)
            fail("túl sok | jel; a szövegben \\| írandó");
        if ((block.kind == Kind::Column && texts.size() < 2) || (block.kind == Kind::Text && texts.isEmpty()))
            fail("hiányzik egy | jel és a szövege");

        for (const QString& text : texts) {
            // Widens the cell to the left: "| a | < | b" gives a cell of span 2 and one of span 1.
            // As the first text "<" has no cell to widen and is an ordinary text.
            if (block.kind == Kind::Row && text == "<" && !block.cells.empty())
                ++block.cells.back().span;
            else
                block.cells.push_back(m_phrases.cell(text));
        }
        const bool summed = std::ranges::count(block.attributes, styleWord(u"sum"), &Attribute::word) > 0;
        // A summed column without a third text gets one made from its second; a text that is given
        // is kept.
        if (block.kind == Kind::Column && summed && block.cells.size() == 2)
            block.cells.push_back({m_phrases.sumOf(block.cells[1].text)});
    }

    static void appendContinuation(const SourceLine& line, QString& text)
    {
        for (const SourceLine& child : line.children) {
            // Lines are joined with a space, except after a written \n, where the space would
            // begin the new line.
            text += (text.endsWith("\\n") ? "" : " ") + child.text;
            appendContinuation(child, text);
        }
    }

    Layout& m_layout;
    PhraseParser m_phrases;
};

} // namespace

Layout parseLayout(const QString& name, const std::vector<SourceLine>& lines)
{
    Layout layout{.name = name};
    LayoutParser(layout).parse(lines);
    return layout;
}

} // namespace zan::report
