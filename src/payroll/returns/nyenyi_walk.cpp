/*
 * Turns a definition table into the lines of a NYENYI return, as text or XML, and writes them out.
 * The definition is parsed and sorted first. The walk then follows its rows, moves cursors over
 * the source lists, evaluates the expressions of each row where the cursors stand, and collects
 * the results in NyenyiLines. Control does not run straight through, since a row can send it back
 * for a further page or for the next person. A line stays in parts (person, kind, value, width)
 * until it is composed or written, so that the blocks of one person can be merged in between.
 */
#include "core/data_table.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/text.h"
#include "expr/built_ins.h"
#include "payroll/returns/nyenyi_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/export_fields.h"

#include <algorithm>
#include <set>

namespace zan::returns {
namespace {

constexpr qsizetype progressEvery = 2'000;

// A date is padded to eight characters so that a short or empty one still gives a key of full
// width. The result is compared as text in inRange() and sought in place().
QString keyText(const Value& value, const expr::Scope& scope)
{
    if (value.isDate())
        return padRight(value.date().toDigits(), 8);
    if (value.isNumber())
        return value.number().toString();
    if (value.isLogical())
        return value.logical() ? ".T." : ".F.";
    if (value.isNull())
        return {};
    Q_UNUSED(scope);
    return value.text();
}

// Only dates differ from keyText(): they take the form that the scope prescribes, with the hyphen
// that walkNyenyi() sets for XML.
QString valueText(const Value& value, const expr::Scope& scope)
{
    if (value.isDate())
        return expr::dateText(value.date(), scope);
    return keyText(value, scope);
}

// Good for one run: run() moves the lines out, and the counters and cursors stay where the walk
// ended.
class NyenyiWalk {
public:
    NyenyiWalk(const std::vector<NyenyiField>& fields, NyenyiFile file, const QString& name, Cursors& cursors,
               Progress* progress)
        : m_fields(fields),
          m_file(file),
          m_name(name),
          m_cursors(cursors),
          m_persons(cursors.selectedIndex()),
          m_progress(progress),
          m_lnDinsor(cursors.variable("lnDinsor")),
          m_lnDinlap(cursors.variable("lnDinlap"))
    {
        for (const NyenyiField& field : m_fields) {
            // A row without a table of its own works on the persons, so every row has a list to
            // walk. A named list that is not open stops the walk before any line is made.
            const int walked = field.zantable.isEmpty() ? m_persons : cursors.indexOf(field.zantable);
            if (walked < 0) {
                throw Error(ErrorKind::Expression,
                            definitionFault(name, "kód " + field.kod, "Nincs megnyitva: " + field.zantable));
            }
            m_walked.push_back(walked);
            m_kinds.push_back(m_lines.kind(field.kod));
        }
        // This list may be missing; the index is then negative, and the number of the person is
        // read from the persons' list.
        m_zanalk = cursors.indexOf("zanalk");
    }

    NyenyiLines run();

private:
    // The index comes from the address, so the field must be the element of m_fields itself; a
    // copy would give a wrong index.
    int walked(const NyenyiField& field) const { return m_walked[&field - m_fields.data()]; }
    Value evaluate(const NyenyiField& field, const expr::Expression& expression, const char* column);
    bool holds(const NyenyiField& field, const expr::Expression& expression, std::optional<bool> constant,
               const char* column);
    bool inRange(const NyenyiField& field);
    void place(const NyenyiField& field);
    void writeRecords(const NyenyiField& field);
    /// The social-security number of the current person, read once for each, as m_lines knows it.
    int person();
    QString personsTaj() const;
    /// The row after `at`; nothing when the walk ends.
    std::optional<std::size_t> next(std::size_t at);
    std::optional<std::size_t> rowOfExpression(const std::function<bool(const QString&)>& matches) const;
    void setVariables();

    // Held by reference, like the name and the cursors: the caller's objects must outlive the
    // walk.
    const std::vector<NyenyiField>& m_fields;
    NyenyiFile m_file;
    const QString& m_name;
    Cursors& m_cursors;
    int m_persons;
    Progress* m_progress;
    int m_lnDinsor;
    int m_lnDinlap;
    std::vector<int> m_walked; ///< The list that each row walks.
    std::vector<int> m_kinds;  ///< The record kind of each row, as m_lines knows it.
    int m_zanalk = -1;

