#include "payroll/lists/wage_card_print.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/rules/field_text.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"

namespace zan::lists {
namespace {

constexpr int lineWidth = 125;
constexpr int textWidth = 20;
constexpr int monthWidth = 8;
constexpr int totalWidth = 9;
constexpr int personsPerPage = 49;

const QString monthColumns[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

QString rule()
{
    return QString(lineWidth, u'=');
}

/// The seven lines that begin a page.
QStringList heading(const Rulebook& rules, const QString& title, const QString& firstHead, const CharacterJob& job,
                    int page)
{
    QString heads = padCentre(firstHead, textWidth);
    for (int m = 1; m <= 12; ++m)
        heads += ' ' + hava(m, monthWidth - 1);
    heads += " ÖSSZESEN";
    const QString made =
        "Készült:" + formatValue(Date(job.now.date().year(), job.now.date().month(), job.now.date().day()));
    return {captionLine(rules, lineWidth).left(lineWidth),
            "",
            padCentre(title.toUpper(), lineWidth),
            "Tárgyév: " + QString::number(rules.ev()) + '.' + padCentre(made, lineWidth - 24)
                + "Lap:" + formatPlain(page, 0, 3),
            "",
            heads,
            rule()};
}

/// The text cut to its column, the months and the total.
QString line(const QString& text, const CardRow& row)
{
    QString result = padRight(text.left(textWidth).toUpper(), textWidth);
    for (int m = 1; m <= 12; ++m)
        result += formatPlain(row.month(m), 0, monthWidth);
    const QString total = row.jogcim.contains(u"/keret") ? formatPlain(row.osszesen, 2).replace(',', '/')
                                                         : formatPlain(round(row.osszesen));
    return result + padLeft(total, totalWidth);
}

QString trimmedLines(const QStringList& lines)
{
    QString text;
    for (const QString& each : lines)
        text += trimRight(each) + '\n';
    return text;
}

} // namespace

QString characterCards(const Rulebook& rules, std::span<const PrintedCard> cards, const CharacterJob& job)
{
    QString list = job.printer.setUp + '\n';
    int page = 0;
    for (const PrintedCard& card : cards) {
        if (page > 0)
            list += rule() + '\n' + job.printer.ujlap;
        QStringList lines = heading(rules, card.name + " bérkartonja", "JOGCÍM", job, ++page);
        for (const CardRow& row : card.rows)
            lines << line(row.jogcim, row);
        list += trimmedLines(lines);
    }
    return list + rule() + '\n' + job.printer.ujlap;
}

QString characterTitleCard(const Rulebook& rules, const QString& rowText, std::span<const PrintedCard> cards,
                           const CharacterJob& job)
{
    QString list = job.printer.setUp + '\n';
    QStringList lines;
    int page = 0;
    int onPage = personsPerPage;
    for (const PrintedCard& card : cards) {
        const CardRow* row = cardRow(card.rows, rowText);
        if (!row)
            continue;
        if (onPage == personsPerPage) {
            if (page > 0) {
                list += trimmedLines(lines) + rule() + '\n' + job.printer.ujlap;
                lines.clear();
            }
            lines = heading(rules, rowText + " szerinti jogcímkarton", "SZEMÉLY NEVE", job, ++page);
            onPage = 0;
        }
        lines << line(card.name, *row);
        ++onPage;
    }
    return list + trimmedLines(lines) + rule() + '\n' + job.printer.ujlap;
}

QString shownTotal(const CardRow& row)
{
    return kartossz(row.jogcim, row.osszesen).trimmed();
}

QString groupedTotal(const QString& rowText, const Number& total)
{
    // The leave rows hold days and quotas, not forints.
    const bool leave = rowText.contains(u"/maradék") || rowText.contains(u"/keret");
    return leave ? kartossz(rowText, total).trimmed() : formatNumber(round(total));
}

DataTable cardPersonTable(std::span<const PrintedCard> cards)
{
    DataTable table{{{"azon", FieldType::Text, 11}, {"nev", FieldType::Text, 40}, {"teljesnev", FieldType::Text, 40}}};
    for (const PrintedCard& card : cards)
        table.rows.push_back({card.key, card.name, card.name.toUpper()});
    return table;
}

DataTable cardRowTable(std::span<const PrintedCard> cards, const QString& language)
{
    DataTable table{{{"azon", FieldType::Text, 11},
                     {"jogcim", FieldType::Text, cardTextWidth},
                     {"osszesen", FieldType::Number, 12, 2},
                     {"ossz", FieldType::Text, 16}}};
    for (const QString& month : monthColumns)
        table.fields.push_back({month, FieldType::Number, 8});
    // The German layout reads its own column whatever the employer's second language is.
    const QString german = "német";
    table.fields.push_back({german, FieldType::Text, cardTextWidth});
    if (!language.isEmpty() && language != german)
        table.fields.push_back({language, FieldType::Text, cardTextWidth});
    for (const PrintedCard& card : cards) {
        for (const CardRow& row : card.rows) {
            std::vector<Value>& values = table.addRow();
            values[0] = card.key;
            values[1] = row.jogcim;
            values[2] = row.osszesen;
            values[3] = shownTotal(row);
            for (int m = 1; m <= 12; ++m)
                values[3 + m] = row.month(m);
            // Only German rows have their texts; another language's column stays empty.
            values[16] = row.foreign;
        }
    }
    return table;
}

ReportData cardReport(std::vector<PrintedCard> cards, const QString& language)
{
    ReportData data("szemely", cardPersonTable(cards));
    const auto held = std::make_shared<const std::vector<PrintedCard>>(std::move(cards));
    data.childPerRow("karton", [held, language](int row) {
        return cardRowTable(row < 0 ? std::span<const PrintedCard>() : std::span(*held).subspan(row, 1), language);
    });
    return data;
}

} // namespace zan::lists
