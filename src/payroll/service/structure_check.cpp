/*
 * Makes a company's tables match their structure lists, then tidies the company folder.
 * checkStructure() builds one StructureCheck for one run. The run reads the lists once and puts
 * its questions first, collecting the answers in m_toDrop. It then changes the tables and runs the
 * upgrade rules inside one transaction. Only after the commit does it touch files, where
 * m_created, filled while tables were being made, helps to tell which loose table files are left
 * over.
 */
#include "payroll/service/structure_check.h"

#include "core/clock.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/service/structure_lists.h"
#include "payroll/service/upgrade_rules.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace zan::service {

namespace {

/// A new column takes from schema/ what a structure file cannot say: its mask, default and rule.
Column completed(const QString& table, const Column& listed)
{
    const RowType* type = rowTypeNamed(table);
    const Column* declared = type ? type->table().column(listed.name) : nullptr;
    // With another type the declared mask, default and rule would not suit the column, so the
    // listed one is used as it stands.
    if (!declared || declared->type != listed.type)
        return listed;
    Column column = *declared;
    // Only the Field part is overwritten, so what the declaration adds to it survives. The comment
    // lies outside Field and is copied separately.
    static_cast<Field&>(column) = listed;
    column.comment = listed.comment;
    return column;
}

/// Files that are no table of the database and belong in the folder all the same: the posting file, any year's
/// calendar, and the tables of the flat-rate tax sheet.
bool isKeptTableFile(const QString& baseName)
{
    // Anchored at both ends and in lower case, so callers pass a lower-cased name. "2019bernap"
    // and "atalkot12" are kept, while "atalkot" without a number is not.
    static const QRegularExpression kept(R"(^(zan2book|\d{4}bernap|atalkot\d+)$)");
    return kept.match(baseName).hasMatch();
}

class StructureCheck {
public:
    StructureCheck(Company& company, Prompter& prompter, Progress& progress, const StructureCheckOptions& options)
        : m_company(company), m_db(company.db()), m_prompter(prompter), m_progress(progress), m_options(options)
    {
    }

    void run(Date today)
    {
        m_progress.setText("Adatstruktúrák ellenőrzése folyamatban...");
        // Questions and changes both work from this one reading, so an answer applies to the very
        // list that is carried out later.
        const std::vector<TableStructure> structures = findStructures(m_company);
        for (const TableStructure& structure : structures)
            askAboutUnlistedColumns(structure);

        {
            // The upgrade rules bring the stored data of every month, closed ones too, to the new structure.
            const UncheckedWrites upgrade(m_db);
            changeDatabase(structures, today);
        }

        writeSwitchedStructures();
        tidyFolder();
    }

private:
    void askAboutUnlistedColumns(const TableStructure& structure)
    {
        m_progress.setText(QString("%1 adatstruktúra ellenőrzés...%2%3")
                               .arg(structure.table)
                               .arg(structure.pass)
                               .arg(structure.ordinal, 5));
        if (m_options.pause)
            m_options.pause();

        // A table that does not exist yet has nothing to drop; createTable() makes it later from
        // its list.
        const Table* table = m_db.table(structure.table);
        if (!table)
            return;
        // Goes from the last column to the first. A column listed without a type or width also
        // counts as named, so no question is asked about it.
        for (auto column = table->columns.rbegin(); column != table->columns.rend(); ++column) {
            if (!structure.list.names(column->name) && mayDrop(structure.table, *column))
                m_toDrop[structure.table] << column->name;
        }
    }

    // The first answer holds for the rest of the run, in later tables too. Any answer but the
    // first two keeps the column.
    bool mayDrop(const QString& table, const Column& column)
    {
        enum { Always = 1, ThisOne = 2 };
        if (m_dropsWithoutAsking)
            return true;
        const int choice = m_prompter.valasz({column.caption + "\n" + table + "." + column.name + " törölhető?",
                                              {"Kérdés nélkül mindig", "Csak most ezt a mező", "Nem törölhető"}});
        m_dropsWithoutAsking = choice == Always;
        return choice == Always || choice == ThisOne;
    }

    /// Every table is settled before the first rule runs, since the rules of one table write into others.
    void changeDatabase(const std::vector<TableStructure>& structures, Date today)
    {
        Transaction transaction(m_db);
        // findStructures() leaves these tables out as well when the employer has no foreign
        // currency, so the loop below does not create them again.
        for (const QString& table : currencyTables()) {
            if (!m_company.employer().deviza && m_db.table(table))
                m_db.dropTable(table);
        }

        std::vector<CheckedTable> checked;
        for (const TableStructure& structure : structures) {
            // A new table gets all its listed columns here, so settleColumns() then finds them
            // present and reports none as renewed. Rules that wait for a renewed column therefore
            // pass over it.
            if (!m_db.table(structure.table))
                createTable(structure);
            for (const QString& column : m_toDrop[structure.table])
                m_db.dropColumn(structure.table, column);
            checked.push_back(settleColumns(structure));
            m_progress.setDone(std::ssize(checked), std::ssize(structures));
        }

        m_progress.setText("Adatok frissítése az adóév szabályai szerint...");
        applyUpgradeRules({m_db, m_company.ev(), m_company.employer()}, today, checked);
        transaction.commit();
    }