    NyenyiLines m_lines;
    // Number of the current record among the person's T rows, shown to the expressions as
    // lnDinsor. A SKIP row sets it back to 0.
    int m_row = 0;
    // Page of the current person, shown as lnDinlap. It is 0 until a row with a table is placed,
    // and again at every row without the T flag.
    int m_page = 0;
    bool m_seen = false; ///< The expressions have seen m_rowSeen and m_pageSeen.
    int m_rowSeen = 0;
    int m_pageSeen = 0;
    std::optional<std::size_t> m_firstPerPerson;
    // The first row with a table that the walk placed. The text file returns here for each further
    // page.
    std::optional<std::size_t> m_pageStart;
    std::set<int> m_met; ///< The lists met since the walk began or came back to the person.
    bool m_lastWasPerPerson = false;
    // The cursor positions and the person number that belongs to them. The -1 pair matches no
    // position, so the first call of person() reads the number.
    std::pair<std::pair<qsizetype, qsizetype>, int> m_person{{-1, -1}, -1};
    qsizetype m_personsDone = 0;
    std::optional<qsizetype> m_personAtLastRound; ///< The person at which the per-person rows last began again.
};

// Each turn handles one definition row: place its list, write its records, then decide whether a
// page or a person follows. A jump found on the way takes precedence over the next row in order.
NyenyiLines NyenyiWalk::run()
{
    // A line for each row and person at least; room that no line takes is never touched.
    const std::size_t lines = m_fields.size() * static_cast<std::size_t>(m_cursors.count(m_persons)) + 16;
    m_lines.reserve(lines, static_cast<qsizetype>(lines) * 16);
    std::optional<std::size_t> at = m_fields.empty() ? std::nullopt : std::optional<std::size_t>(0);
    while (at) {
        const NyenyiField& field = m_fields[*at];
        std::optional<std::size_t> jump;
        if (field.t && !m_firstPerPerson)
            m_firstPerPerson = *at;
        if (!field.t)
            m_page = 0;
        place(field);
        writeRecords(field);
        const int alias = walked(field);
        // In XML a kizaro that holds suppresses the turn to another page; the text file turns
        // without asking it.
        if (field.skipLap && (m_file == NyenyiFile::Text || !holds(field, field.kizaro, field.kizaroIs, "kizaro"))) {
            if (!m_cursors.atEnd(alias))
                m_cursors.skip(alias);
            // If the list still has a row in the key range after the step, the records of this
            // person go on, on a new page.
            if (inRange(field)) {
                ++m_page;
                if (m_file == NyenyiFile::Text) {
                    jump = m_pageStart;
                } else {
                    // The row closes an element. Without the slash its expression reads like that
                    // of the row which opens the element, and the walk goes back there.
                    const QString opening = QString(field.zanfield.text()).remove('/');
                    jump = rowOfExpression([&](const QString& text) { return text == opening; });
                }
            }
        }
        // The person moves on only when no further page is due; otherwise the rest of the pages
        // would be written with the next person's data.
        if (!jump && field.skip) {
            m_cursors.skip(m_persons);
            m_row = 0;
            m_page = 0;
            if (m_progress && ++m_personsDone % 100 == 0)
                m_progress->setDone(m_cursors.at(m_persons), m_cursors.count(m_persons));
            if (m_file == NyenyiFile::Xml && !m_cursors.atEnd(m_persons)) {
                // The closing bracket and quote go too, which leaves just the beginning of the
                // tag, so an opening row that continues with attributes is found as well.
                const QString opening = QString(field.zanfield.text()).remove('/').remove(QStringLiteral(">'"));
                jump = rowOfExpression([&](const QString& text) { return text.startsWith(opening); });
                // With the lists forgotten, place() seeks each one by the new person's key instead
                // of stepping on from the old position.
                if (jump)
                    m_met.clear();
            }
        }
        m_lastWasPerPerson = field.t;
        at = jump ? jump : next(*at);
    }
    m_cursors.select(m_persons);
    return std::move(m_lines);
}

// The comparison with the values last seen spares a write before each evaluation. m_seen forces
// the first one, when both counters may still be 0 and look unchanged.
void NyenyiWalk::setVariables()
{
    // No expression writes a variable: they change only here.
    if (m_row != m_rowSeen || !m_seen) {
        m_cursors.setVariable(m_lnDinsor, m_row);
        m_rowSeen = m_row;
    }
    if (m_page != m_pageSeen || !m_seen) {
        m_cursors.setVariable(m_lnDinlap, m_page);
        m_pageSeen = m_page;
    }
    m_seen = true;
}

// An error gets the definition's name, the kod and the column added, since the message of the
// expression alone would not tell which row of the definition failed.
Value NyenyiWalk::evaluate(const NyenyiField& field, const expr::Expression& expression, const char* column)
{
    setVariables();
    try {
        return expression.evaluate(m_cursors);
    } catch (const Error& error) {
        throw Error(ErrorKind::Expression,
                    definitionFault(m_name, "kód " + field.kod + ", " + column, error.message()));
    }
}

// A condition that is a plain .T. or .F. was settled when the definition was read and costs no
// evaluation here. An empty condition, or one whose result is not logical, counts as false.
bool NyenyiWalk::holds(const NyenyiField& field, const expr::Expression& expression, std::optional<bool> constant,
                       const char* column)
{
    if (constant)
        return *constant;
    if (expression.isEmpty())
        return false;
    const Value value = evaluate(field, expression, column);
    return value.isLogical() && value.logical();
}

void NyenyiWalk::place(const NyenyiField& field)
{
    if (field.zantable.isEmpty())
        return;
    const int alias = walked(field);
    if (field.skipRec) {
        // The first SKIPREC row to meet a list seeks the start of the range. A later one finds the
        // list on the last record handled and steps past it, so several rows can share one list in
        // turn.
        if (m_met.insert(alias).second)
            m_cursors.seek(alias, keyText(evaluate(field, field.kulcstol, "kulcstol"), m_cursors));
        else if (!m_cursors.atEnd(alias))
            m_cursors.skip(alias);
    }
    if (m_page == 0)
        m_page = 1;
    if (!m_pageStart)
        m_pageStart = static_cast<std::size_t>(&field - m_fields.data());
}

// The key is cut to the length of the lower bound, so that the bound works as a prefix: with "12"
// and no upper bound, key "1278" is cut to "12" and is in range, "1301" is not. Without kulcstol
// every row up to the end of the list belongs.
bool NyenyiWalk::inRange(const NyenyiField& field)
{
    const int alias = walked(field);
    if (m_cursors.atEnd(alias))
        return false;
    if (field.kulcstol.isEmpty())
        return true;
    const QString from = keyText(evaluate(field, field.kulcstol, "kulcstol"), m_cursors);
    const QString to = field.kulcsig.isEmpty() ? from : keyText(evaluate(field, field.kulcsig, "kulcsig"), m_cursors);
    const QString key = m_cursors.key(alias).left(from.size());
    return from <= key && key <= to;
}

// A SKIPREC row with a table writes a record for each list row in range; any other row writes one
// at most. The row's list is selected meanwhile, so that its expressions read from it, and the
// persons are selected again at the end.
void NyenyiWalk::writeRecords(const NyenyiField& field)
{
    const int alias = walked(field);
    const bool repeated = !field.zantable.isEmpty() && field.skipRec;
    m_cursors.select(alias);
    while (inRange(field)) {
        // Counted before the evaluation, because zanfield may use the number of its own record.
        if (field.t)
            ++m_row;
        // Stays blank when zanfield is empty or kizaro holds, and a blank value writes no line.
        Value value;
        if (!field.zanfield.isEmpty() && !holds(field, field.kizaro, field.kizaroIs, "kizaro"))
            value = evaluate(field, field.zanfield, "zanfield");
        if (!value.isBlank()) {
            const int kind = m_kinds[&field - m_fields.data()];
            if (holds(field, field.atalakito, field.atalakitoIs, "atalakito")) {
                const Value transformed = evaluate(field, field.atalakitas, "atalakitas");
                // The transformed text stands as a whole line: add() gives it no kod, padding or
                // closing bar.
                m_lines.add(person(), kind, withoutLineBreaks(valueText(transformed, m_cursors)));
            } else {
                m_lines.addRecord(person(), kind, m_file == NyenyiFile::Text,
                                  withoutLineBreaks(valueText(value, m_cursors)), field.maxHossz);
            }
        } else if (field.t) {
            // A blank record gives its number back: if the third of a person is blank, the count
            // returns to 2 and the next record is the third.
            --m_row;
        }
        if (!repeated)
            break;
        m_cursors.skip(alias);
    }
    m_cursors.select(m_persons);
}

// The position in zanalk is part of the comparison because the number may be read from that list,
// which can move while the person stays.
int NyenyiWalk::person()
{
    const std::pair<qsizetype, qsizetype> at{m_cursors.at(m_persons), m_zanalk < 0 ? 0 : m_cursors.at(m_zanalk)};
    if (m_person.first != at)
        m_person = {at, m_lines.person(personsTaj())};
    return m_person.second;
}

QString NyenyiWalk::personsTaj() const
{
    if (m_cursors.list(m_persons).alias() == u"zantovar")
        return trim(m_cursors.column(m_persons, "zan137").text());
    if (m_zanalk >= 0)
        return trim(m_cursors.column(m_zanalk, "alk37").text());
    const Value own = m_cursors.column(m_persons, "alk37");
    return trim(own.isText() ? own.text() : m_cursors.column(m_persons, "zan137").text());
}

std::optional<std::size_t> NyenyiWalk::rowOfExpression(const std::function<bool(const QString&)>& matches) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (matches(m_fields[i].zanfield.text()))
            return i;
    }
    return std::nullopt;
}

