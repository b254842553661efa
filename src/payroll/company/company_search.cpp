/*
 * Runs one filter over the same table in each company of a year and collects the hits in a text
 * file. The condition is built once and tested row by row, with the year available to it as the
 * text variable `ev`. Whether the file exists after the walk is what tells if anything was found,
 * so an old one has to be removed first.
 */
#include "payroll/company/company_search.h"

#include "core/prompter.h"
#include "core/safe_file.h"
#include "expr/expression.h"
#include "payroll/company/company.h"
#include "payroll/company/company_walk.h"
#include "payroll/company/trace.h"
#include "store/row_scope.h"

namespace zan {
namespace {

const QString hitFile = "found.txt";

DataTable matchingRows(const Database& db, const RowType& type, const expr::Expression& filter,
                       const expr::Scope& outer)
{
    DataTable hits;
    for (const Column& column : db.table(type.name())->columns) {
        // Only columns known to both the database and the row type are listed, since the values
        // are read from the row by these names.
        if (type.indexOf(column.name) >= 0)
            hits.fields.push_back(column);
    }
    try {
        for (const auto& row : db.from(type).rows()) {
            if (!filter.holds(RowScope(*row, outer)))
                continue;
            std::vector<Value>& hit = hits.rows.emplace_back();
            for (const Field& field : hits.fields)
                hit.push_back(row->get(field.name));
        }
    } catch (const Error& error) {
        if (error.kind() != ErrorKind::Expression)
            throw;
        // A filter that fails on one row drops the hits already gathered from this company, so no
        // partial list is written. Other errors go on to the walk, which reports the company.
        hits.rows.clear();
    }
    return hits;
}

} // namespace

std::optional<QString> FindAll(const Registry& registry, int year, const RowType& table, const QString& filter,
                               const Clock& clock, Prompter& prompter)
{
    const expr::Expression condition(filter);
    expr::Variables variables(clock);
    variables.set("ev", QString::number(year));
    const QString path = tracePath(registry.installation(), hitFile);
    if (QFile::exists(path) && !QFile::remove(path))
        throw Error(ErrorKind::FileAccess, "Nem törölhető: " + QDir::toNativeSeparators(path));

    const auto search = [&](Company& company) {
        const Database& db = company.db();
        prompter.notice(db.path());
        // A database without the table is passed over silently.
        if (!db.table(table.name()))
            return;
        const DataTable hits = matchingRows(db, table, condition, variables);
        if (!hits.rows.empty())
            dump(registry.installation(), db.path() + " adatbázisban ralált rekordok", hitFile, hits);
    };
    forEachCompany(registry, year, search, [&](const Alkalmazo& employer, const Error& error) {
        prompter.warn(employer.fnev + " kimaradt a keresésből:\n" + error.message());
    });

    if (!QFile::exists(path))
        return {};
    // The heading is put in front only now, because writing it earlier would create the file even
    // without a hit.
    writeFile(path, (filter + " szűrővel talált rekordok:\r\n\r\n").toUtf8() + readFile(path));
    return path;
}

} // namespace zan
