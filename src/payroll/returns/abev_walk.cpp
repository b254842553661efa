/*
 * Turns a table of field definitions and a set of open lists into the lines of an import file. The
 * table is read and sorted first; a walk then goes through its rows, evaluates their expressions
 * against the selected list and adds the results as lines. Rows of a repeating page can be walked
 * again while the lists move on, so the next row depends on state that earlier steps left: page
 * and row counters, the current source, a child list in progress. Lines refer to their kind by
 * number, so a kind must be registered before a line of it is added. Sorting and encoding are
 * separate calls on the finished lines.
 */
#include "payroll/returns/abev_walk.h"

#include "core/code_page.h"
#include "core/data_table.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/text.h"
#include "payroll/returns/export_desk.h"
#include "payroll/returns/walked_rows.h"

#include <algorithm>
#include <numeric>

namespace zan::returns {
namespace {

constexpr qsizetype progressEvery = 2'000;

/// Where the text of a value is made when it is not the value's own.
struct TextSpace {
    // A qint64 takes at most 20 characters, the sign and 19 digits.
    char16_t digits[24];
    QString other;
};

/// The text of a value in the file, as abevText() gives it, lying in the value's text or in `space`.
QStringView abevTextOf(const Value& value, int maxHossz, TextSpace& space)
{
    QStringView text;
    if (value.isNumber()) {
        const std::optional<qint64> small = value.number().toScaled(0); // rounded as round() does
        if (!small) {
            space.other = round(value.number()).toString();
            return space.other;
        }
        // Zero gives an empty text, so write() drops it everywhere but on page 1.
        if (*small == 0)
            return {};
        char16_t* const end = std::end(space.digits);
        char16_t* first = end;
        // Negated as unsigned, since the lowest qint64 has no positive counterpart.
        quint64 rest = *small < 0 ? 0 - static_cast<quint64>(*small) : static_cast<quint64>(*small);
        do {
            *--first = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest);
        if (*small < 0)
            *--first = u'-';
        return QStringView(first, end);
    }
    if (value.isText()) {
        space.other = value.text();
        text = QStringView(space.other).trimmed();
        // A limit of 0 or less means none. The cut comes after the trimming, so a blank may end
        // the text: " ab cd " with a limit of 3 gives "ab ".
        if (maxHossz > 0 && text.size() > maxHossz)
            text = text.left(maxHossz);
    } else if (value.isDate()) {
        space.other = value.date().toDigits().trimmed();
        text = space.other;
    } else if (value.isLogical()) {
        return value.logical() ? u".T." : u".F.";
    }
    if (hasLineBreaks(text)) {
        // `text` may lie in space.other, so a copy is made before that string is replaced.
        space.other = withoutLineBreaks(text.toString());
        text = space.other;
    }
    return text;
}

/// Where the lists stood at each return to a group, one after another, to tell a group that moves no list on. A set
/// of its own: a return of many persons returns to its group once for each.
class Places {
public:
    void clear()
    {
        m_all.clear();
        std::ranges::fill(m_slots, 0);
        m_count = 0;
    }
    /// False when the lists stood so before.
    bool insert(const std::vector<qsizetype>& places)
    {
        m_width = places.size();
        // At most half of the slots are used, so the probing below always meets a free one. The
        // first entry makes 64 slots, the 33rd makes 128.
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        for (std::size_t slot = hashOf(places.data()) & mask();; slot = (slot + 1) & mask()) {
            if (m_slots[slot] == 0) {
                m_all.insert(m_all.end(), places.begin(), places.end());
                m_slots[slot] = ++m_count;
                return true;
            }
            if (std::equal(places.begin(), places.end(), at(m_slots[slot] - 1)))
                return false;
        }
    }

private:
    // Works as a remainder because grow() keeps the number of slots a power of two.
    std::size_t mask() const { return m_slots.size() - 1; }
    const qsizetype* at(std::size_t entry) const { return m_all.data() + entry * m_width; }
    std::size_t hashOf(const qsizetype* places) const
    {
        quint64 hash = m_width;
        for (std::size_t i = 0; i < m_width; ++i) {
            hash = (hash ^ static_cast<quint64>(places[i])) * 0x9e37'79b9'7f4a'7c15ULL;
            // Brings high bits down, as mask() looks at the low ones alone.
            hash ^= hash >> 29;
        }
        return static_cast<std::size_t>(hash);
    }
    void grow()
    {
        m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), 0);
        // The entries are known to differ, so each just needs a free slot; m_all stays as it is.
        for (std::size_t entry = 0; entry < m_count; ++entry) {
            std::size_t slot = hashOf(at(entry)) & mask();
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask();
            m_slots[slot] = entry + 1;
        }
    }

