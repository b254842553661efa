#include "payroll/posting/month_close.h"

#include "core/error.h"
#include "core/format.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "payroll/company/company.h"
#include "payroll/lists/document_registry.h"
#include "payroll/rules/absence_fee.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "rows/bernap.h"
#include "rows/zankod.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace zan::posting {

namespace {

constexpr int listWidth = 104;
constexpr int linesOfPage = 60;

/// A line's debit account, credit account and bank flag as they stand in the file's fields: cut to their width and
/// blank-filled, so that keys compare as the fields do.
using BankKey = std::array<char16_t, 21>;

BankKey bankKey(const PostingLine& line)
{
    BankKey key;
    key.fill(u' ');
    const auto put = [&](const QString& account, std::size_t at) {
        std::copy_n(account.utf16(), std::min<qsizetype>(account.size(), 10), key.begin() + at);
    };
    put(line.bookassets, 0);
    put(line.bookliabil, 10);
    key[20] = line.bookbank != 0 ? u'1' : u'0';
    return key;
}

/// The record numbers of the lines by debit account, credit account and bank flag, with the keys by record number;
/// ties keep the line order.
std::pair<std::vector<int>, std::vector<BankKey>> bankOrder(const Postings& postings)
{
    std::vector<BankKey> keys;
    keys.reserve(postings.lines().size());
    for (const PostingLine& line : postings.lines())
        keys.push_back(bankKey(line));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 1);
    std::ranges::stable_sort(order, [&](int a, int b) { return keys[a - 1] < keys[b - 1]; });
    return {std::move(order), std::move(keys)};
}

bool roundsToForints(const Number& amount)
{
    return round(amount) != Number(0);
}

QString amountColumn(const Value& value, bool blankWhenZero)
{
    return formatPicture(value, blankWhenZero ? QStringLiteral("@Z 9,999,999,999") : QStringLiteral("9,999,999,999"))
        .rightJustified(13);
}

} // namespace

bool canClose(const Cursors& cursors, const std::optional<CompletedRun>& run, Range chosen, const QString& filter,
              bool monthClosed)
{
    const auto& rows = cursors.catalogue.summary.rows();
    const bool showsSomething = std::ranges::any_of(rows, [](const SummaryRow& row) { return row.hasContent(); });
    return showsSomething && chosen.isSingleMonth() && !monthClosed && run && run->range.first == chosen.first
           && run->range.last == chosen.last && run->filter == filter;
}

bool canReopen(Range chosen, bool monthClosed)
{
    return chosen.isSingleMonth() && monthClosed;
}

namespace {

/// A source's lines of one description and account pair that the bank flag keeps apart would stand alike on the list:
/// their remark says whose amounts each holds.
void tellBankTwinsApart(DataTable& list)
{
    const int bank = list.indexOf("bookbank");
    const int note = list.indexOf("note2");
    const auto looks = [&list](const std::vector<Value>& row) {
        QStringList fields;
        for (const char* name : {"bookpart", "bookdesc", "bookassets", "bookliabil"})
            fields << trim(row[list.indexOf(name)].text());
        return fields.join(u'\n');
    };
    QHash<QString, QSet<qint64>> flags;
    for (const auto& row : list.rows)
        flags[looks(row)].insert(row[bank].number().toInt64());
    for (auto& row : list.rows) {
        if (flags.value(looks(row)).size() < 2)
            continue;
        const QString paid = row[bank].number() != Number(0) ? QStringLiteral("átutalásos tételek")
                                                             : QStringLiteral("készpénzes tételek");
        const QString own = trim(row[note].text());
        row[note] = own.isEmpty() ? paid : own + ", " + paid;
    }
}

} // namespace

DataTable postingList(const Rulebook& rules, const Cursors& cursors)
{
    const std::optional<Zanparm>& parameters = cursors.year().parameters;
    const DataTable all = cursors.catalogue.postings.listTable(parameters && parameters->par_fokosz);
    QHash<QString, QString> dictionaryNames;
    for (const Zankod& dictionary : rules.db().from<Zankod>().all())
        dictionaryNames.insert(trim(dictionary.kod1).toUpper(), trim(dictionary.kod3));

    DataTable list;
    list.fields = all.fields;
    list.fields.push_back({"szotar", FieldType::Text, 40});
    const int amount = all.indexOf("booksum1");
    const int part = all.indexOf("bookpart");
    for (const auto& row : all.rows) {
        if (row[amount].number() == Number(0))
            continue;
        auto& listed = list.rows.emplace_back(row);
        listed.push_back(dictionaryNames.value(trim(row[part].text()).toUpper()));
    }
    tellBankTwinsApart(list);
    return list;
}

QString periodText(int ev, Range range)
{
    const QString year = QString::number(ev);
    QString text;
    if (!range.isSingleMonth())
        text += year + '.' + zeroPadded(range.first, 2) + ". - ";
    return text + year + '.' + zeroPadded(range.last, 2) + '.';
}

