/*
 * Guards the numbering and editing of dictionary items and reads and writes the short codes packed
 * into their text fields. numberAndCountItems runs over the pending rows of a save and adjusts the
 * dictionary's counter, which takesNewItems consults later. The code functions come in getter and
 * setter pairs that rely on fixed character positions, so padding and trimming must stay matched
 * between them.
 */
#include "payroll/master/dictionary_items.h"

#include "core/text.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/keys.h"
#include "rows/zantovar.h"

namespace zan::master {
namespace {

constexpr int mostItems = 99;

void count(EditBuffer& buffer, const QString& code, int change)
{
    // The lower bound of 1 matters to takesNewItems, which treats a counter of 0 as closed:
    // deleting at 1 leaves 1. At 99 a further addition leaves 99.
    for (Zankod* dictionary : buffer.rows(buffer.db().from<Zankod>().where(&Zankod::kod1, code)))
        dictionary->kod2 = std::clamp(dictionary->kod2 + change, 1, mostItems);
}

bool isLongQualityCode(const Zankodszo& item)
{
    return item.kod42.contains('x');
}

} // namespace

bool takesNewItems(const Zankod& dictionary)
{
    return !dictionary.kod6 && dictionary.kod2 >= 1 && dictionary.kod2 <= mostItems;
}

bool hasEditableItems(const Zankod& dictionary)
{
    using namespace Dictionary;
    return !dictionary.kod6
           || QStringList{Dictionary::DeductionKind,
                          Obligation,
                          AbsenceReason,
                          EmploymentQuality,
                          Job,
                          Citizenship,
                          Dictionary::PayForm,
                          ContributionAllowance}
                  .contains(dictionary.kod1);
}

Refusal dictionaryFull()
{
    return {"A szótár megtelt, több elem nem vehető fel."};
}

std::optional<Zankodszo> revivableItem(const Database& db, const QString& dictionary)
{
    const auto items = [&] { return db.from<Zankodszo>().where(&Zankodszo::kod1, dictionary); };
    const auto last = items().withDeleted().orderBy(&Zankodszo::kod2, Order::Descending).first();
    // A live item that shares the highest number rules out revival, since the number would then be
    // used twice.
    return last && !items().where(&Zankodszo::kod2, last->kod2).exists() ? last : std::nullopt;
}

Verdict numberAndCountItems(EditBuffer& buffer)
{
    const Database& db = buffer.db();
    for (Row* row : buffer.pendingRows(Zankodszo::rowType())) {
        auto& item = static_cast<Zankodszo&>(*row);
        const Zankodszo* before = buffer.original(item);
        if (item.deleted) {
            if (szotarban(db, item.kod1, item.kod2))
                return Refusal{"A szótárelem használatban van, nem törölhető."};
            count(buffer, item.kod1, -1);
        } else if (!before || before->deleted) {
            const bool taken =
                db.from<Zankodszo>().where(&Zankodszo::kod1, item.kod1).where(&Zankodszo::kod2, item.kod2).exists();
            // An item keeps the number it came with while that is free; otherwise it gets the next
            // one, and no number left means the dictionary is full.
            const std::optional<int> number = taken ? nextItemNumber(db, item.kod1) : item.kod2;
            if (!number)
                return dictionaryFull();
            item.kod2 = *number;
            count(buffer, item.kod1, before ? 0 : 1);
        }
    }
    return {};
}

qint64 passFeorToEmployees(Database& db, const Zankodszo& job)
{
    return db.setAll(db.from<Zantovar>().where(&Zantovar::zan49, job.kod2), &Zantovar::zan51, job.kod42);
}

QString statisticalCode(const Zankodszo& item)
{
    return isLongQualityCode(item) ? "x" : trim(item.kod42.left(2));
}

QString qualityCode(const Zankodszo& item)
{
    // "x123" gives "123", while "1234" gives "34" and "12" gives an empty code.
    return trim(isLongQualityCode(item) ? item.kod42.mid(1, 3) : item.kod42.mid(2, 2));
}

void setStatisticalCode(Zankodszo& item, const QString& code)
{
    if (!isLongQualityCode(item) || !code.startsWith('x', Qt::CaseInsensitive))
        item.kod42 = trimRight(padRight(code, 2) + qualityCode(item));
}

void setQualityCode(Zankodszo& item, const QString& code)
{
    const QString bare = QString(code).remove(' ');
    const QString statistical = isLongQualityCode(item) ? QString() : statisticalCode(item);
    // Length decides the form: on "1234", entering "5678" replaces the whole field, "567" gives
    // "x567", and "56" gives "1256". Coming from a long code, "56" is stored behind two spaces so
    // that it stays in the second position.
    item.kod42 = bare.size() == 4 ? bare : bare.size() == 3 ? 'x' + bare : trimRight(padRight(statistical, 2) + bare);
}

QString fundCode(const Zankodszo& item)
{
    return trim(item.kod42.left(2));
}

QString registryCode(const Zankodszo& item)
{
    return trim(item.kod42.mid(2, 2));
}

void setAbsenceCodes(Zankodszo& item, const QString& fund, const QString& registry)
{
    // Only the right end is trimmed. With no fund code, registry "12" is stored as two spaces and
    // "12", and registryCode still finds it at position 2.
    item.kod42 = trimRight(padRight(fund, 2) + registry);
}

JobCodes jobCodes(const Zankodszo& item, bool tariffs)
{
    // "12A" splits into "12" and "A". "150" is a whole wage without tariffs, but with them it
    // splits into "15" and "0".
    const bool packed = item.kod41.size() == 3 && (tariffs || !isDigits(item.kod41));
    return packed ? JobCodes{trim(item.kod41.left(2)), item.kod41.mid(2)} : JobCodes{trim(item.kod41), item.kod43};
}

void setJobCodes(Zankodszo& item, const JobCodes& codes, bool tariffs)
{
    const bool packed = codes.wage.size() <= 2 && (tariffs || !isDigits(codes.health));
    // Padding makes the packed form three characters long, which jobCodes tests for: wage "5" with
    // class "A" becomes "5 A". Wage "1500" is too long to pack, so its class goes to kod43.
    item.kod41 = packed ? trimRight(padRight(codes.wage, 2) + codes.health) : codes.wage;
    item.kod43 = packed ? QString() : codes.health;
}

} // namespace zan::master