    void createTable(const TableStructure& structure)
    {
        Table table;
        table.name = structure.table;
        if (const RowType* type = rowTypeNamed(table.name))
            table.caption = type->table().caption;
        for (const Column& listed : structure.list.columns)
            table.columns.push_back(completed(table.name, listed));
        m_db.createTable(table);
        // Remembered so that strayTables() gives up a loose .dbf of the same name, even where no
        // year folder exists.
        m_created << table.name;

        // Shipped rows go in only when the table is made; a table that was already there never
        // receives them.
        if (const QString seed = m_company.installation().shippedFile(table.name + ".INP"); !seed.isEmpty())
            m_db.append(table.name, readDbase(seed));
    }

    CheckedTable settleColumns(const TableStructure& structure)
    {
        std::vector<Column> columns = structure.list.columns;
        // Sorting a copy leaves the list in file order. The sorted names go into checked.columns,
        // which sets the order in which the column rules run.
        std::ranges::sort(columns, {}, &Column::name);

        CheckedTable checked{structure.table};
        for (Column& listed : columns) {
            m_progress.setText(structure.table + "." + listed.name + " mező ellenőrzés...");
            // Replaced before the comparison in settleColumn(), or the older comment of a
            // structure file would be written back.
            listed.comment = upgradedComment(structure.table, listed);
            checked.columns << listed.name;
            if (settleColumn(structure, listed))
                checked.renewedColumns << listed.name;
        }
        return checked;
    }

    /// True when the column was added or got another type.
    bool settleColumn(const TableStructure& structure, const Column& listed)
    {
        const Column* found = m_db.table(structure.table)->column(listed.name);
        if (!found) {
            m_db.addColumn(structure.table, completed(structure.table, listed));
            return true;
        }

        const Column present = *found;
        const bool retyped = present.type != listed.type;
        // A retyped column takes its mask, default and rule from schema/ again. One that keeps its
        // type also keeps the settings it has in the database.
        Column column = retyped ? completed(structure.table, listed) : present;
        // A difference in the decimals alone changes nothing.
        if (column.width != listed.width) {
            // Width and decimals change together: 8,2 against a listed 10,0 becomes 10,0, but
            // against a listed 8,0 it stays 8,2.
            column.width = listed.width;
            column.decimals = listed.decimals;
        }
        // This also overrides the caption that completed() took from the list, so a retyped column
        // keeps its old caption when the list is a DOS one.
        column.caption = structure.list.fromDos && !present.caption.isEmpty() ? present.caption : listed.caption;
        column.comment = listed.comment;

        // Without a difference nothing is written, so a second check leaves a settled column
        // alone.
        if (static_cast<const Field&>(column) != present || column.comment != present.comment)
            m_db.changeColumn(structure.table, column);
        return retyped;
    }

    void writeSwitchedStructures() const
    {
        const auto pathOf = [&](const QString& table) {
            return m_company.installation().resolve(m_company.folder() + "/" + table + ".ext");
        };
        // findStructures() lets the company folder win over the program and year folders, so from
        // the next check on these files decide their tables.
        for (const auto& [table, list] : switchedStructures(m_company))
            writeFile(pathOf(table), structureFileContent(list));
        // Only the lists of the currency tables go, and for good, whatever disposal the options
        // name. The payment items' list is not removed here.
        for (const QString& table : currencyTables()) {
            if (!m_company.employer().deviza && QFileInfo::exists(pathOf(table)))
                disposeOf(pathOf(table), Disposal::ForGood);
        }
    }

    /// The names of the loose table files that nothing reads, with which their memo and index files go too.
    QStringList strayTables(const QDir& folder) const
    {
        QStringList names;
        // Without a year folder only the files of tables created in this run count as stray; other
        // unknown tables are left where they are.
        const bool sweeps = hasYearFolder(m_company);
        for (const QFileInfo& file : folder.entryInfoList({"*.dbf"}, QDir::Files)) {
            const QString name = file.completeBaseName().toLower();
            if (m_created.contains(name) || (sweeps && !m_db.table(name) && !isKeptTableFile(name)))
                names << name;
        }
        return names;
    }

    void tidyFolder() const
    {
        const QDir folder(m_company.folder());
        // Collected before the first file goes. Once a .dbf was gone, its memo and index files
        // could no longer be recognised by its name.
        const QStringList stray = strayTables(folder);
        // These share their name with the employees' table.
        const QStringList ownFiles = {Company::databaseName(), Database::journalPath(Company::databaseName()),
                                      CompanyLock::fileName()};
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            const QString suffix = file.suffix().toLower();
            // Protects against the stray names only. A file ending in bak or tbk goes in any case,
            // whatever its name.
            const bool inUse = suffix == "ext" || ownFiles.contains(file.fileName());
            if (suffix == "bak" || suffix == "tbk" || (!inUse && stray.contains(file.completeBaseName().toLower())))
                discard(file.filePath());
        }
    }

    /// A network share may have no recycle bin. The file then stays, which is no reason to fail a finished check.
    void discard(const QString& path) const
    {
        try {
            disposeOf(path, m_options.disposal);
        } catch (const Error& error) {
            m_prompter.notice(error.message());
        }
    }

    Company& m_company;
    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
    // Held by reference like the other arguments, so the object must not outlive the call that
    // made it.
    const StructureCheckOptions& m_options;
    // Set by the first answer in mayDrop() and never reset, which is one reason why an object
    // serves a single run.
    bool m_dropsWithoutAsking = false;
    std::map<QString, QStringList> m_toDrop;
    QStringList m_created;
};

} // namespace

void checkStructure(Company& company, Prompter& prompter, Progress& progress, const Clock& clock,
                    const StructureCheckOptions& options)
{
    // The day is read once, so every rule of the run works with the same date.
    StructureCheck(company, prompter, progress, options).run(clock.today());
}

} // namespace zan::service
