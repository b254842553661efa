/*
 * Restores a company's tables: drops deleted rows on request, reindexes, then corrects captions,
 * own lists, currencies and the calendar. rebuildTables() runs these steps inside one transaction
 * on the company's database, so an error on the way never reaches the commit. What the user has to
 * be told is gathered meanwhile and shown once the commit is done. The registry comes last, in a
 * transaction of its own. Lists and currencies are looked up before they are added, so a second
 * run does not bring them in again.
 */
#include "payroll/service/rebuild.h"

#include "core/disposal.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "files/dbase.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/lookup_arrays.h"
#include "rows/arfolyam.h"
#include "rows/berjogcm.h"
#include "rows/bernap.h"
#include "rows/deviza.h"
#include "rows/zanlst.h"
#include "rows/zantovar.h"

namespace zan::service {
namespace {

// Compared for equality in refreshCalendar(), so it picks out this single year, not the later
// ones.
constexpr int goodFridayPaidFrom = 2017;

QString rebuildingText(const QString& table)
{
    return "Rendezettség helyreállítása: " + table.toUpper() + ".DBF";
}

/// A title's code is its place in the table, so no title is ever dropped.
void mendTitles(Company& company)
{
    Database& db = company.db();
    std::vector<Berjogcm> titles = db.from<Berjogcm>().withDeleted().all();
    // A last code no greater than the row count means that no place is missing: 40 rows ending in
    // code 40 are mended here, 40 rows ending in 41 are replaced from last year. An empty table is
    // replaced too; without last year's table it stays as it is.
    if (!titles.empty() && titles.back().jog10 <= std::ssize(titles)) {
        for (Berjogcm& title : titles) {
            // Asked afresh for each deleted row, so of two deleted rows with the same code only
            // the first is recalled.
            if (title.deleted && !db.from<Berjogcm>().where(&Berjogcm::jog10, title.jog10).exists())
                db.recall(title);
        }
    } else if (const auto lastYear = company.openPreviousYear(); lastYear && lastYear->has<Berjogcm>()) {
        db.eraseAll(db.from<Berjogcm>().withDeleted());
        // Deleted rows are copied along, since leaving them out would shift the places of the
        // titles after them.
        db.append("berjogcm", lastYear->from<Berjogcm>().withDeleted().toDataTable());
    }
}

/// Zero for a table that schema/ does not describe.
qint64 countWithDeleted(const Database& db, const QString& table)
{
    const RowType* type = rowTypeNamed(table);
    return type ? db.from(*type).withDeleted().count() : 0;
}

/// A notice for each table that lost rows.
QStringList packTables(Company& company, Progress& progress)
{
    Database& db = company.db();
    const QStringList tables = db.tableNames();
    QStringList notices;
    for (const QString& table : tables) {
        progress.setText(rebuildingText(table));
        progress.setDone(tables.indexOf(table), tables.size());
        // This table is mended instead of packed, because packing would drop its deleted rows and
        // move the others.
        if (table == Berjogcm::rowType().name()) {
            mendTitles(company);
            continue;
        }
        const qint64 before = countWithDeleted(db, table);
        db.pack(table);
        // With 120 rows before and 117 after there is a notice; equal counts give none. A table
        // without a row type counts 0 both times, so it is packed without a notice.
        if (const qint64 after = countWithDeleted(db, table); after < before)
            notices << rebuildingText(table)
                           + QString("\nRekordszám előtte:%1 Utána:%2").arg(before, 10).arg(after, 10);
    }
    return notices;
}

void renewCaptions(Database& db)
{
    // With no word to know the outdated caption by, only an empty one is replaced.
    const std::pair<const char*, QString> outdated[] = {
        {"zanber", "Automatikus"}, {"zanpot", "Állandó"}, {"zanalk", "Alkalmi"},
        {"zangyer", {}},           {"zanlst", {}},        {"deviza", {}},
        {"arfolyam", {}},
    };
    for (const auto& [name, word] : outdated) {
        const Table* table = db.table(name);
        // A caption that lacks the outdated word is left alone, and a table the database does not
        // have is skipped.
        if (table && (word.isEmpty() ? table->caption.isEmpty() : table->caption.contains(word)))
            db.setTableCaption(name, rowTypeNamed(name)->table().caption);
    }
}

void alignStudents(Database& db)
{
    for (Zantovar& student : db.from<Zantovar>().all()) {
        if (student.zan24 != student.zan123) {
            student.zan24 = student.zan123;
            db.save(student);
        }
    }
}

void seedCurrencies(Database& db)
{
    // Deleted rows count as content here, so a table whose rows are merely marked deleted is not
    // seeded; after packing those rows are gone, and it is.
    if (db.has<Deviza>() && !db.from<Deviza>().withDeleted().exists()) {
        db.append("deviza", {{{"devizanem"}, {"devizanev"}, {"devizajel"}},
                             {{"HUF", "Forint", "Ft"},
                              {"USD", "Amerikai dollár", "$"},
                              {"GBP", "Angol font", "Ł"},
                              {"EUR", "Euro", "€"},
                              {"CHF", "Svájci frank", "Fr"}}});
    }
    if (db.has<Arfolyam>() && !db.from<Arfolyam>().withDeleted().exists())
        db.append("arfolyam", {{{"devizanem"}, {"arfo_datum"}, {"árfolyam"}}, {{"HUF", Date(1948, 8, 1), 1}}});
}

/// The months stay closed, and keep the employer's one-sum obligations.
void loadCalendarFile(Database& db, const QString& path)
{
    const DataTable file = readDbase(path);
    // Checked before anything is erased, so a refused file leaves the calendar rows untouched.
    if (file.rows.size() != 12)
        throw Error(ErrorKind::Damaged, "A naptár állományban nem 12 hónap van: " + path);
    const std::vector<Bernap> before = db.from<Bernap>().all();
    db.eraseAll(db.from<Bernap>().withDeleted());
    db.append("bernap", file);
    // Without twelve earlier rows the pairing below would not hold, so the file's own values
    // stand.
    if (before.size() != 12)
        return;

    const ColumnRef kept[] = {&Bernap::hozar, &Bernap::ho_04, &Bernap::ho_05, &Bernap::ho_06,
                              &Bernap::ho_07, &Bernap::ho_08, &Bernap::ho_09};
    // Old and new months are paired by their order, not by month number: the fourth earlier row
    // gives its kept columns to the fourth new one.
    auto earlier = before.begin();
    for (Bernap& month : db.from<Bernap>().all()) {
        for (const ColumnRef& column : kept)
            column.set(month, column.get(*earlier));
        db.save(month);
        ++earlier;
    }
}

void refreshCalendar(Company& company)
{
    Database& db = company.db();
    const int year = company.ev();
    const QString file =
        company.installation().resolve(Installation::mainCompanyDir(year) + QString("\\%1bernap.dbf").arg(year));
    // Without the column ho_08 the file is ignored, even if it exists.
    const bool hasFile = QFileInfo::exists(file) && db.has(&Bernap::ho_08);
    if (hasFile)
        loadCalendarFile(db, file);

    for (Bernap& month : db.from<Bernap>().all()) {
        if (!hasFile && year == goodFridayPaidFrom && month.honap.toInt() == 4) {
            month.ho_00 = 18;
            month.ho_02 = 14;
            month.ho_03 = 17;
            month.nap_14 = "Ü";
        }
        // Runs after the file or the April values are in place, and for every month, so the count
        // follows the days as they now stand.
        countPaidHolidays(month);
        db.save(month);
    }
}

/// The transfer file of own lists beside the program.
class OfferedLists {
public:
    // Keeps a reference to the installation, which must outlive this object.
    explicit OfferedLists(const Installation& installation)
        : m_installation(installation), m_path(installation.resolve("zanlst.inp"))
    {
    }

