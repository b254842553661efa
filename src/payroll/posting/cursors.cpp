/*
 * Keeps the summary, analytic and posting rows in memory and turns them into tables. Summary and
 * posting rows are addressed by record numbers counted from 1, with 0 for not found, while
 * analytic rows and persons use vector indexes from 0. Rows stay in the order they were appended;
 * searches and tables go through separate orders or hashes of row numbers. Those indexes are kept
 * up by the append, text and reindex methods, so a key changed directly in a row leaves them
 * stale.
 */
#include "payroll/posting/cursors.h"

#include "core/text.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

namespace zan::posting {

// The codes also decide the display order of analytic rows: "FO", "MB", "NY", which differs from
// the order of the enumerators.
QString groupCode(Group group)
{
    switch (group) {
    case Group::Employee: return QStringLiteral("FO");
    case Group::Pensioner: return QStringLiteral("NY");
    case Group::Other: return QStringLiteral("MB");
    case Group::None: break;
    }
    return {};
}

qint64 wholeForints(const Number& amount)
{
    return round(amount).toInt64();
}

qint64& SummaryRow::total(Group group)
{
    switch (group) {
    case Group::Employee: return fo_ossz;
    case Group::Pensioner: return ny_ossz;
    // A row has no total of its own for None, so such amounts share the one of Other; headcount()
    // does the same.
    case Group::Other:
    case Group::None: break;
    }
    return mb_ossz;
}

int& SummaryRow::headcount(Group group)
{
    switch (group) {
    case Group::Employee: return fo_fo;
    case Group::Pensioner: return ny_fo;
    case Group::Other:
    case Group::None: break;
    }
    return mb_fo;
}

bool SummaryRow::hasContent() const
{
    // The group totals, the amount to transfer and the month columns are not consulted: a row with
    // only those set counts as empty.
    return mindossz != 0 || jaralap != 0 || fo_fo != 0 || ny_fo != 0 || mb_fo != 0 || statlsz != Number();
}

// The text, codes, payee and return fields stay, so record numbers and the text order remain
// valid.
void SummaryRow::clearAmounts()
{
    mindossz = fo_ossz = ny_ossz = mb_ossz = jaralap = atuossz = 0;
    fo_fo = ny_fo = mb_fo = 0;
    listaz = false;
    statlsz = Number();
    months.fill(0);
}

int Summary::append(SummaryRow row)
{
    // Cut to the width of the jogcim column in table(). A search text longer than 40 characters
    // therefore finds nothing.
    row.jogcim = row.jogcim.left(40);
    m_rows.push_back(std::move(row));
    m_ordered = false;
    return size();
}

void Summary::setText(int recno, const QString& text)
{
    at(recno).jogcim = text.left(40);
    m_ordered = false;
}

const std::vector<int>& Summary::textOrder() const
{
    if (!m_ordered) {
        m_textOrder.resize(m_rows.size());
        std::iota(m_textOrder.begin(), m_textOrder.end(), 1);
        // The numbers start in ascending order and the sort is stable, so equal texts stay in
        // record order, which find() and findFirst() rely on for ties.
        std::ranges::stable_sort(m_textOrder, [this](int a, int b) {
            return QStringView(m_rows[a - 1].jogcim).compare(m_rows[b - 1].jogcim) < 0;
        });
        m_ordered = true;
    }
    return m_textOrder;
}

int Summary::find(const QString& text) const
{
    const std::vector<int>& order = textOrder();
    // Texts that begin with the search text stand together, starting at the first one not less
    // than it, so one prefix test settles the search. With "Alap", "Bér" and "Bérlet", searching
    // "Bérl" lands on "Bérlet", and "C" runs to the end and gives 0. An empty text matches the
    // first row in text order.
    const auto first = std::ranges::lower_bound(
        order, text, [this](const QString& a, const QString& b) { return QStringView(a).compare(b) < 0; },
        [this](int recno) -> const QString& { return m_rows[recno - 1].jogcim; });
    if (first == order.end() || !m_rows[*first - 1].jogcim.startsWith(text))
        return 0;
    return *first;
}

namespace {

Field numeric(const char* name, int width, int decimals = 0)
{
    return {QString::fromLatin1(name), FieldType::Number, width, decimals};
}

Field text(const char* name, int width)
{
    return {QString::fromLatin1(name), FieldType::Text, width};
}

// In the order of SummaryRow::months, whose index 0 is January.
const char* const monthColumns[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

} // namespace

DataTable Summary::table(bool onlyFilled) const
{
    DataTable result;
    result.fields = {numeric("jogkod", 2),
                     text("jogcim", 40),
                     numeric("mindossz", 10),
                     numeric("fo_ossz", 10),
                     numeric("fo_fo", 3),
                     numeric("ny_ossz", 10),
                     numeric("ny_fo", 3),
                     numeric("mb_ossz", 10),
                     numeric("mb_fo", 3),
                     numeric("jaralap", 10),
                     {"listaz", FieldType::Logical, 1},
                     numeric("atuossz", 9),
                     text("atucim", 4),
                     text("adonem", 3),
                     numeric("bevsor", 4),
                     text("bevmez", 8),
                     text("bevamez", 8)};
    for (const char* month : monthColumns)
        result.fields.push_back(numeric(month, 9));
    result.fields.push_back(numeric("statlsz", 5, 1));
    result.fields.push_back(numeric("recno", 3));
    int recno = 0;
    for (const SummaryRow& row : m_rows) {
        // Counted before the filter, so a row keeps its record number in a filtered table: if only
        // rows 1 and 3 have content, they show 1 and 3.
        ++recno;
        if (onlyFilled && !row.hasContent())
            continue;
        // The values must follow the order of the fields above: 17 here, then 12 months, the
        // statistical headcount and the record number, 31 in all.
        std::vector<Value> values = {row.jogkod, row.jogcim,  row.mindossz, row.fo_ossz, row.fo_fo,  row.ny_ossz,
                                     row.ny_fo,  row.mb_ossz, row.mb_fo,    row.jaralap, row.listaz, row.atuossz,
                                     row.atucim, row.adonem,  row.bevsor,   row.bevmez,  row.bevamez};
        for (const qint64 month : row.months)
            values.emplace_back(month);
        values.emplace_back(row.statlsz);
        values.emplace_back(recno);
        result.rows.push_back(std::move(values));
    }
    return result;
}

// The key alone identifies a person. One already known keeps the name and numbers first stored,
// and his index stays the same for the life of the object, since nothing removes persons.
int Analytics::personIndex(const Person& person)
{
    const auto found = m_personByKey.constFind(person.key);
    if (found != m_personByKey.cend())
        return found.value();
    m_persons.push_back(person);
    const int index = static_cast<int>(m_persons.size()) - 1;
    m_personByKey.insert(person.key, index);
    return index;
}

std::uint64_t Analytics::keyOf(int summary, Group group, int person, int month)
{
    // Packs the month into bits 0 to 3, the group into 4 to 7, the summary row into 8 to 23 and
    // the person above them. Person 3, summary row 5, Pensioner (2) and month 7 give hexadecimal
    // 3000527. The month must stay below 16 and the summary row below 65536, or the parts overlap.
    return (std::uint64_t(std::uint32_t(person)) << 24) | (std::uint64_t(summary) << 8) | (std::uint64_t(group) << 4)
           | std::uint64_t(month);
}

AnalyticRow* Analytics::find(int summary, Group group, int person, int month)
{
    const auto found = m_byKey.constFind(keyOf(summary, group, person, month));
    // The pointer leads into the vector, so a later append() or clear() can invalidate it.
    return found == m_byKey.cend() ? nullptr : &m_rows[found.value()];
}

AnalyticRow* Analytics::findOf(int summary, Group group, const QString& key, int month)
{
    const int person = personOf(key);
    // Record number 0 is what Summary::find() gives for a missing text, so its result can be
    // passed on unchecked.
    return summary && person >= 0 ? find(summary, group, person, month) : nullptr;
}

bool Analytics::hasAny(int summary, Group group, int person) const
{
    // Month 0 stands for any month here: append() stores this second key beside the one of the
    // real month.
    return m_counted.contains(keyOf(summary, group, person, 0));
}

AnalyticRow& Analytics::append(int summary, Group group, int person, int month)
{
    m_order.reset();
    // The size before the push is the new row's index. Callers look with find() first, or a second
    // row with the same key would take over the index entry and hide the earlier one.
    m_byKey.insert(keyOf(summary, group, person, month), static_cast<int>(m_rows.size()));
    m_counted.insert(keyOf(summary, group, person, 0), 1);
    m_rows.push_back({.summary = summary,
                      .group = group,
                      .month = std::uint8_t(month),
                      .person = person,
                      .osszeg = 0,
                      .jaralap = 0,
                      .lev_rn = 0});
    return m_rows.back();
}

void Analytics::clear()
{
    // The cached order holds indexes of the rows being removed, so it goes with them.
    m_order.reset();
    m_rows.clear();
    m_byKey.clear();
    m_counted.clear();
}

const std::vector<std::size_t>& Analytics::order() const
{
    if (m_order)
        return *m_order;
    // Sort keys are made once for each person, not at every comparison, and are indexed like
    // m_persons.
    std::vector<QCollatorSortKey> names;
    names.reserve(m_persons.size());
    for (const Person& person : m_persons)
        names.push_back(hungarianSortKey(person.name));
    std::vector<std::size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        const AnalyticRow& x = m_rows[a];
        const AnalyticRow& y = m_rows[b];
        if (x.summary != y.summary)
            return x.summary < y.summary;
        if (x.group != y.group)
            return groupCode(x.group) < groupCode(y.group);
        // Different persons whose names sort alike are not separated further: their rows go by
        // month, and equal months keep the order of appending.
        if (x.person != y.person) {
            const int byName = names[x.person].compare(names[y.person]);
            if (byName != 0)
                return byName < 0;
        }
        return x.month < y.month;
    });
    return m_order.emplace(std::move(order));
}

