/*
 * Builds two fixed-width text records, one for an insured person and one for an insured period,
 * and holds two text helpers for country codes and XML. The records are plain concatenations
 * without separators, so a field is known only by its position. Each piece therefore has to come
 * out at its full width even when its value is missing, since a shorter one would shift all that
 * follows.
 */
#include "payroll/rules/nyenyi_record.h"

#include "core/date.h"
#include "core/identifiers.h"
#include "core/text.h"

#include <QHash>

namespace zan {
namespace {

// Trims before cutting, so that leading blanks do not use up the width of a long text.
QString column(const QString& text, int width)
{
    return padRight(trim(text).left(width), width);
}

/// By the first digit of the person identifier: 1, 3, 5 or 7.
bool recordsAsMan(const QString& personId)
{
    return !personId.isEmpty() && QStringView(u"1357").contains(personId.front());
}

QString figure(const Number& amount, int width)
{
    return padLeft(round(amount).toString(), width);
}

// An item without a code gives two blanks, which keep the width of the field.
QString allowanceCode(int item)
{
    switch (item) {
    case 2: return "01";
    case 4: return "02";
    case 3: return "03";
    case 12: return "05";
    case 14: return "06";
    default: return "  ";
    }
}

} // namespace

QString nyenyi_jov(int ev, const QString& start, const QString& end, const InsuredIncome& income)
{
    // A text that is not four characters after trimming gives an empty date, and the day count
    // then stays blank.
    const auto dayOf = [ev](const QString& monthAndDay) {
        return monthAndDay.trimmed().size() == 4 ? Date::fromDigits(QString::number(ev) + monthAndDay.trimmed())
                                                 : Date();
    };
    const Date from = dayOf(start);
    const Date to = dayOf(end);
    // Both end days count: "0101" to "0131" gives 30 + 1 = 31.
    const QString days = !from.isEmpty() && !to.isEmpty() ? QString::number(to - from + 1) : QString();
    const Number st15 = round(income.st15alap * 15_n / 100);
    const Number st25 = round(income.st25alap * 25_n / 100);
    return column(start, 4) + column(end, 4) + padLeft(days, 3) + figure(income.halmjov, 8) + figure(0, 8)
           + figure(income.hfizny, 8) + figure(income.hfizny, 8) + figure(income.halmjov, 10)
           + figure(income.nybmjar, 10) + allowanceCode(income.zan64) + figure(income.st15alap, 8) + figure(st15, 8)
           + figure(st15, 8) + figure(income.st25alap, 10) + figure(st25, 8) + figure(st25, 8);
}

QString nyenyi_bizt(const InsuredPerson& person)
{
    // Only a man's blank birth name is filled from the name; otherwise it stays blank in the
    // record.
    const QString birthName =
        person.zan14.trimmed().isEmpty() && recordsAsMan(person.zan11) ? person.zan12 : person.zan14;
    const Date born = szuldate(person.zan11.trimmed());
    // The widths add up to 9 + 6 + 4 * 40 + 8 + 1 + 3 = 187.
    return column(person.zan137, 9) + QString(6, u' ') + column(person.zan12, 40) + column(birthName, 40)
           + column(person.zan21, 40) + column(person.zan13, 40) + padRight(born.toDigits().trimmed(), 8)
           + (recordsAsMan(person.zan11) ? "F" : "N") + column(countryCode3(person.citizenship), 3);
}

QString countryCode3(const QString& code)
{
    // The countries of Europe and those from which people most often come to work here.
    static const QHash<QString, QString> alpha3 = [] {
        // The words alternate between a two-letter code and its three-letter one, so a new country
        // needs both, in that order; one missing word would shift every pair after it.
        const char* pairs =
            "AD AND AE ARE AF AFG AL ALB AM ARM AO AGO AR ARG AT AUT AU AUS AZ AZE BA BIH BD BGD BE BEL BG BGR BR BRA "
            "BY BLR CA CAN CH CHE CL CHL CN CHN CO COL CU CUB CY CYP CZ CZE DE DEU DK DNK DZ DZA EE EST EG EGY ES ESP "
            "ET ETH FI FIN FR FRA GB GBR GE GEO GH GHA GR GRC HR HRV HU HUN ID IDN IE IRL IL ISR IN IND IQ IRQ IR IRN "
            "IS ISL IT ITA JO JOR JP JPN KE KEN KG KGZ KR KOR KZ KAZ LB LBN LI LIE LK LKA LT LTU LU LUX LV LVA MA MAR "
            "MC MCO MD MDA ME MNE MK MKD MN MNG MT MLT MX MEX MY MYS NG NGA NL NLD NO NOR NP NPL NZ NZL PH PHL PK PAK "
            "PL POL PT PRT RO ROU RS SRB RU RUS SA SAU SE SWE SG SGP SI SVN SK SVK SM SMR SY SYR TH THA TJ TJK TM TKM "
            "TN TUN TR TUR TW TWN UA UKR US USA UZ UZB VA VAT VE VEN VN VNM XK XKX ZA ZAF";
        QHash<QString, QString> table;
        const QStringList words = QString::fromLatin1(pairs).split(u' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < words.size(); i += 2)
            table.insert(words[i], words[i + 1]);
        return table;
    }();
    const QString given = code.trimmed().toUpper();
    if (given.isEmpty())
        return "HUN";
    return given.size() == 2 ? alpha3.value(given, given) : given;
}

QString xmlEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Goes through the source once, so the ampersand of an inserted entity is not escaped again:
    // a<b gives a&lt;b.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        case u'\'': escaped += u"&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

} // namespace zan