    void importInto(Database& db)
    {
        m_found = db.has<Zanlst>() && QFileInfo::exists(m_path);
        if (!m_found)
            return;
        const DataTable offered = readDbase(m_path);
        DataTable fresh{offered.fields};
        for (std::size_t row = 0; row < offered.rows.size(); ++row) {
            // Names are gathered for the lists already present too, because the question in
            // tellOrErase() shows them all.
            m_names << offered.at(row, "lst13").text();
            if (!db.from<Zanlst>().where(&Zanlst::lst13, m_names.last()).exists())
                fresh.rows.push_back(offered.rows[row]);
        }
        db.append("zanlst", fresh);
        m_imported = std::ssize(fresh.rows);
    }

    /// Once the import is committed.
    void tellOrErase(Prompter& prompter) const
    {
        if (!m_found)
            return;
        const QString name = QFileInfo(m_path).fileName();
        // After a run that brought lists in, the file stays; the next run finds nothing new in it
        // and goes on to the question below.
        if (m_imported > 0)
            return prompter.notice(QString("%1 táblából %2 db saját lista importálva").arg(name).arg(m_imported));
        const QString question = name + " táblából nincsenek új importálható saját listák, már importálva:\n"
                                 + m_names.join('\n')
                                 + "\nmásik céghez átlépve akar még importálni? (Igen)"
                                   "\nvagy nem akar, ezért törölhető? (Nem)";
        // With a single company the question is not asked and the file is deleted at once. With
        // several, yes keeps it for the next company and no deletes it.
        if (!hasSeveralCompanies(Registry(m_installation).offered()) || !prompter.confirm(question))
            disposeOf(m_path, Disposal::ForGood);
    }

private:
    const Installation& m_installation;
    QString m_path;
    QStringList m_names;
    qint64 m_imported = 0;
    bool m_found = false;
};

void nameTablesInConditions(Database& db)
{
    for (Zanlst& list : db.from<Zanlst>().all()) {
        // With lst18 holding "zanber ", the text "ADBF->x" becomes "zanber.x". Once replaced, the
        // prefix is no longer found, so repeating the step changes nothing.
        list.lst29.replace("adbf->", list.lst18.trimmed() + '.', Qt::CaseInsensitive);
        list.lst29.replace("bdbf->", list.lst21.trimmed() + '.', Qt::CaseInsensitive);
        db.save(list);
    }
}

void packRegistry(Company& company)
{
    Registry registry(company.installation());
    Database& db = registry.db();
    Transaction transaction(db);
    db.pack(Alkalmazo::rowType().name());
    // Only rows whose adokulcs is 0 are filled in, from their own type and year; any other value
    // is kept.
    for (Alkalmazo& row : db.from<Alkalmazo>().where(&Alkalmazo::adokulcs, 0).all()) {
        row.adokulcs = gakulcs(row.adotipus, row.ev.toInt());
        db.save(row);
    }
    transaction.commit();
    // The open company holds its own copy of the employer's row, so it is read again after the
    // commit; if the registry has none for this directory, the present one stays.
    company.setEmployer(registry.companyIn(company.employer().dir).value_or(company.employer()));
}

} // namespace

void rebuildTables(Company& company, bool pack, Prompter& prompter, Progress& progress)
{
    Database& db = company.db();
    OfferedLists lists(company.installation());

    Transaction transaction(db);
    // Without packing, the titles are not mended either, since packTables() is what calls for it.
    const QStringList shrunk = pack ? packTables(company, progress) : QStringList();
    progress.setText("Rendezettség helyreállítása...");
    db.reindex();
    renewCaptions(db);
    if (company.employer().diakszov)
        alignStudents(db);
    lists.importInto(db);
    // Comes after the import, so that the conditions of lists just brought in are rewritten as
    // well.
    nameTablesInConditions(db);
    seedCurrencies(db);
    refreshCalendar(company);
    transaction.commit();

    if (!shrunk.isEmpty())
        prompter.notice(shrunk.join('\n') + "\nHa elolvastad, kattints !");
    lists.tellOrErase(prompter);
    if (pack)
        packRegistry(company);
}

} // namespace zan::service
