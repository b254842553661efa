/*
 * Turns month numbers into the texts and column names of the tables and back. The calls differ on
 * a month outside 1 to 12: `hava` answers with blanks, while `columnMonth` throws, and `bermezo`
 * with it, so that a bad month cannot pass for a column.
 */
#include "payroll/rules/month_names.h"

#include "core/error.h"
#include "core/format.h"
#include "core/text.h"

namespace zan {
namespace {

struct MonthName {
    const char* english;
    int fixedWidth;
};

constexpr MonthName monthNames[] = {{"January", 7},    {"February", 7}, {"March", 7},    {"April", 7},
                                    {"May", 6},        {"June", 7},     {"July", 7},     {"August", 9},
                                    {"September", 10}, {"October", 7},  {"November", 8}, {"December", 8}};

bool isMonth(int month)
{
    return month >= 1 && month <= 12;
}

} // namespace

QString monthText(int month)
{
    return zeroPadded(month, 2);
}

int monthNumber(const QString& text)
{
    return text.trimmed().toInt();
}

int columnMonth(int month)
{
    if (!isMonth(month))
        throw Error("Belső hiba: hibás 'bermezo' hivás -> " + formatPlain(month, 0, 2));
    return month;
}

QString bermezo(int month, const QString& suffix)
{
    return hava(columnMonth(month), 3, MonthLanguage::English) + suffix;
}

QString bermezo(int month, int suffix)
{
    // Suffix 5 gives "Jan 5" and 12 gives "Jan12".
    return bermezo(month, formatPlain(suffix, 0, 2));
}

QString hava(int month, int length, MonthLanguage language)
{
    if (!isMonth(month))
        return QString(std::max(length, 0), u' ');
    const MonthName& entry = monthNames[month - 1];
    const QString name = language == MonthLanguage::English ? QString(entry.english) : proper(monthName(month));
    // With length 0 the English May comes out as three letters and three blanks.
    return padRight(name, length > 0 ? length : entry.fixedWidth);
}

} // namespace zan
