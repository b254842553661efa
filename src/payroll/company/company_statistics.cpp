/*
 * Builds a table with one row per company, from its registry row, its people and the dates of its
 * files. headCounts() gathers numbers under column names, and addCompany() puts them into a new
 * row, adding a column for any name the table lacks. The set of columns therefore depends on the
 * data, beyond the fixed ones laid down at the start. An error in one company becomes a warning.
 */
#include "payroll/company/company_statistics.h"

#include "core/prompter.h"
#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/company_walk.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/status.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adobev.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"

#include <QSet>

namespace zan {
namespace {

constexpr int countWidth = 7;

Field countField(const QString& name)
{
    return {name, FieldType::Number, countWidth};
}

DataTable emptyStatistics()
{
    DataTable table{{{"fnev", FieldType::Text, 40}, {"ado", FieldType::Text, 13}, {"adotip", FieldType::Number, 1}}};
    for (const char* name : {"aktiv", "aktag", "nyaktiv", "nyaktag", "evall", "belep", "kilep", "alk", "dupla"})
        table.fields.push_back(countField(name));
    // The width of `dir` is taken from the registry's own column, so the two cannot drift apart.
    table.fields.insert(table.fields.end(), {{"mdatum", FieldType::Date, 8},
                                             {"dir", FieldType::Text, ColumnRef(&Alkalmazo::dir).declared().width},
                                             {"kapcsolat", FieldType::Text, 40}});
    for (const char* name : {"start", "start_pl", "start_ex", "start_b", "szoc_kedv", "tartós_mn", "ösztdíjas",
                             "egysz_fogl", "hberes", "oberes", "tberes", "abevnak"})
        table.fields.push_back(countField(name));
    return table;
}

/// Null for a kind that is not counted.
const char* allowanceColumn(int zan64)
{
    switch (zan64) {
    case 2: return "start";
    case 12: return "start_pl";
    case 14: return "start_ex";
    case 16: return "start_b";
    case 3:
    case 10: return "tartós_mn";
    case 7: return "ösztdíjas";
    // Everything from 20 up shares one column; a kind such as 4 gives null.
    default: return zan64 >= 20 ? "szoc_kedv" : nullptr;
    }
}

const char* payFormColumn(int zan134)
{
    switch (zan134) {
    case PayForm::Hourly:
    case PayForm::HourlyInShifts: return "oberes";
    case PayForm::Performance:
    case PayForm::PerformanceInShifts: return "tberes";
    case PayForm::MonthlyInShifts: return nullptr;
    // A value without a case of its own is counted here, and so would a new pay form be until it
    // gets one.
    default: return "hberes";
    }
}

std::map<QString, int> headCounts(const Company& company)
{
    std::map<QString, int> counts;
    // A null column is ignored, so the results of allowanceColumn() and payFormColumn() can be
    // passed straight in. A name that nothing was counted for does not appear in the map.
    const auto count = [&counts](const char* column, bool applies = true) {
        if (column && applies)
            ++counts[column];
    };
    QSet<QString> contractors;
    // Has to be complete before the persons are read, as `dupla` counts those whose `zan11` is
    // among these numbers. Only the two named columns are asked for, so the other fields of `c`
    // are not to be used.
    for (const Zanalk& c : company.db().from<Zanalk>().only(&Zanalk::alk11, &Zanalk::alk28).all()) {
        contractors << c.alk11;
        count("alk");
        count("egysz_fogl", c.alk28.startsWith("60"));
    }
    const int year = company.ev();
    for (const Zantovar& e : company.db().from<Zantovar>().all()) {
        // `zan125` chooses the `ny` columns and `zan123` the `tag` ones: with only `zan123` set,
        // the person counts as `aktag`. As this needs an empty `zan44` and `kilep` a filled one,
        // each person falls into exactly one of these five columns.
        count(e.zan125 ? (e.zan123 ? "nyaktag" : "nyaktiv") : (e.zan123 ? "aktag" : "aktiv"), e.zan44.isEmpty());
        count("evall", isNamedInEmployer(e.zan12, company.employer()));
        count("belep", e.zan43.year() == year);
        count("kilep", !e.zan44.isEmpty());
        count("dupla", contractors.contains(e.zan11));
        count(allowanceColumn(e.zan64), ido_atfedes(e.zan61, e.zan62, Date(year, 1, 1), Date(year, 12, 31)));
        count(payFormColumn(e.zan134));
    }
    for (const Value& month : company.db().from<Adobev>().values(&Adobev::adt10))
        count(qPrintable("felho" + month.text()), isDigits(month.text()));
    return counts;
}

Date lastModified(const QString& folder)
{
    // Sorting by time puts the newest file first. Subfolders are not looked at, and the lock file
    // is dropped because it says nothing about when the data changed.
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time);
    files.removeIf([](const QFileInfo& file) { return file.fileName() == CompanyLock::fileName(); });
    return files.isEmpty() ? Date() : Date::fromQDate(files.first().lastModified().date());
}

void addCompany(DataTable& table, const Company& company)
{
    // Counted before the row is added, so that a database that cannot be read leaves no
    // half-filled row in the table.
    const std::map<QString, int> counts = headCounts(company);
    table.addRow();
    const auto set = [&table](const QString& column, const Value& value) {
        table.at(table.rows.size() - 1, column) = value;
    };
    for (const char* column : {"fnev", "ado", "dir", "kapcsolat", "abevnak"})
        set(column, company.employer().get(column));
    set("adotip", company.employer().adotipus);
    set("mdatum", lastModified(company.folder()));
    for (const auto& [column, count] : counts) {
        // A new column must be filled in all rows, the current one included, to keep rows and
        // fields equally long. If `felho03` first turns up in the third company, the two earlier
        // rows get 0 and the third gets its count just below.
        if (table.indexOf(column) < 0) {
            table.fields.push_back(countField(column));
            for (std::vector<Value>& row : table.rows)
                row.emplace_back(0);
        }
        set(column, count);
    }
}

} // namespace

DataTable companyStatistics(const Registry& registry, int year, Prompter& prompter)
{
    DataTable table = emptyStatistics();
    forEachCompany(
        registry, year,
        [&](Company& company) {
            prompter.notice(trim(company.employer().fnev) + " adatkigyűjtés...");
            addCompany(table, company);
        },
        [&](const Alkalmazo& employer, const Error& error) { prompter.warn(employer.fnev + ":\n" + error.message()); });
    return table;
}

} // namespace zan
