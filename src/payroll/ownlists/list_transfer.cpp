/*
 * Takes list definitions out of a company in two ways: as a table written to a dBase file, or as a
 * direct copy into the databases of the other companies. Both go by the columns that the source's
 * database really has, which may be fewer than the row type knows. The direct copy asks the user
 * first, then records an outcome for each visited company, and the closing notice or summary is
 * worked out from those outcomes alone.
 */
#include "payroll/ownlists/list_transfer.h"

#include "core/text.h"
#include "files/dbase.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/master/push_walk.h"

namespace zan::ownlists {
namespace {

const QString summaryFile = QStringLiteral("nem_létező.txt");

/// Every column that the source's database has, memos included.
void copyEveryColumn(const Database& sourceDb, const Zanlst& source, Zanlst& target)
{
    for (int index = 0; index < source.type().columnCount(); ++index) {
        const ColumnRef column(source.type(), index);
        // A column that the source lacks keeps the target's value: the stored one in a list that
        // is overwritten, the new row's own in an inserted one.
        if (sourceDb.has(column))
            column.set(target, column.get(source));
    }
}

} // namespace

DataTable transferTable(const Database& db, const std::vector<Zanlst>& lists)
{
    DataTable table;
    // Maps a table field to its column in the row type, since skipped columns shift the positions.
    // If column 1 is absent, this holds 0, 2 and field 1 is filled from column 2.
    std::vector<int> columns;
    const RowType& type = Zanlst::rowType();
    for (int index = 0; index < type.columnCount(); ++index) {
        const ColumnRef column(type, index);
        if (!db.has(column))
            continue;
        table.fields.push_back(static_cast<const Field&>(db.column(column)));
        columns.push_back(index);
    }
    for (const Zanlst& list : lists) {
        std::vector<Value>& row = table.addRow();
        for (std::size_t field = 0; field < columns.size(); ++field)
            row[field] = list.get(columns[field]);
    }
    return table;
}

void writeTransferFile(Company& company, const std::vector<Zanlst>& lists, bool marked, Prompter& prompter)
{
    // With nothing to export, an earlier transfer file stays as it is and no notice appears.
    if (lists.empty())
        return;
    writeDbase(company.installation().resolve(transferFileName), transferTable(company.db(), lists));
    // The wording follows the flag, not the count: a single marked list is still reported as a
    // number.
    prompter.notice(marked ? QString("%1 db lista export kész!").arg(lists.size())
                           : trimRight(lists.front().lst13) + " lista export kész!");
}

master::Pushed copyToEveryCompany(Company& company, const Zanlst& list, Prompter& prompter)
{
    using master::Outcome;
    const QString name = trimRight(list.lst13);
    const Answer answer = prompter.askYesNoCancel(
        QString("Milyen műveletet végezzünk ezzel a listával (%1) a %2. év alatti cégeknél:\n"
                "[Igen]: Beszúrás (ha nincs), [Nem]: Csak módosítás, [Mégsem]: Kilép (nincs művelet)")
            .arg(name)
            .arg(company.ev()),
        Answer::Cancel);
    // Leaves before any other company is visited.
    if (answer == Answer::Cancel)
        return {};

    const bool inserting = answer == Answer::Yes;
    const Database& source = company.db();
    const master::Visits visits =
        master::visitOtherCompanies(company, Access::Exclusive, prompter, [&](Database& target, master::Visit& visit) {
            if (!target.has<Zanlst>())
                throw Error(ErrorKind::FileMissing, "A saját listák táblája hiányzik: " + visit.dir);
            // The name without its trailing blanks is the only link between the companies' lists;
            // the first match is the one overwritten.
            std::optional<Zanlst> own = target.from<Zanlst>().where(&Zanlst::lst13, name).first();
            if (!own && !inserting)
                return Outcome::Missing;
            // Set before the copy and the save, so that if either throws, the visit already tells
            // which kind of change was under way.
            visit.outcome = own ? Outcome::UpdateFailed : Outcome::InsertFailed;
            Zanlst row = own ? *own : target.newRow<Zanlst>();
            copyEveryColumn(source, list, row);
            target.save(row);
            return own ? Outcome::Updated : Outcome::Inserted;
        });

    QStringList folders;
    for (const master::Visit& visit : visits) {
        // Everything but an update is named: inserted, missing and failed alike, the failed ones
        // with a mark after the folder.
        if (visit.outcome != Outcome::Updated)
            folders << visit.dir + (visit.failed() ? " ;-( " : "");
    }
    const QString updated = master::countLine("Módosítva: ", master::countOf(visits, {Outcome::Updated}));
    if (folders.isEmpty()) {
        prompter.notice(updated);
        return {};
    }
    const QString header =
        name + (inserting ? " lista az alábbi könyvtárakba beszúrva:" : " lista az alábbi könyvtárakban nem létezik:");
    // Inserted and missing count together, as the list was not there in either case. With 3
    // updated, 1 inserted and 1 failed, two folders are named, the updated count is 3 and the not
    // found count is 1.
    return master::writeSummary(
        company, summaryFile, header, folders,
        {updated, master::countLine("Nem talált:", master::countOf(visits, {Outcome::Inserted, Outcome::Missing}))});
}

} // namespace zan::ownlists