ReportData postingListReport(const Rulebook& rules, const Cursors& cursors, Range range)
{
    ReportData data("booking", postingList(rules, cursors));
    data.set("idoszak", periodText(rules.ev(), range));
    return data;
}

void makeDescriptionsUniform(Postings& postings)
{
    const std::vector<int> order = bankOrder(postings).first;
    if (order.empty())
        return;
    const PostingLine& first = postings.at(order.front());
    QString assets = first.bookassets;
    QString liabilities = first.bookliabil;
    QString description = first.bookdesc;
    for (const int recno : order) {
        PostingLine& line = postings.at(recno);
        if (line.booksum1 == Number(0))
            continue;
        if (line.bookassets == assets && line.bookliabil == liabilities) {
            line.bookdesc = description;
        } else {
            assets = line.bookassets;
            liabilities = line.bookliabil;
            description = line.bookdesc;
        }
    }
}

DataTable postingFileTable(const Postings& postings)
{
    DataTable file{.fields = Postings::fields()};
    const int sum = file.indexOf("booksum1");
    const auto [order, keys] = bankOrder(postings);
    const BankKey* group = nullptr;
    for (const int recno : order) {
        const PostingLine& line = postings.at(recno);
        if (!roundsToForints(line.booksum1))
            continue;
        if (group && keys[recno - 1] == *group) {
            file.rows.back()[sum] = file.rows.back()[sum].number() + line.booksum1;
            continue;
        }
        // The group's first line makes its record.
        group = &keys[recno - 1];
        file.rows.push_back(Postings::record(line));
    }
    return file;
}

QString characterPostingList(const Rulebook& rules, const DataTable& list, const PostingListHead& head,
                             const CharacterPrinter& printer)
{
    const QString caption = QString(head.caption).replace(QStringLiteral("    "), QStringLiteral(" "));
    const QString period = "Feladási hó: " + periodText(rules.ev(), head.range);
    const QString columnTitles = padRight(QStringLiteral("Jogcím megnevezése"), 41) + "Mindösszesen"
                                 + padLeft(QStringLiteral("Alapja"), 13) + padLeft(QStringLiteral("Tartozik"), 11)
                                 + padLeft(QStringLiteral("Követel"), 12);
    const QString sectionEnd = QString(90, u'=');

    QString text = printer.setUp + "\n\n";
    const auto write = [&](const QString& line) { text += line + '\n'; };
    int lines = 0;
    int page = 0;
    QString previousPart;
    bool sectionPrinted = false;
    for (std::size_t row = 0; row < list.rows.size(); ++row) {
        const QString part = list.at(row, "bookpart").text();
        const bool newPage = page == 0 || lines > linesOfPage;
        if (newPage) {
            if (page > 0)
                text += QString(listWidth, u'-') + '\n' + printer.ujlap;
            ++page;
            write(caption);
            write({});
            write(padCentre(QStringLiteral("Havi bérfeladás a főkonyvi könyvelésnek"), listWidth));
            write(period + padCentre("Készült:" + head.today.toString(), 70)
                  + "Lap:" + padLeft(QString::number(page), 3));
            write({});
            lines = 5;
        }
        const bool newSource = part != previousPart;
        if (newSource || (newPage && page > 1)) {
            if (newSource && sectionPrinted) {
                write(sectionEnd);
                ++lines;
            }
            const QString name = list.at(row, "szotar").text();
            write(name.isEmpty() ? QStringLiteral("Kifizetési jogcímek") : name);
            write(columnTitles);
            write(QString(90, u'-'));
            lines += 3;
            sectionPrinted = true;
        }
        previousPart = part;
        write(padRight(list.at(row, "bookdesc").text(), 40) + amountColumn(list.at(row, "booksum1"), false)
              + amountColumn(list.at(row, "booksum2"), true) + "   " + padRight(list.at(row, "bookassets").text(), 10)
              + "   " + padRight(list.at(row, "bookliabil").text(), 10));
        ++lines;
        const QString note = trimRight(list.at(row, "note2").text());
        if (!note.isEmpty()) {
            write("  " + note);
            ++lines;
        }
    }
    write(sectionEnd);
    return text + printer.ujlap;
}

