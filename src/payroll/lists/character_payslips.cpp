/*
 * Prints payslips as plain text in two columns, earnings on the left and deductions on the right.
 * The text from `egyber` becomes Line records in linesOf, and `printed` lays these out in normal
 * or condensed widths under a common header. The list form puts two payslips on a page, or one
 * with the year's totals, and fills each up to a fixed height. The single form is always condensed
 * and is not filled up.
 */
#include "payroll/lists/character_lists.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/lists/egyber.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/rulebook.h"

namespace zan::lists {
namespace {

constexpr int pageWidth = 96;
constexpr int amountWidth = 12;
/// A payslip of a list is filled up to a half or a whole page.
constexpr std::size_t halfPageLines = 23;
constexpr std::size_t wholePageLines = 45;

// One printed line. With `leftOnly` the left entry takes a wider layout of its own and the right
// one is not printed.
struct Line {
    Entry left = {};
    Entry right = {};
    bool leftOnly = false;
};

// Underscores fill up both parts, and by a leading one in the amount `half` knows that it may cut
// it. An `amount` of 0 leaves that part empty.
Entry signature(const QString& caption, int width = 39, int amount = amountWidth)
{
    return {Entry::Kind::Item, padRight(caption, width, u'_'), QString(amount, u'_')};
}

void addSideBySide(std::vector<Line>& lines, const Entries& left, const Entries& right)
{
    for (std::size_t at = 0; at < std::max(left.size(), right.size()); ++at)
        lines.push_back({at < left.size() ? left[at] : Entry(), at < right.size() ? right[at] : Entry()});
}

/// The occasional payments stand beside these on the graphic payslip only.
void addYear(std::vector<Line>& lines, const YearToDate& year, bool paidInCash)
{
    lines.resize(lines.size() + 2);
    // Taken after the gap and before the heading, so that the whole block of year totals, but
    // nothing earlier, is marked `leftOnly`.
    const std::size_t first = lines.size();
    lines.push_back({{Entry::Kind::Heading, YearToDate::ownHeading, YearToDate::amountHeading}});
    lines.push_back({Entry::rule()});
    // The occasional payments are not printed but still count for the height: five incomes beside
    // seven of them take seven lines, the last two blank on the left. The test below can drop one
    // such line.
    addSideBySide(lines, year.income, year.occasional);
    if (lines.back().left.kind == Entry::Kind::Blank && year.beginsWithPension)
        lines.pop_back();
    addSideBySide(lines, year.contributions, {});
    lines.resize(lines.size() + 2);
    for (Line& line : std::span(lines).subspan(first))
        line.leftOnly = true;

    lines.push_back({{}, signature("Bérjegyzéket átvette:")});
    if (paidInCash)
        lines.insert(lines.end(), {{}, {}, {{}, signature("Fizetést átvette:")}});
    if (year.certificateReceipt)
        lines.insert(lines.end(), {{}, {}, {Entry::heading(YearToDate::certificateText), signature({}, 39, 0)}});
}

std::vector<Line> linesOf(const Rulebook& rules, const Payslip& payslip, const PayslipPrint& print)
{
    const PayslipText text = egyber(rules, payslip, print.ho, print.withYear);
    const bool paidInCash = payslip.row.blt23 != 0;
    std::vector<Line> lines;
    addSideBySide(lines, text.earnings, text.deductions);
    // Without the year's totals the last of these three blank lines is overwritten by the
    // signatures, so the resize must come first.
    lines.resize(lines.size() + 3);
    if (text.year)
        addYear(lines, *text.year, paidInCash);
    else
        lines.back() = {signature("Bérjegyzéket átvette:", 44, 20),
                        paidInCash ? signature("Fizetést átvette:") : Entry()};
    return lines;
}

QString half(const Entry& entry, int captionWidth)
{
    if (entry.kind == Entry::Kind::Rule)
        return QString(captionWidth + amountWidth, u'-');
    // A line to sign on is shortened to fit; a figure never is.
    return padRight(entry.caption, captionWidth)
           + entry.amount.leftJustified(amountWidth, u' ', entry.amount.startsWith('_'));
}

QString printed(const std::vector<Line>& lines, bool condensed)
{
    // Two halves of margin, caption and amount fill the line: 2 x (1 + 35 + 12) = 96 characters,
    // or 2 x (3 + 45 + 12) = 120 when condensed.
    const QString margin(condensed ? 3 : 1, u' ');
    const int captionWidth = condensed ? 45 : 35;
    QString text;
    for (const auto& [left, right, leftOnly] : lines) {
        if (!leftOnly)
            text += margin + half(left, captionWidth) + margin + half(right, captionWidth);
        else if (left.kind == Entry::Kind::Rule)
            text += "   " + QString(70, u'-');
        else
            text += "   " + padRight(left.caption, 50) + left.amount.rightJustified(20);
        text += '\n';
    }
    return text;
}

/// Down to the tax method, where the last line is left open.
QString header(const Rulebook& rules, const Payslip& payslip, const QString& period, const Number& paidDays,
               int titleWidth, int nameWidth)
{
    const auto& [person, p] = payslip;
    const Dictionaries& words = rules.dictionaries();
    QStringList days;
    for (const Number& count : {p.blt31, p.blt32, p.blt33, p.blt27})
        days << formatPlain(count, 0, 2);
    const QString id = formatPicture(person.zan11, "@R 9-999999-9999");
    return QStringList{
        captionLine(rules, pageWidth).left(pageWidth),
        "",
        padCentre("Egyéni bérfizetési jegyzék", titleWidth),
        period,
        "",
        padCentre("Név: " + person.zan12 + " Sz.azonosító: " + id, nameWidth),
        "Napok: FÜ/FS/BS/LN (MN)  Munkaviszony jellege: " + words.szoertek(person.zan46, Dictionary::EmploymentQuality)
            + (person.zan123 ? " (tag) " : " (alkalmazott) ") + words.szoertek(person.zan134, Dictionary::PayForm),
        QString(7, u' ') + days.join('/') + " (" + formatPlain(paidDays, 0, 2)
            + ")  Adóelöleg számítása : " + words.szoertek(person.zan132, Dictionary::TaxMethod)}
        .join('\n');
}

} // namespace

QString characterPayslips(const Rulebook& rules, std::span<const Payslip> payslips, const PayslipPrint& print,
                          const CharacterJob& job)
{
    const QString pageEnd = (print.cNyilat.isEmpty() ? QString() : '\n' + print.cNyilat + '\n') + job.printer.ujlap;
    // Worked out once, from the first payslip, and printed on all of them, so the list must be of
    // a single month. An empty list has no first payslip and takes 0.
    const Number paidDays = payslips.empty() ? 0 : paidDaysOfMonth(rules, payslips.front());
    QString list = job.printer.setUp + '\n';
    for (int done = 0; const Payslip& payslip : payslips) {
        // `done` counts the payslips already printed: before the second it is 1 and a line of
        // equals signs divides the page, before the third it is 2 and the page ends. With the
        // year's totals each payslip after the first starts a new page.
        if (done > 0)
            list += done % 2 == 0 || print.withYear ? pageEnd : QString(pageWidth, u'=') + '\n';
        // `done` is raised here, after the test above has used the old count, so the first payslip
        // gets number 1.
        const QString period = periodLine(rules, print.ho, job.now, 70, ++done);
        list += header(rules, payslip, period, paidDays, pageWidth, pageWidth)
                + "  Mv.kezd: " + formatValue(payslip.person.zan43) + "\n\n";
        std::vector<Line> lines = linesOf(rules, payslip, print);
        // The maximum keeps resize from cutting off a payslip that is longer than its half or
        // whole page.
        lines.resize(std::max(lines.size(), print.withYear ? wholePageLines : halfPageLines));
        list += printed(lines, job.settings.density == Density::Condensed);
    }
    return list + pageEnd;
}

QString characterPayslip(const Rulebook& rules, const Payslip& payslip, const PayslipPrint& print,
                         const CharacterJob& job)
{
    // The title and name are centred wider than in the list, to suit the condensed lines, which
    // are used here whatever density the job's settings hold.
    const QString period = periodLine(rules, print.ho, job.now, 70, 1);
    return job.printer.setUp + '\n' + header(rules, payslip, period, paidDaysOfMonth(rules, payslip), 106, 100) + '\n'
           + QString(25, u' ') + "Munkaviszony kezdete: " + formatValue(payslip.person.zan43) + "\n\n"
           + printed(linesOf(rules, payslip, print), true) + job.printer.ujlap;
}

} // namespace zan::lists