DataTable Analytics::table() const
{
    const std::vector<std::size_t> order = this->order();
    DataTable result;
    result.fields = {text("jogrek", 3),     text("csoport", 3),  text("szemely", 11), text("szemnev", 30),
                     numeric("osszeg", 9),  text("honap", 2),    text("taj", 9),      text("adoszam", 10),
                     numeric("jaralap", 9), numeric("lev_rn", 5)};
    result.rows.reserve(m_rows.size());
    for (const std::size_t index : order) {
        const AnalyticRow& row = m_rows[index];
        const Person& person = m_persons[row.person];
        result.rows.push_back({padLeft(QString::number(row.summary), 3), padRight(groupCode(row.group), 3), person.key,
                               person.name, row.osszeg, zeroPadded(row.month, 2), person.taj, person.adoszam,
                               row.jaralap, row.lev_rn});
    }
    return result;
}

QString PostingLine::key() const
{
    // With a five-character source the item ends at character seven, where find() splits the key:
    // "JOG11", item 12 and part "00001" give "JOG111200001".
    return bookpart + padLeft(QString::number(bookline), 2) + bookinv;
}

int Postings::append(PostingLine line)
{
    m_lines.push_back(std::move(line));
    const int recno = size();
    // Read from the stored line, because the argument has been moved from.
    std::vector<int>& lines = m_byItem[m_lines.back().bookpart + padLeft(QString::number(m_lines.back().bookline), 2)];
    lines.push_back(recno);
    // The new number is pushed last and the sort is stable, so lines with equal parts stay in
    // record order.
    std::ranges::stable_sort(lines, [this](int a, int b) { return m_lines[a - 1].bookinv < m_lines[b - 1].bookinv; });
    return recno;
}