namespace {

/// How many employees the refresh of the absence pay reads at a time: a large company is not held whole.
constexpr std::size_t employeesAtOnce = 500;

/// Brings the employees' absence pay up to the month, in the close's transaction; the notices tell each name.
void refreshAbsencePay(const Rulebook& rules, Prompter& prompter, const CloseRequest& request)
{
    Database& db = rules.db();
    if (!db.has(&Zantovar::zan113))
        return;
    const Month month = rules.month(request.month);
    const QString upTo = month.toDigits();
    db.from<Zantovar>().eachByKey(&Zantovar::zan11, employeesAtOnce, [&](const Zantovar& employee, qint64, qint64) {
        if (request.persons && !request.persons(employee))
            return;
        if (!trim(employee.zan113).isEmpty() && trim(employee.zan113) > upTo)
            return;
        if (!overlaps(employee.zan43, employee.zan44, month))
            return;
        if (rules.employer().diakszov && diaktag(rules, employee))
            return;
        prompter.notice(trim(employee.zan12) + " részére távolléti díj frissítése...");
        Zantovar refreshed = employee;
        if (tavdij(rules, refreshed, month))
            db.update(employee, refreshed);
    });
}

QString closingQuestion(int month)
{
    return "Biztos, hogy le akarja zárni a nyitott " + zeroPadded(month, 2)
           + " hónapot ?\nA kigyűjtött adatok a főkönyv felé feladásra kerülnek !";
}

/// Gives the posting file back what it held, or removes it when there was none. What failed, for the message.
QString putBack(const QString& path, const std::optional<QByteArray>& content)
{
    try {
        if (content)
            writeFile(path, *content);
        else if (QFile::exists(path) && !QFile::remove(path))
            throw Error("Az állomány nem törölhető: " + QDir::toNativeSeparators(path));
        return {};
    } catch (const Error& error) {
        return "\nA bérfeladás állománya (" + QDir::toNativeSeparators(path)
               + ") a nyitva maradt hónap adatait tartalmazza:\n" + error.message();
    }
}

} // namespace

CloseOutcome closeMonth(const Rulebook& rules, Prompter& prompter, Cursors& cursors, const CloseRequest& request)
{
    if (!prompter.confirm(closingQuestion(request.month), Answer::Yes))
        return CloseOutcome::Declined;

    Database& db = rules.db();
    const QString month = zeroPadded(request.month, 2);
    const QString path = QDir(rules.company().folder()).filePath(postingFileName);
    // What stops the close, told once the transaction is over.
    QString refusal;
    CloseOutcome outcome = CloseOutcome::Refused;
    bool writingFile = false;
    // The file as it stood before this close, put back should the close not go through once it is written: the
    // ledger's file is always that of a month closed.
    std::optional<std::optional<QByteArray>> earlier;
    try {
        // Under the write lock from the first check to the commit: the month that is closed is the month that was
        // collected, and of two closes of one month the later finds it closed.
        Transaction transaction(db);
        if (isMonthClosed(db, month)) {
            refusal = "A(z) " + month + " hónap már le van zárva.";
        } else if (!cursors.reading.stands(db)) {
            refusal = QStringLiteral("A kigyűjtés óta a hónap adatai megváltoztak, kérem a feladást megismételni!");
        } else {
            // The absence pay is computed from the month as it stands open, and written with the month's flag.
            refreshAbsencePay(rules, prompter, request);
            db.setAll(db.from<Bernap>().where(&Bernap::honap, month), &Bernap::hozar, true);
            // The file last: a commit that fails puts the earlier one back, so that only a kill between the two can
            // leave it written for a month still open, which a repeated close writes again.
            makeDescriptionsUniform(cursors.catalogue.postings);
            writingFile = true;
            const std::optional<QByteArray> before =
                QFileInfo(path).isFile() ? std::optional(readFile(path)) : std::nullopt;
            writeDbase(path, postingFileTable(cursors.catalogue.postings), DbaseFormat::ThreePlus, CodePage::Cp1250,
                       request.today);
            earlier = before;
            writingFile = false;
            transaction.commit();
            outcome = CloseOutcome::Closed;
        }
    } catch (const Error& error) {
        refusal = writingFile
                      ? "A bérfeladás állománya (" + QDir::toNativeSeparators(path) + ") nem írható:\n"
                            + error.message() + "\nA " + month + " hónap nyitva maradt."
                      : "A " + month + " hónap lezárása nem sikerült, a hónap nyitva maradt:\n" + error.message();
        outcome = CloseOutcome::Failed;
        if (earlier)
            refusal += putBack(path, *earlier);
    }
    if (outcome != CloseOutcome::Closed) {
        prompter.stop(refusal);
        return outcome;
    }
    if (db.has(&Zantovar::zan113))
        prompter.notice(QStringLiteral("Távolléti díjak frissítése kész!"));

    for (PostingLine& line : cursors.catalogue.postings.lines()) {
        line.booksum1 = Number(0);
        line.booksum2 = Number(0);
    }
    lists::registerDocument(db, prompter, rules.month(request.month), postingListName, request.pdfFile);
    return CloseOutcome::Closed;
}

bool reopenMonth(Database& db, Prompter& prompter, int month)
{
    if (!prompter.confirm("Biztos, hogy meg akarja nyitni a lezárt " + zeroPadded(month, 2) + " hónapot ?",
                          Answer::Yes))
        return false;
    Transaction transaction(db);
    db.setAll(db.from<Bernap>().where(&Bernap::honap, zeroPadded(month, 2)), &Bernap::hozar, false);
    transaction.commit();
    return true;
}

} // namespace zan::posting