// Past the last row the T rows begin again while persons remain, provided that the last row was
// one of them. Once the persons have run out, only an F row lets the walk go on.
std::optional<std::size_t> NyenyiWalk::next(std::size_t at)
{
    const std::size_t n = at + 1;
    if (n >= m_fields.size()) {
        if (m_cursors.atEnd(m_persons) || !m_lastWasPerPerson || !m_firstPerPerson)
            return std::nullopt;
        // Only a SKIP moves the persons on; a definition without one would walk the first person for ever.
        const qsizetype person = m_cursors.at(m_persons);
        if (m_personAtLastRound == person) {
            throw Error(
                ErrorKind::Expression,
                definitionFault(m_name, "kód " + m_fields[at].kod,
                                "A személyek sorai között nincs SKIP jelzésű sor, a személyek nem lépnek tovább."));
        }
        m_personAtLastRound = person;
        m_met.clear();
        return m_firstPerPerson;
    }
    if (m_cursors.atEnd(m_persons)) {
        if (!m_fields[n].f)
            return std::nullopt;
        // The closing rows need a person to read from, so the list is brought back from its end.
        m_cursors.goBottom(m_persons);
    }
    return n;
}

} // namespace

// Parses every expression up front, so a faulty one is reported with its kod and column before any
// line is made.
std::vector<NyenyiField> readNyenyiDefinition(const QString& path, const QString& name)
{
    const DataTable table = readDefinition(path, {"kod", "zanfield", "zantable", "kulcstol", "kulcsig", "kizaro",
                                                  "atalakito", "atalakitas", "max_hossz", "dinamikus"});
    std::vector<NyenyiField> fields;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        NyenyiField field;
        field.kod = table.at(row, "kod").text().left(2);
        const auto parsed = [&](const char* column) {
            const QString text = table.at(row, column).text().trimmed();
            const std::optional<expr::Expression> expression = expr::Expression::tryParse(text);
            if (!expression)
                throw Error(ErrorKind::Expression,
                            definitionFault(name, "kód " + field.kod + ", " + column, "Hibás kifejezés: " + text));
            return *expression;
        };
        field.zanfield = parsed("zanfield");
        field.zantable = table.at(row, "zantable").text().trimmed().toLower();
        field.kulcstol = parsed("kulcstol");
        field.kulcsig = parsed("kulcsig");
        field.kizaro = parsed("kizaro");
        field.atalakito = parsed("atalakito");
        field.atalakitas = parsed("atalakitas");
        const Value length = table.at(row, "max_hossz");
        field.maxHossz = (length.isText() ? Number::parseLeading(length.text().trimmed()) : length.number()).toInt();
        field.dinamikus = definitionFlags(table, row).toUpper();
        field.t = field.has(u"T");
        field.skipRec = field.has(u"SKIPREC");
        field.skipLap = field.has(u"SKIPLAP");
        // The blank after the word sets this flag apart from SKIPREC and SKIPLAP.
        field.skip = field.has(u"SKIP ");
        field.f = field.has(u"F");
        const auto constant = [](const expr::Expression& condition) -> std::optional<bool> {
            const QString text = condition.text().trimmed().toUpper();
            return text == u".T." ? std::optional(true) : text == u".F." ? std::optional(false) : std::nullopt;
        };
        field.kizaroIs = constant(field.kizaro);
        field.atalakitoIs = constant(field.atalakito);
        fields.push_back(std::move(field));
    }
    // Rows of the same kod keep their order in the table, which is the order of their records in
    // the file.
    std::ranges::stable_sort(fields, {}, &NyenyiField::kod);
    return fields;
}