// Needed after a change of source, item or part, as the hash is built from them. Lines are
// appended again in their old order, so record numbers stay the same, but references to lines
// taken earlier do not survive.
void Postings::reindex()
{
    std::vector<PostingLine> lines = std::move(m_lines);
    m_lines.clear();
    m_byItem.clear();
    for (PostingLine& line : lines)
        append(std::move(line));
}

int Postings::find(const QString& key) const
{
    // The first seven characters must be the complete source and item, since they are looked up
    // exactly; only the part may be shortened or left out. "JOG1112" gives the item's lowest part,
    // and "JOG111200001" the first line whose part begins with "00001".
    const QString item = key.left(7);
    const QString part = key.mid(7);
    const auto found = m_byItem.constFind(item);
    if (found == m_byItem.cend())
        return 0;
    for (const int recno : found.value())
        if (part.isEmpty() || m_lines[recno - 1].bookinv.startsWith(part))
            return recno;
    return 0;
}

int Postings::findBank(const QString& assets, const QString& liabilities, int bank) const
{
    // Accounts are compared exactly, so both sides need the same shape, and the lowest record
    // number wins.
    for (int recno = 1; recno <= size(); ++recno) {
        const PostingLine& line = m_lines[recno - 1];
        if (line.bookassets == assets && line.bookliabil == liabilities && line.bookbank == bank)
            return recno;
    }
    return 0;
}

