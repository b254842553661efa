/*
 * Copies a dictionary item, a payment title, a payee or the yearly parameter tables from the open
 * company into others. Each push first gets the user's consent, then passes a function that writes
 * one database to `visitOtherCompanies`, and builds its summary from the visits that come back.
 * Items and titles share `pushByName`, which tries an update before an insertion; payees and
 * parameters have their own flow. Single rows are written by `overwrite`, whose `keep` test
 * protects the target's own columns. An empty `Pushed` means that there is no summary to show, not
 * that something failed.
 */
#include "payroll/master/push.h"

#include "payroll/company/installation.h"
#include "payroll/company/other_years.h"
#include "payroll/company/registry.h"
#include "payroll/master/push_walk.h"
#include "payroll/rules/keys.h"
#include "rows/adotabla.h"
#include "rows/berjogcm.h"
#include "rows/bernap.h"
#include "rows/zanatut.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"
#include "rows/zanparm.h"

namespace zan::master {
namespace {

// Shared by the pushes of items, titles and payees.
const QString recordSummary = "nem_létező.txt";

/// A record that is pushed by its name, and inserted where it is missing only if the user says so.
struct NamedRecord {
    QString name;
    QString kind;     ///< "szótárelem"
    QString withKind; ///< "szótárelemmel"
    /// False when the target has no record of that name.
    std::function<bool(Database&)> update;
    /// False when the target has no room for it.
    std::function<bool(Database&)> insert;
};

// Lists only the folders where something other than an update happened. If every visit was an
// update, or there was none, a notice with the count is enough and no file is written.
Pushed summarise(const Company& company, const QString& header, const Visits& visits, Prompter& prompter)
{
    QStringList folders;
    for (const Visit& visit : visits) {
        if (visit.outcome != Outcome::Updated)
            folders << visit.dir + (visit.failed() ? " ;-( " : visit.outcome == Outcome::Inserted ? " OK " : "");
    }
    const QString updated = countLine("Módosítva: ", countOf(visits, {Outcome::Updated}));
    if (folders.isEmpty()) {
        prompter.notice(updated);
        return {};
    }
    return writeSummary(company, recordSummary, header, folders,
                        {countLine("Beszúrva:  ", countOf(visits, {Outcome::Inserted, Outcome::Missing})), updated,
                         countLine("Sikertelen:", countOf(visits, {Outcome::UpdateFailed, Outcome::InsertFailed}))});
}

// The answer decides only what happens where the name is not found: Yes inserts, No records
// `Missing`. Records that exist are updated either way.
Pushed pushByName(Company& company, const NamedRecord& record, Prompter& prompter)
{
    const Answer answer = prompter.askYesNoCancel(
        QString("Milyen műveletet végezzünk ezzel a %1 (%2) a %3. év alatti cégeknél:\n"
                "[Igen]: Beszúrás (ha nincs), [Nem]: Csak módosítás, [Mégsem]: Kilép (nincs művelet)")
            .arg(record.withKind, record.name, QString::number(company.ev())),
        Answer::Cancel);
    if (answer == Answer::Cancel)
        return {};

    const bool inserting = answer == Answer::Yes;
    const Visits visits = visitOtherCompanies(company, Access::Shared, prompter, [&](Database& target, Visit& visit) {
        // Runs while the outcome is still the initial `UpdateFailed`, so an error thrown here is
        // told as a failed update.
        if (record.update(target))
            return Outcome::Updated;
        if (!inserting)
            return Outcome::Missing;
        // Set before the call because an exception skips the return value, and `visitCompany` then
        // reports whatever stands here.
        visit.outcome = Outcome::InsertFailed;
        return record.insert(target) ? Outcome::Inserted : Outcome::InsertFailed;
    });
    // The same list of folders means insertions after a Yes and absences after a No, hence the two
    // headings.
    const QString header =
        record.name + ' ' + record.kind
        + (inserting ? " az alábbi könyvtárakba beszúrva:" : " az alábbi könyvtárakban nem létezik:");
    return summarise(company, header, visits, prompter);
}

/// Gives the target's row, or a new one, the source's values, but for the columns to keep.
template <class R>
void overwrite(const Database& sourceDb, const R& source, Database& target, std::optional<R> row,
               const std::function<bool(ColumnRef)>& keep = {})
{
    // An empty `row` asks for an insertion. Otherwise the row brings the target's values, and
    // those that `keep` names survive the copy.
    if (!row)
        row = target.newRow<R>();
    copyColumns(sourceDb, source, *row, keep);
    target.save(*row);
}

// The items that share `kod1`, the key by which `pushItem` also finds the dictionary's own record.
Query<Zankodszo> itemsBeside(const Database& db, const Zankodszo& item)
{
    return db.from<Zankodszo>().where(&Zankodszo::kod1, item.kod1);
}

// Used as a `keep` test: every column whose name does not start with "atu" stays the target's.
bool isMonthColumn(ColumnRef column)
{
    return !column.name().startsWith("atu");
}

// Only the "nap_" columns and the four listed ones are taken from the source. All others, `hozar`
// and `honap` among them, stay as the target has them.
bool isCompanysOwnInCalendar(ColumnRef column)
{
    return !column.name().startsWith("nap_")
           && !QStringList{"ho_00", "ho_01", "ho_02", "ho_03"}.contains(column.name());
}

// Erases the rows marked as deleted too, so that the table ends up with the source's rows alone.
// It must run inside a transaction, because a failed insertion would otherwise leave the table
// half filled. The constant result fits what `replace` expects.
bool replaceRows(const Database& source, Database& target, const RowType& type)
{
    target.eraseAll(target.from(type).withDeleted());
    for (const std::unique_ptr<Row>& row : source.from(type).rows())
        target.insert(*row);
    return true;
}

bool replaceCalendar(const Database& source, Database& target)
{
    // One month with `hozar` set is enough to leave the whole calendar alone.
    if (target.from<Bernap>().where(&Bernap::hozar, true).exists())
        return false;
    for (const Bernap& month : source.from<Bernap>().all()) {
        Bernap own = target.from<Bernap>().where(&Bernap::honap, month.honap).first().value_or(Bernap());
        // Needed for a month that the target lacks: `honap` is among the columns kept, so
        // `overwrite` would not fill it in.
        own.honap = month.honap;
        overwrite<Bernap>(source, month, target, own, isCompanysOwnInCalendar);
    }
    return true;
}

// Each table gets its own transaction within the visit's, so one that fails or declines does not
// take the others with it. A target with `hozar` set in some month can thus end with the detail "
// zanparm adotabla" and still count as updated.
Outcome replaceParameterTables(const Database& source, Database& target, Visit& visit)
{
    const auto replace = [&](const QString& table, const std::function<bool()>& write) {
        try {
            Transaction transaction(target);
            // A false result leaves the block without a commit, and the table is not named.
            if (write()) {
                transaction.commit();
                visit.detail += ' ' + table;
            }
        } catch (const Error&) {
            // The table keeps its rows, and the summary tells so by not naming it.
        }
    };
    replace("zanparm", [&] { return replaceRows(source, target, Zanparm::rowType()); });
    replace("adotabla", [&] { return replaceRows(source, target, Adotabla::rowType()); });
    replace("bernap", [&] { return replaceCalendar(source, target); });
    // The detail doubles as the record of success: empty means that no table was replaced.
    return visit.detail.isEmpty() ? Outcome::UpdateFailed : Outcome::Updated;
}

} // namespace

// An update finds the item by its name `kod3` and leaves the target's number `kod2`; an insertion
// brings the source's number along. If "X" is 5 here and 8 there, it is updated and stays 8. If
// the target has no "X" but its 5 is taken, the insertion is declined.
Pushed pushItem(Company& company, const Zankodszo& item, Prompter& prompter)
{
    const Database& db = company.db();
    const auto update = [&](Database& target) {
        const auto own = itemsBeside(target, item).where(&Zankodszo::kod3, item.kod3).first();
        if (own)
            overwrite(db, item, target, own, [](ColumnRef column) { return column == &Zankodszo::kod2; });
        return own.has_value();
    };
    const auto insert = [&](Database& target) {
        if (itemsBeside(target, item).where(&Zankodszo::kod2, item.kod2).exists())
            return false;
        overwrite<Zankodszo>(db, item, target, {});
        const auto dictionaryIn = [&](const Database& in) {
            return in.from<Zankod>().where(&Zankod::kod1, item.kod1).first();
        };
        // Without this the new item could stand under a `kod1` that has no dictionary record in
        // the target.
        if (!dictionaryIn(target) && dictionaryIn(db))
            overwrite<Zankod>(db, *dictionaryIn(db), target, {});
        return true;
    };
    return pushByName(company, {item.kod3, "szótárelem", "szótárelemmel", update, insert}, prompter);
}

// Titles are matched by name, since the same title may have another code in each company. The code
// in `jog10` is never copied.
Pushed pushTitle(Company& company, const Berjogcm& title, Prompter& prompter)
{
    const auto isCode = [](ColumnRef column) { return column == &Berjogcm::jog10; };
    const auto update = [&](Database& target) {
        const auto own = target.from<Berjogcm>().where(&Berjogcm::jog11, title.jog11).first();
        if (own)
            overwrite(company.db(), title, target, own, isCode);
        return own.has_value();
    };
    const auto insert = [&](Database& target) {
        auto added = target.newRow<Berjogcm>();
        // The code comes from the target's own free ones; 0 stands for none left, and then nothing
        // is saved.
        added.jog10 = nextTitleCode(target).value_or(0);
        if (added.jog10 > 0)
            overwrite<Berjogcm>(company.db(), title, target, added, isCode);
        return added.jog10 > 0;
    };
    return pushByName(company, {title.jog11, "jogcím", "jogcímmel", update, insert}, prompter);
}

// One confirmation covers both updating and inserting, so no visit ends as `Missing` here.
Pushed pushPayee(Company& company, const Zanatut& payee, Prompter& prompter)
{
    if (!prompter.confirm("Minden cégnél módosítsuk/beszúrjuk ezt az átutalási címet?\n" + payee.atu11 + ' '
                              + payee.atu12,
                          Answer::No))
        return {};
    const Visits visits = visitOtherCompanies(company, Access::Shared, prompter, [&](Database& target, Visit& visit) {
        const auto own = target.from<Zanatut>().where(&Zanatut::atu11, payee.atu11).first();
        // Fixes the kind of failure before the write that may throw.
        visit.outcome = own ? Outcome::UpdateFailed : Outcome::InsertFailed;
        // With no `own` row this inserts a new one, in which only the "atu" columns come from the
        // source.
        overwrite(company.db(), payee, target, own, isMonthColumn);
        return own ? Outcome::Updated : Outcome::Inserted;
    });

    QStringList inserted;
    QStringList failed;
    for (const Visit& visit : visits) {
        if (visit.outcome != Outcome::Updated)
            (visit.failed() ? failed : inserted) << visit.dir;
    }
    // This summary has no place for failures, and their notices have been replaced by now.
    if (!failed.isEmpty())
        prompter.warn("Az átutalási cím frissítése sikertelen:\n" + failed.join('\n'));
    const QString updated = countLine("Módosítva: ", countOf(visits, {Outcome::Updated}));
    // Failures have been told above, so without insertions only the count remains to be said.
    if (inserted.isEmpty()) {
        prompter.notice(updated);
        return {};
    }
    return writeSummary(company, recordSummary,
                        payee.atu11 + " átutalási cím az alábbi könyvtárakba beszúrásra került:", inserted,
                        {updated, countLine("Beszúrva :", int(inserted.size()))});
}

Pushed pushParameters(Company& company, Prompter& prompter)
{
    // Only the main company's parameters are spread; elsewhere the function ends with the notice
    // and writes nothing.
    if (!isMainCompany(company.employer())) {
        prompter.notice("Levonási paraméterek frissítve");
        return {};
    }
    if (!prompter.confirm("Minden cégnél módosítsuk az adóévi paramétereket?", Answer::No))
        return {};
    // Whole tables are replaced, so the targets are opened exclusively, unlike in the other
    // pushes. `std::cref` binds the source database by reference instead of copying it.
    const Visits visits = visitOtherCompanies(company, Access::Exclusive, prompter,
                                              std::bind_front(replaceParameterTables, std::cref(company.db())));
    if (visits.empty())
        return {};

    constexpr int folderWidth = 40;
    QStringList folders;
    // The padding never cuts a longer folder name, and the detail begins with a space, so the two
    // stay apart. A failed visit shows the folder alone.
    for (const Visit& visit : visits)
        folders << visit.dir.leftJustified(folderWidth) + visit.detail;
    return writeSummary(company, "módosítás.txt", "Az adóévi paraméterek az alábbi könyvtárakban módosultak:", folders,
                        {countLine("Módosítva: ", countOf(visits, {Outcome::Updated}))});
}

// Here the item is matched by its number `kod2`, not by its name, and no column is protected. An
// item with the same number in the other year therefore takes over this one's name as well.
void copyItemToOtherYear(Company& company, const Zankodszo& item, Prompter& prompter)
{
    const Answer answer = prompter.askYesNoCancel(
        "Milyen műveletet végezzünk ezzel a szótárelemmel (" + item.kod3
            + ")\n[Igen]: átvitel következő évre, [Nem]: átvitel előző évre, [Mégsem]: Kilép (nincs művelet)",
        Answer::Cancel);
    if (answer == Answer::Cancel)
        return;

    // From 2020, Yes leads to 2021 and No to 2019.
    const int year = company.ev() + (answer == Answer::Yes ? 1 : -1);
    // A copy of the open company's record, with year and folder exchanged, is all that
    // `visitCompany` needs to find the target.
    Alkalmazo other = company.employer();
    other.ev = QString::number(year);
    other.dir = dirInYear(company, year);
    if (other.dir.isEmpty() || !QFileInfo(company.installation().resolve(other.dir)).isDir())
        return prompter.inform("Nincs ilyen adatkönyvtár! (" + other.dir + ")");

    // The returned visit is not used: the notice from `visitCompany` is the only report of the
    // result.
    visitCompany(company.installation(), other, Access::Shared, prompter, [&](Database& target, Visit& visit) {
        const auto own = itemsBeside(target, item).where(&Zankodszo::kod2, item.kod2).first();
        visit.outcome = own ? Outcome::UpdateFailed : Outcome::InsertFailed;
        overwrite(company.db(), item, target, own);
        return own ? Outcome::Updated : Outcome::Inserted;
    });
}

} // namespace zan::master
