/*
 * Reads every dictionary item into memory once, grouped by a normalised code and sorted by item
 * number, and answers lookups from that copy. The constructor loads the rows first and then works
 * out the deduction, obligation and employment kinds from their texts, so later questions about a
 * kind are plain hash lookups. The free functions at the end go to the database instead: they turn
 * a dictionary code into the table column it codes and ask which items the rows hold.
 */
#include "payroll/rules/dictionaries.h"

#include "core/text.h"
#include "payroll/rules/lookup_arrays.h"
#include "store/database.h"

#include <algorithm>

namespace zan {
namespace {

// Loading and lookup both pass through here, so " lev11" and "LEV11" reach the same entry.
QString keyOf(const QString& dictionary)
{
    return dictionary.trimmed().toUpper();
}

struct CodedColumn {
    QString table;
    QString column;
};

/// A dictionary is named after its column, but for two.
CodedColumn codedColumnOf(const QString& code)
{
    // These two are tested before the prefix table, which goes by three letters only and could
    // send them elsewhere.
    if (code.startsWith(Dictionary::Obligation))
        return {"zanatut", "atu32"};
    if (code.startsWith(Dictionary::Termination))
        return {"zantovar", "zan45"};
    static const QHash<QString, QString> tables = {
        {"ZAN", "zantovar"}, {"ADO", "berado"}, {"LEV", "zanlevon"}, {"JOG", "berjogcm"}};
    // "ZAN46" gives zantovar and ZAN46; an unlisted prefix gives an empty table name.
    return {tables.value(code.left(3)), code};
}

/// The numeric column that holds the dictionary's items; none if this year's database lacks it.
std::optional<ColumnRef> itemColumnOf(const Database& db, const QString& dictionary)
{
    const auto [table, column] = codedColumnOf(keyOf(dictionary));
    const RowType* type = rowTypeNamed(table);
    if (!type || type->indexOf(column) < 0 || !db.has(table, column))
        return std::nullopt;
    const ColumnRef coded(*type, column);
    return coded.declared().type == FieldType::Number ? std::optional(coded) : std::nullopt;
}

} // namespace

Dictionaries::Dictionaries(const Database& db)
{
    // The order by kod2 carries over into each vector, and find() relies on it for its binary
    // search.
    for (Zankodszo& item : db.from<Zankodszo>().orderBy(&Zankodszo::kod2).all())
        m_items[keyOf(item.kod1)].push_back(std::move(item));
    // Has to follow the loop above, since resolveKinds() reads the items out of m_items.
    resolveKinds(Dictionary::DeductionKind, m_deductionKinds, &deductionKindsOf);
    resolveKinds(Dictionary::Obligation, m_obligationKinds, &obligationKindsOf);
    resolveKinds(Dictionary::EmploymentQuality, m_employmentKinds, &employmentKindsOf);
}

template <class Kinds>
void Dictionaries::resolveKinds(const QString& dictionary, QHash<int, Kinds>& kinds, Kinds (*of)(const QString&))
{
    // Of two items with one number the first is the one that item() finds.
    for (const Zankodszo& item : items(dictionary)) {
        if (!kinds.contains(item.kod2))
            kinds.insert(item.kod2, of(item.kod3));
    }
}

const Zankodszo* Dictionaries::firstDeductionItem(DeductionKind kind) const
{
    for (const Zankodszo& item : items(Dictionary::DeductionKind)) {
        if (deductionKinds(item.kod2).has(kind))
            return &item;
    }
    return nullptr;
}

PensionFundItems Dictionaries::pensionFundItems() const
{
    PensionFundItems found;
    for (const Zankodszo& item : items(Dictionary::DeductionKind)) {
        const DeductionKinds kinds = deductionKinds(item.kod2);
        // 0 marks a fee still free. Once employersSupplement is taken, a later item with both
        // supplement kinds falls through to employeesSupplement.
        if (kinds.has(DeductionKind::EmployersPensionFund) && found.employersSupplement == 0)
            found.employersSupplement = item.kod2;
        else if (kinds.has(DeductionKind::SupplementaryPensionFund) && found.employeesSupplement == 0)
            found.employeesSupplement = item.kod2;
        else if (kinds.has(DeductionKind::PrivatePensionFund) && found.membership == 0)
            found.membership = item.kod2;
    }
    return found;
}

const std::vector<Zankodszo>& Dictionaries::items(const QString& dictionary) const
{
    static const std::vector<Zankodszo> none;
    const auto found = m_items.constFind(keyOf(dictionary));
    return found == m_items.constEnd() ? none : *found;
}

const Zankodszo* Dictionaries::find(const QString& dictionary, int number) const
{
    const std::vector<Zankodszo>& all = items(dictionary);
    const auto found = std::ranges::lower_bound(all, number, {}, &Zankodszo::kod2);
    // lower_bound stops at the first item not below the number: among 1, 3 and 5 a search for 4
    // stops at 5, so equality is checked.
    return found != all.end() && found->kod2 == number ? &*found : nullptr;
}

const Zankodszo& Dictionaries::item(const QString& dictionary, int number) const
{
    // Static, because callers get a reference that must outlive this call.
    static const Zankodszo blank;
    const Zankodszo* found = find(dictionary, number);
    return found ? *found : blank;
}

QString Dictionaries::szoertek(int number, const QString& dictionary) const
{
    return trim(item(dictionary, number).kod3);
}

Value Dictionaries::szoertek(int number, const QString& dictionary, const QString& column) const
{
    const QString name = column.trimmed().toLower();
    // A Hungarian-only employer's language column has no name.
    if (name.isEmpty())
        return szoertek(number, dictionary);

    const Value value = item(dictionary, number).get(name);
    // Numbers and dates leave here untouched, before the text handling.
    if (!value.isText() || name == "kod42")
        return value;
    if (value.isBlank() && gaNyelv().contains(name))
        return szoertek(number, dictionary);
    return trim(value.text());
}

QString Dictionaries::employmentCode(int zan46) const
{
    // "12AB" gives "AB"; a code of two characters or fewer gives an empty text.
    return item(Dictionary::EmploymentQuality, zan46).kod42.mid(2);
}

QString dictionaryOf(const Column& column)
{
    return trim(column.comment.mid(1, 10));
}

bool szotarban(const Database& db, const QString& dictionary, int number)
{
    const auto coded = itemColumnOf(db, dictionary);
    return coded && db.from(coded->rowType()).where(*coded, Is::Equal, number).exists();
}

QSet<int> itemsInUse(const Database& db, const QString& dictionary)
{
    QSet<int> items;
    const auto coded = itemColumnOf(db, dictionary);
    for (const Value& value : coded ? db.from(coded->rowType()).distinctValues(*coded) : std::vector<Value>()) {
        if (value.number().isInteger())
            items.insert(value.number().toInt());
    }
    return items;
}

} // namespace zan