// The first list names the contractor's source, so an empty set of lists is refused before it is
// used.
NyenyiLines walkNyenyi(const std::vector<NyenyiField>& fields, NyenyiFile file, const QString& name,
                       const std::vector<const RowList*>& lists, const expr::Scope& scope, Progress* progress)
{
    if (lists.empty())
        throw Error("A NYENYI állománynak nincs forrása.");
    // Declared ahead of the contractor variables, whose callback reads columns through it; the
    // callback may run only once the cursors exist.
    std::unique_ptr<Cursors> walked;
    const ContractorVariables contractor(
        lists.front()->alias(), [&](const QString& column) { return walked->selectedColumn(column); }, scope);
    walked = std::make_unique<Cursors>(lists, contractor);
    Cursors& cursors = *walked;
    if (file == NyenyiFile::Xml)
        cursors.setDateSeparator(u'-');
    return NyenyiWalk(fields, file, name, cursors, progress).run();
}

namespace {

bool isRelationshipRecord(const QString& kod)
{
    return kod >= u"07" && kod <= u"18";
}

int numberAt(QStringView text, int from, int length)
{
    return text.mid(from, length).trimmed().toInt();
}

// Overwrites a fixed place of the line and leaves the rest. A line that is too short is padded
// first, so the replaced range exists.
void putNumber(QString& text, int from, int length, int number)
{
    if (text.size() < from + length)
        text = padRight(text, from + length);
    text.replace(from, length, padLeft(QString::number(number), length));
}

} // namespace