    std::vector<qsizetype> m_all;     ///< The places of every entry, one after another.
    std::size_t m_width = 0;          ///< How many numbers an entry has.
    std::vector<std::size_t> m_slots; ///< Each entry's number + 1 where its hash leads; 0 for none.
    std::size_t m_count = 0;
};

QString rowName(const QString& lap, int kod)
{
    return "lap " + trim(lap) + ", kód " + QString::number(kod);
}

// One pass over a definition. A group is a run of dynamic rows of one page, opened at m_groupStart
// and walked once for each page written. Good for a single run(), which moves the lines out.
class AbevWalk {
public:
    AbevWalk(const AbevDefinition& definition, Cursors& cursors, Progress* progress)
        : m_definition(definition),
          m_fields(definition.fields),
          m_cursors(cursors),
          m_caller(cursors.selectedIndex()),
          m_source(m_caller),
          m_progress(progress),
          m_lnDinsor(cursors.variable("lnDinsor")),
          m_lcDinsor(cursors.variable("lcDinsor")),
          m_lnDinlap(cursors.variable("lnDinlap")),
          m_lcDinlap(cursors.variable("lcDinlap"))
    {
        // m_laps, m_children, m_sources and m_kinds run parallel to m_fields, so that the walk
        // compares and looks up numbers instead of names.
        std::vector<QString> laps{QString()}; // the page of no group is the empty one
        for (const AbevField& field : m_fields) {
            auto known = std::ranges::find(laps, field.lap);
            if (known == laps.end())
                known = laps.insert(known, field.lap);
            m_laps.push_back(static_cast<int>(known - laps.begin()));
            m_children.push_back(field.child.isEmpty() ? -1 : cursors.indexOf(field.child));
            m_sources.push_back(field.source.isEmpty() ? -1 : cursors.indexOf(field.source));
            m_kinds.push_back(m_lines.kind(10'000 + field.kod, field.prefix, field.t ? m_lines.page(field.lap) : -1));
        }
    }

    AbevLines run();

private:
    // In a table with identifiers, a repeating row whose identifier is blank is walked like a
    // static one.
    bool isDynamic(const AbevField& field) const
    {
        return field.t && (!m_definition.byEazon || !field.eazon.trimmed().isEmpty());
    }
    bool sourceAtEnd() const { return m_cursors.atEnd(m_source); }
    /// The end of the rows that the walk may reach now: the whole table, or the open group's page.
    std::size_t end() const { return m_pageEnd ? *m_pageEnd : m_fields.size(); }

    void openOrCloseGroup(std::size_t at);
    Value evaluate(const AbevField& field);
    void write(const AbevField& field, const Value& value);
    void skip(std::size_t at);
    /// The row to go on with; nothing when the walk ends.
    std::optional<std::size_t> next(std::size_t at);
    std::optional<std::size_t> completePage(std::size_t n);
    void tellProgress();

    const AbevDefinition& m_definition;
    const std::vector<AbevField>& m_fields;
    Cursors& m_cursors;
    int m_caller;
    int m_source;
    Progress* m_progress;
    int m_lnDinsor, m_lcDinsor, m_lnDinlap, m_lcDinlap;
    std::vector<int> m_children; ///< The list that each row's SKIP names, if it is open.
    std::vector<int> m_sources;  ///< The list that each row's switch names, if it is open.
    std::vector<int> m_kinds;    ///< The kind of each row's lines, as m_lines knows it.
    std::vector<int> m_laps;     ///< The page of each row, by a number that stands for its `lap`.

    AbevLines m_lines;
    int m_row = 0;  ///< lnDinsor
    int m_page = 0; ///< lnDinlap
    // The values last given to the cursor variables, which are set again when one of the two has
    // changed.
    int m_rowSeen = 0;
    int m_pageSeen = 0;
    bool m_groupOpen = false;
    std::size_t m_groupStart = 0;
    int m_groupLap = 0; ///< As m_laps has it.
    bool m_pageHasValue = false;
    int m_child = -1; ///< The child whose pages are in progress.
    std::optional<std::size_t> m_pageFirst;
    // Set while a child's pages are in progress; next() then treats this row as the end of the
    // table.
    std::optional<std::size_t> m_pageEnd;
    Places m_returns; ///< Where the lists stood at each return to the group.
    qsizetype m_steps = 0;
    // Used anew for each value; the text made in it holds until the next write(), and
    // AbevLines::add() copies it before that.
    TextSpace m_space;
};

AbevLines AbevWalk::run()
{
    // Estimates one line per field, and one more per source row for repeating fields: 100 fields,
    // 20 of them repeating, over 500 rows give 100 + 10000 + 16 = 10116.
    const auto repeating = std::ranges::count_if(m_fields, &AbevField::t);
    // With room for the header of the file; room that no line takes is never touched.
    const std::size_t lines = m_fields.size() + repeating * m_cursors.count(m_source) + 16;
    m_lines.reserve(lines, static_cast<qsizetype>(lines) * 16);
    m_cursors.setVariable(m_lnDinsor, 0);
    m_cursors.setVariable(m_lcDinsor, "0");
    m_cursors.setVariable(m_lnDinlap, 0);
    m_cursors.setVariable(m_lcDinlap, "0");
    std::optional<std::size_t> at = m_fields.empty() ? std::nullopt : std::optional<std::size_t>(0);
    while (at) {
        const AbevField& field = m_fields[*at];
        openOrCloseGroup(*at);
        // A switch row changes m_source alone; this makes the new source the selected one from the
        // next row on.
        m_cursors.select(m_source);
        const Value value = evaluate(field);
        if (!field.zanfield.isEmpty() && !value.isNull())
            write(field, value);
        // The list moves after the line is written, so the value is still that of the row before
        // the move.
        if (field.skip && !sourceAtEnd())
            skip(*at);
        at = next(*at);
        tellProgress();
    }
    m_cursors.select(m_source);
    return std::move(m_lines);
}

void AbevWalk::openOrCloseGroup(std::size_t at)
{
    const AbevField& field = m_fields[at];
    if (isDynamic(field) && (!m_groupOpen || m_laps[at] != m_groupLap)) {
        m_groupOpen = true;
        m_groupStart = at;
        m_groupLap = m_laps[at];
        m_page = 1;
        m_row = 1;
        m_pageHasValue = false;
        m_returns.clear();
        // The starting places count as the first entry, so a pass that moves nothing is noticed at
        // its first return.
        m_returns.insert(m_cursors.positions());
    } else if (!isDynamic(field) && m_groupOpen) {
        // Static rows get page 0; m_row keeps its last number.
        m_groupOpen = false;
        m_page = 0;
    }
    if (m_row != m_rowSeen || m_page != m_pageSeen) {
        m_cursors.setVariable(m_lnDinsor, m_row);
        m_cursors.setVariable(m_lnDinlap, m_page);
        m_rowSeen = m_row;
        m_pageSeen = m_page;
    }
}

Value AbevWalk::evaluate(const AbevField& field)
{
    if (field.zanfield.isEmpty())
        return {};
    if (field.setsRowText)
        m_cursors.setVariable(m_lcDinsor, QString::number(m_row));
    try {
        // Errors are thrown on with the table, page and code of the row in front, which the
        // expression itself does not know.
        return field.zanfield.evaluate(m_cursors);
    } catch (const Error& error) {
        throw Error(ErrorKind::Expression,
                    definitionFault(m_definition.name, rowName(field.lap, field.kod), error.message()));
    }
}

// `field` must be an element of m_fields, as its index is taken from its address.
void AbevWalk::write(const AbevField& field, const Value& value)
{
    // A switch row makes no line. When its list is not open, the source stays as it was.
    if (field.switches) {
        if (const int source = m_sources[&field - m_fields.data()]; source >= 0)
            m_source = source;
        return;
    }
    const QStringView text = abevTextOf(value, field.maxHossz, m_space);
    // Page 1 keeps its empty values, later pages and static fields leave them out: a 0 for code
    // 201 gives "201[1]=" on page 1 and no line on page 2.
    if (text.isEmpty() && m_page != 1)
        return;
    m_lines.add(m_page, m_kinds[&field - m_fields.data()], text);
    if (field.t && !text.isEmpty())
        m_pageHasValue = true;
}

// Without a child the source itself moves on. With one, the child moves until it ends, and next()
// repeats the page for each of its rows.
void AbevWalk::skip(std::size_t at)
{
    const int child = m_children[at];
    if (child < 0) {
        m_cursors.skip(m_source);
        // At the end of the source the row number stays that of the last row.
        if (!sourceAtEnd()) {
            ++m_row;
            m_cursors.setVariable(m_lcDinsor, QString::number(m_row));
        }
        return;
    }
    if (!m_cursors.atEnd(child))
        m_cursors.skip(child);
    if (!m_cursors.atEnd(child)) {
        m_child = child;
        return;
    }
    // The caller's own row again, so that the children follow it.
    const qsizetype place = m_cursors.at(m_caller);
    // at() counts from 0 here: for place 3 the list goes to its top and then three rows on.
    m_cursors.goTop(m_caller);
    for (qsizetype i = 0; i < place; ++i)
        m_cursors.skip(m_caller);
    // The child is used up, so the walk may leave the page again.
    m_pageFirst.reset();
    m_pageEnd.reset();
    const bool otherPageNext = at + 1 >= m_fields.size() || m_laps[at + 1] != m_groupLap;
    if (otherPageNext && m_cursors.list(child).alias() != u"zangyer")
        m_cursors.goTop(child);
    m_child = -1;
}

// Goes on to the following row unless something stops it: the end of the reachable rows, a row
// flagged F after a dynamic one, a child in progress or an exhausted source. `past` is tested
// first because m_fields[n] may not exist.
std::optional<std::size_t> AbevWalk::next(std::size_t at)
{
    const std::size_t n = at + 1;
    const bool past = n >= end();
    const bool dynamic = isDynamic(m_fields[at]);
    if (!(past || (dynamic && m_fields[n].f) || m_child >= 0 || sourceAtEnd()))
        return n;
    if (sourceAtEnd() || !dynamic) {
        // After an exhausted source, or a stop at a static row, the walk continues only at a TOP
        // row, with the source rewound.
        if (!past && m_fields[n].top) {
            m_cursors.goTop(m_source);
            return n;
        }
        return std::nullopt;
    }
    // A stop inside the page just goes on; the page is complete when the next row lies outside it.
    if (past || m_laps[n] != m_groupLap)
        return completePage(n);
    return n;
}

std::optional<std::size_t> AbevWalk::completePage(std::size_t n)
{
    // A page without values gives its number to the next one: after a blank page 3, the following
    // pass is page 3 again.
    if (m_pageHasValue) {
        ++m_page;
        m_cursors.setVariable(m_lcDinlap, QString::number(m_page));
    }
    m_pageHasValue = false;
    // A table whose group moves no list on would repeat its pages without end: the group is then done.
    if (!m_returns.insert(m_cursors.positions()))
        return n < m_fields.size() && !m_pageEnd ? std::optional(n) : std::nullopt;
    // Without a child, the pass begins again at the row that opened the group.
    if (m_child < 0)
        return m_groupStart;
    if (!m_pageEnd) {
        // With a child the whole page is repeated, including rows before the one that opened the
        // group. For pages A, B, B, B, C and a group opened at index 2, first is 1 and last is 4,
        // one past the page.
        std::size_t first = m_groupStart;
        while (first > 0 && m_laps[first - 1] == m_groupLap)
            --first;
        std::size_t last = m_groupStart;
        while (last < m_fields.size() && m_laps[last] == m_groupLap)
            ++last;
        m_pageFirst = first;
        m_pageEnd = last;
    }
    return *m_pageFirst;
}

void AbevWalk::tellProgress()
{
    // Steps are counted only when there is someone to tell.
    if (m_progress && ++m_steps % progressEvery == 0)
        m_progress->setDone(m_cursors.at(m_source), m_cursors.count(m_source));
}

} // namespace

// Builds the same form as write(), such as "201[3]=" and the value for page 3 of code 201.
QString AbevLines::txt(std::size_t i) const
{
    const Kind& kind = kindOf(i);
    QString line = kind.prefix;
    if (kind.page >= 0)
        line += QString::number(m_lines[i].dlap) + "]=";
    return line += value(m_lines[i]);
}

// The number is the index in m_pages, which only grows, so numbers given out stay valid.
int AbevLines::page(const QString& lap)
{
    const auto known = std::ranges::find(m_pages, lap);
    if (known != m_pages.end())
        return static_cast<int>(known - m_pages.begin());
    m_pages.push_back(lap);
    return static_cast<int>(m_pages.size()) - 1;
}

// Makes a new number at each call, even for equal arguments.
int AbevLines::kind(int kod, const QString& prefix, int page)
{
    m_kinds.push_back({kod, prefix, page});
    return static_cast<int>(m_kinds.size()) - 1;
}

void AbevLines::reserve(std::size_t lines, qsizetype characters)
{
    m_lines.reserve(lines);
    m_text.reserve(static_cast<std::size_t>(characters));
}

void AbevLines::add(int dlap, int kind, QStringView value)
{
    // An offset is kept, not a pointer, because the buffer may move as it grows. For the same
    // reason `value` must not lie in m_text.
    const std::size_t from = m_text.size();
    m_text.insert(m_text.end(), value.utf16(), value.utf16() + value.size());
    m_lines.push_back({dlap, kind, static_cast<quint32>(from), static_cast<quint32>(value.size())});
}

// Moves the small line records; the values stay where they are in m_text. Lines of (page, code)
// (1, 10201), (0, 10305), (1, 10101) come out as (0, 10305), (1, 10101), (1, 10201).
void AbevLines::sort()
{
    const auto order = [this](const Line& a, const Line& b) {
        return std::pair(a.dlap, m_kinds[a.kind].kod) < std::pair(b.dlap, m_kinds[b.kind].kod);
    };
    if (!std::ranges::is_sorted(m_lines, order))
        std::ranges::stable_sort(m_lines, order);
}

// `first` may be at most size(). With lines a, b, c, d and `first` 2 the order becomes c, d, a, b.
void AbevLines::moveToFront(std::size_t first)
{
    std::rotate(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(first), m_lines.end());
}

void AbevLines::write(QIODevice& file) const
{
    constexpr CodePage codePage = CodePage::Cp1250;
    LineWriter writer(file, codePage);
    std::vector<QByteArray> prefixes; // of each kind, in the code page once
    for (const Kind& kind : m_kinds)
        prefixes.push_back(encode(kind.prefix, codePage));
    // The lines of a page come together: its "12]=" is made once.
    int page = -1;
    // Enough for a sign, ten digits and "]=", 13 characters. pageBytes points into it and serves
    // until the page changes.
    char pageText[16];
    QByteArrayView pageBytes;
    for (const Line& line : m_lines) {
        const Kind& kind = m_kinds[line.kind];
        if (kind.page < 0) {
            writer.line({prefixes[line.kind]}, value(line));
            continue;
        }
        if (line.dlap != page) {
            page = line.dlap;
            char* const end = std::end(pageText);
            // Filled from the back: "]=" first, then the digits in front of it, the last digit
            // first.
            char* first = end - 2;
            first[0] = ']';
            first[1] = '=';
            quint32 rest = page < 0 ? 0 - static_cast<quint32>(page) : static_cast<quint32>(page);
            do {
                *--first = static_cast<char>('0' + rest % 10);
                rest /= 10;
            } while (rest);
            if (page < 0)
                *--first = '-';
            pageBytes = QByteArrayView(first, end);
        }
        writer.line({prefixes[line.kind], pageBytes}, value(line));
    }
}

AbevDefinition readAbevDefinition(const QString& path, const QString& name)
{
    const DataTable table = readDefinition(path, {"nyomtatvan", "lap", "kod", "zanfield", "max_hossz", "dinamikus"});
    AbevDefinition definition{name};
    // The column is optional, and its presence alone decides the order and isDynamic().
    definition.byEazon = table.indexOf("eazon") >= 0;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        AbevField field;
        // Leading blanks stay and count when pages are compared.
        field.lap = trimRight(table.at(row, "lap").text());
        const Value kod = table.at(row, "kod");
        // The code may be stored as text or as a number; both end as an int.
        field.kod = (kod.isText() ? Number::parseLeading(kod.text().trimmed()) : kod.number()).toInt();
        const QString expression = table.at(row, "zanfield").text().trimmed();
        const std::optional<expr::Expression> parsed = expr::Expression::tryParse(expression);
        if (!parsed)
            throw Error(ErrorKind::Expression,
                        definitionFault(name, rowName(field.lap, field.kod), "Hibás kifejezés: " + expression));
        field.zanfield = *parsed;
        const Value length = table.at(row, "max_hossz");
        field.maxHossz = (length.isText() ? Number::parseLeading(length.text().trimmed()) : length.number()).toInt();
        field.dinamikus = definitionFlags(table, row);
        field.t = field.has(u"T");
        field.skip = field.has(u"SKIP");
        field.f = field.has(u"F");
        field.top = field.has(u"TOP");
        field.setsRowText = expression.contains(u"lcDinsor");
        field.switches = expression.contains(u"lnDinsor");
        // Cut at fixed places whatever the flags are: "SKIP abc" gives the child "abc". Only SKIP
        // rows use the child and only switch rows the source, so what other rows get here has no
        // effect.
        field.child = field.dinamikus.mid(5).trimmed();
        field.source = field.dinamikus.mid(1).trimmed();
        field.prefix = QString::number(field.kod) + (field.t ? u'[' : u'=');
        if (definition.byEazon)
            field.eazon = table.at(row, "eazon").text();
        // Taken from the first row that has one.
        if (definition.formCode.isEmpty())
            definition.formCode = table.at(row, "nyomtatvan").text().trimmed();
        definition.fields.push_back(std::move(field));
    }
    const auto order = [&](const AbevField& a, const AbevField& b) {
        return definition.byEazon ? a.eazon < b.eazon : a.lap < b.lap;
    };
    // The walk takes neighbouring rows of equal `lap` for one page, so this order shapes the
    // groups. Keys compare as text, "10" before "9", and rows with equal keys keep their order in
    // the table.
    std::ranges::stable_sort(definition.fields, order);
    return definition;
}

AbevLines walkAbev(const AbevDefinition& definition, Cursors& cursors, Progress* progress)
{
    return AbevWalk(definition, cursors, progress).run();
}

QString abevText(const Value& value, int maxHossz)
{
    TextSpace space;
    // Copied out, because the view may point into the local `space`.
    return abevTextOf(value, maxHossz, space).toString();
}

} // namespace zan::returns