int Postings::findAccounts(const QString& assets, const QString& liabilities, int item) const
{
    for (int recno = 1; recno <= size(); ++recno) {
        const PostingLine& line = m_lines[recno - 1];
        if (line.bookassets == assets && line.bookliabil == liabilities && line.bookline == item)
            return recno;
    }
    return 0;
}

std::vector<Field> Postings::fields()
{
    // record() lists its values in this same order, 23 of them; a field added here needs its value
    // at the same place there.
    return {{"bookdate", FieldType::Date, 8},
            text("bookassets", 10),
            text("bookliabil", 10),
            numeric("booksum1", 13, 2),
            text("bookdev1", 3),
            numeric("booksum2", 13, 2),
            text("bookdev2", 3),
            text("bookdiary", 3),
            text("bookdesc", 40),
            text("note2", 40),
            text("bookinv", 11),
            numeric("bookbank", 5),
            numeric("bookline", 2),
            text("bookpart", 5),
            text("bookwork", 13),
            numeric("bookassbal", 13, 2),
            numeric("bookliabal", 13, 2),
            text("ahem", 8),
            text("change", 1),
            {"date", FieldType::Date, 8},
            text("time", 6),
            text("user", 10),
            numeric("jogcim", 2)};
}

std::vector<Value> Postings::record(const PostingLine& line)
{
    // Currency and diary are the same for every line, and columns that PostingLine does not carry
    // are filled with empty values to keep the positions.
    return {line.bookdate,
            line.bookassets,
            line.bookliabil,
            line.booksum1,
            QStringLiteral("HUF"),
            line.booksum2,
            QString(),
            QStringLiteral("Bér"),
            line.bookdesc,
            line.note2,
            line.bookinv,
            line.bookbank,
            line.bookline,
            line.bookpart,
            line.bookwork,
            Number(),
            Number(),
            QString(),
            QString(),
            line.date,
            line.time,
            QString(),
            line.jogcim};
}

DataTable Postings::tableOf(const std::vector<int>& order) const
{
    DataTable result{.fields = fields()};
    result.rows.reserve(order.size());
    for (const int recno : order)
        result.rows.push_back(record(m_lines[recno - 1]));
    return result;
}

DataTable Postings::table() const
{
    std::vector<int> order(m_lines.size());
    std::iota(order.begin(), order.end(), 1);
    std::ranges::stable_sort(order, [this](int a, int b) { return m_lines[a - 1].key() < m_lines[b - 1].key(); });
    return tableOf(order);
}

DataTable Postings::listTable(bool byItem) const
{
    const auto listKey = [&](const PostingLine& line) {
        // Each part is padded to its column width so that a short value cannot pull the next one
        // forward in the comparison. Lines with equal keys keep their record order.
        QString key = padRight(line.bookwork, 13) + padRight(line.bookinv, 11) + padRight(line.bookassets, 10)
                      + padRight(line.bookliabil, 10);
        if (byItem)
            key += padLeft(QString::number(line.bookline), 2);
        return key;
    };
    std::vector<int> order(m_lines.size());
    std::iota(order.begin(), order.end(), 1);
    std::ranges::stable_sort(order, [&](int a, int b) { return listKey(m_lines[a - 1]) < listKey(m_lines[b - 1]); });
    return tableOf(order);
}

QString accountShape(const QString& account)
{
    const QString trimmed = trim(account);
    // The fourth character tells whether the point is already there, so shaping twice changes
    // nothing: "38412" becomes "384.12", and "384.12" comes back as it is. A blank account stays
    // empty.
    if (trimmed.isEmpty() || trimmed.mid(3, 1) == u".")
        return trimmed;
    return trimRight(trimmed.left(3) + u'.' + trimmed.mid(3));
}

} // namespace zan::posting