// Joins the consecutive blocks of one person. The first block's heading stays, its closing record
// is dropped, and so are the headings of the later blocks; the last closing record gets the total.
// If the first block has relationships 1 and 2 and a count of 5, a second block with one
// relationship of 3 records is numbered 3 and the count becomes 8.
NyenyiLines mergeBlocks(NyenyiLines lines)
{
    // The lines kept move forward in their own list, which no line has to leave for a new one.
    std::vector<NyenyiLines::Line>& all = lines.m_lines;
    enum Kind { Other, Relationship, FirstRelationship, Closing };
    std::vector<Kind> kinds;
    for (const QString& kod : lines.m_kods) {
        kinds.push_back(kod == u"07"                ? FirstRelationship
                        : isRelationshipRecord(kod) ? Relationship
                        : kod == u"90"              ? Closing
                                                    : Other);
    }
    QString text;
    const auto number = [&](std::size_t i, int from, int length) {
        lines.compose(i, text);
        return numberAt(text, from, length);
    };
    std::size_t kept = 0;
    // kept never passes i, so a line is overwritten only after it has been read.
    const auto keep = [&](std::size_t i) { all[kept++] = all[i]; };
    int relationship = 0;
    int count = 0;
    bool merging = false;
    bool inHeading = false;
    int person = -1;
    // Lines with an empty number are not merged: they need not belong to the same person.
    const auto continuesWith = [&](std::size_t i) {
        return i + 1 < all.size() && !lines.taj(i).isEmpty() && all[i + 1].person == all[i].person;
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Kind kind = kinds[all[i].kind];
        if (merging && all[i].person != person)
            merging = false;
        if (!merging) {
            if (kind == FirstRelationship)
                relationship = number(i, 2, 5);
            if (kind == Closing && continuesWith(i)) {
                count = number(i, 11, 5);
                merging = inHeading = true;
                person = all[i].person;
                continue;
            }
            keep(i);
            continue;
        }
        // Skips the heading of a repeated block. The first relationship or closing record ends it,
        // and records of other kinds after that are kept.
        if (inHeading && kind == Other)
            continue;
        inHeading = false;
        if (kind == Relationship || kind == FirstRelationship) {
            if (kind == FirstRelationship)
                ++relationship;
            lines.compose(i, text);
            putNumber(text, 2, 5, relationship);
            lines.replace(i, text);
            ++count;
        } else if (kind == Closing) {
            lines.compose(i, text);
            putNumber(text, 11, 5, count);
            lines.replace(i, text);
            // A further block follows, so this closing record is dropped as well; count carries on
            // to the next one.
            if (continuesWith(i)) {
                inHeading = true;
                continue;
            }
            merging = false;
        }
        keep(i);
    }
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(kept), all.end());
    return lines;
}

