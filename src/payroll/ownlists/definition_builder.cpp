#include "payroll/ownlists/definition_builder.h"

#include "core/text.h"
#include "payroll/ownlists/line_terms.h"
#include "payroll/ownlists/own_list.h"
#include "payroll/rules/expression_functions.h"
#include "rows/zankod.h"
#include "store/database.h"

namespace zan::ownlists {
namespace {

constexpr int widestHeader = 200;
constexpr int longestLine = 512;
constexpr int codedWidth = 40;
constexpr int logicalWidth = 4;
constexpr int dateWidth = 10;

int halfOf(const QString& caption)
{
    return int(caption.size() + 1) / 2;
}

bool isCoded(const Database& db, const Column& column)
{
    const QString code = trimRight(column.comment.mid(1, 10));
    return !code.isEmpty()
           && (code.compare("BERJOGCM", Qt::CaseInsensitive) == 0
               || (db.has<Zankod>() && db.from<Zankod>().where(&Zankod::kod1, code.toUpper()).exists()));
}

/// The width of a field's column in the line, as the term writes it; nothing for a memo.
std::optional<QString> termWidth(const Database& db, const Column& column)
{
    const auto twoCharacters = [](int width) { return QString("%1").arg(width, 2); };
    if (isCoded(db, column))
        return QString::number(codedWidth);
    switch (column.type) {
    case FieldType::Memo: return std::nullopt;
    case FieldType::Number:
    case FieldType::Currency: return twoCharacters(std::max(column.width, halfOf(column.caption)));
    case FieldType::Logical: return QString::number(logicalWidth);
    case FieldType::Date: return twoCharacters(std::max(dateWidth, halfOf(column.caption)));
    case FieldType::Text: break;
    }
    if (!column.mask.isEmpty())
        return twoCharacters(std::max(int(column.mask.size()), halfOf(column.caption)));
    return QString::number(column.width);
}

struct Lines {
    QStringList terms;
    QString head1;
    QString head2;

    void add(const QString& term, const QString& caption, int width)
    {
        terms << term;
        head1 += padRight(caption.left(width), width) + u' ';
        head2 += padRight(caption.mid(width, width), width) + u' ';
    }
    QString header() const { return head2.trimmed().isEmpty() ? head1 : head1 + u'\r' + head2; }
};

} // namespace

QStringList offeredFields(const Database& db, const QString& table)
{
    QStringList fields;
    if (const Table* found = db.table(table.toLower())) {
        for (const Column& column : found->columns)
            fields << table.toUpper() + u'.' + column.name.toUpper();
    }
    return fields;
}

QString orderFieldOf(const QString& qualifiedField, const QString& firstTable)
{
    const QString prefix = firstTable.toUpper() + u'.';
    return qualifiedField.startsWith(prefix, Qt::CaseInsensitive) ? qualifiedField.mid(prefix.size()).toUpper()
                                                                  : qualifiedField.toUpper();
}

Verdict buildDefinition(const Database& db, CompanyScope& scope, const EditorChoice& choice, Zanlst& into)
{
    if (choice.chosen.isEmpty())
        return Refusal{"A definíció nem tartalmaz listázandó mezőket"};
    const bool twoTables = !choice.secondTable.isEmpty();
    if (twoTables && !choice.linked)
        return Refusal{"A tábla kapcsoló mezők nincsenek kijelölve/ellenőrizve"};
    const bool oneToMany = twoTables && choice.oneToMany && choice.linked;
    const QString order =
        choice.orderField.isEmpty() ? orderFieldOf(choice.chosen.front(), choice.firstTable) : choice.orderField;

    const RowType* firstType = rowTypeNamed(choice.firstTable);
    const RowType* secondType = twoTables ? rowTypeNamed(choice.secondTable) : nullptr;
    if (!firstType || (twoTables && !secondType))
        return Refusal{"A lista nem menthető: nincs kiválasztott adattábla"};
    const auto firstRow = db.from(*firstType).rows();
    const std::vector<std::unique_ptr<Row>> secondRow = secondType ? db.from(*secondType).rows() : decltype(firstRow){};
    const ListScope rows(*firstType, firstRow.empty() ? nullptr : firstRow.front().get(), secondType,
                         secondRow.empty() ? nullptr : secondRow.front().get(), scope);

    Lines first;
    Lines second;
    for (const QString& field : choice.chosen) {
        const expr::Name name = expr::Name::parse(field);
        const Table* table = db.table(name.alias);
        const Column* column = table ? table->column(name.field) : nullptr;
        if (!column)
            continue;
        const std::optional<QString> width = termWidth(db, *column);
        if (!width)
            continue;
        const QString term = fieldTerm(field, *width, column->decimals, column->mask);
        const int shownWidth = int(expr::Expression(term).evaluate(rows).text().size());
        Lines& lines = oneToMany && secondType && name.alias == secondType->name() ? second : first;
        lines.add(term, column->caption, shownWidth);
        const qsizetype lineLength =
            std::max(joinTerms(first.terms).size(), joinTerms(second.terms).size()) + termSeparator.size();
        if (std::max(first.head1.size(), second.head1.size()) > widestHeader || lineLength > longestLine)
            break;
    }

    into.lst12 = int(std::max(first.head1.size(), second.head1.size()));
    into.lst18 = choice.firstTable.toLower();
    into.lst19 = order;
    into.lst20 = twoTables ? choice.firstKey : QString();
    into.lst21 = choice.secondTable.toLower();
    into.lst22 = twoTables ? choice.secondKey : QString();
    into.lst23 = oneToMany;
    into.lst27 = joinTerms(first.terms);
    into.lst28 = joinTerms(second.terms);
    if (oneToMany) {
        into.lst16 = first.header();
        into.lst17 = second.header();
    } else {
        into.lst16 = first.head1;
        into.lst17 = first.head2;
    }
    return {};
}

EditorChoice choiceOf(const Database& db, const Zanlst& definition)
{
    EditorChoice choice{definition.lst18.trimmed().toLower(),
                        definition.lst21.trimmed().toLower(),
                        definition.lst20.trimmed(),
                        definition.lst22.trimmed(),
                        definition.lst23 || !definition.lst22.trimmed().isEmpty(),
                        definition.lst23};
    QStringList named;
    for (const QString& line : {definition.lst27, definition.lst28}) {
        for (const QString& term : lineTerms(line))
            named << termField(term);
    }
    for (const QString& table : {choice.firstTable, choice.secondTable}) {
        if (table.isEmpty())
            continue;
        for (const QString& field : offeredFields(db, table)) {
            if (named.contains(field))
                choice.chosen << field;
        }
    }
    const QString order = definition.lst19.trimmed().toUpper();
    for (const QString& field : choice.chosen) {
        if (!order.isEmpty() && field.contains(order)) {
            choice.orderField = orderFieldOf(field, choice.firstTable);
            break;
        }
    }
    return choice;
}

} // namespace zan::ownlists