QString NyenyiLines::txt(std::size_t i) const
{
    QString text;
    compose(i, text);
    return text;
}

// The width includes the kod but not the bar: kod 07 with value AB and width 6 gives 07AB, two
// blanks and the bar. A longer text is not cut. A negative width marks a finished line that is
// taken as it is.
void NyenyiLines::compose(std::size_t i, QString& text) const
{
    const Line& line = m_lines[i];
    text.clear();
    if (line.withKind)
        text += m_kods[line.kind];
    text += value(line);
    if (line.width < 0)
        return;
    if (text.size() < line.width)
        text.resize(line.width, u' ');
    text += u'|';
}

// Compares with the last number only, so lines of one person share an index only while they follow
// each other; a number that returns later gets a new index.
int NyenyiLines::person(const QString& taj)
{
    if (m_tajs.empty() || m_tajs.back() != taj)
        m_tajs.push_back(taj);
    return static_cast<int>(m_tajs.size()) - 1;
}

int NyenyiLines::kind(const QString& kod)
{
    const auto known = std::ranges::find(m_kods, kod);
    if (known != m_kods.end())
        return static_cast<int>(known - m_kods.begin());
    m_kods.push_back(kod);
    return static_cast<int>(m_kods.size()) - 1;
}

void NyenyiLines::reserve(std::size_t lines, qsizetype characters)
{
    m_lines.reserve(lines);
    m_text.reserve(static_cast<std::size_t>(characters));
}

// The characters go to one shared buffer and the line keeps offset and length, which stay right
// when the buffer grows. The value must not point into that buffer, since growing can move it.
void NyenyiLines::addRecord(int person, int kind, bool withKind, QStringView value, int width)
{
    const std::size_t from = m_text.size();
    m_text.insert(m_text.end(), value.utf16(), value.utf16() + value.size());
    m_lines.push_back(
        {person, kind, static_cast<quint32>(from), static_cast<quint32>(value.size()), std::max(width, 0), withKind});
}

void NyenyiLines::add(int person, int kind, QStringView text)
{
    addRecord(person, kind, false, text, 0);
    m_lines.back().width = -1;
}

// Expects the full text with kod and bar, as compose() gives it, hence the negative width. Person
// and kind are kept for later grouping; the old characters stay in the buffer unused.
void NyenyiLines::replace(std::size_t i, QStringView text)
{
    const std::size_t from = m_text.size();
    m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
    m_lines[i] = {
        m_lines[i].person, m_lines[i].kind, static_cast<quint32>(from), static_cast<quint32>(text.size()), -1, false};
}

// Takes the same cases as compose(), without building each line first. A change to the form of a
// line has to be made in both.
void NyenyiLines::write(QIODevice& file, CodePage page) const
{
    LineWriter writer(file, page);
    for (const Line& line : m_lines) {
        if (line.width < 0)
            writer.line({value(line)});
        else if (line.withKind)
            writer.paddedLine({m_kods[line.kind], value(line)}, line.width, '|');
        else
            writer.paddedLine({value(line)}, line.width, '|');
    }
}

} // namespace zan::returns
