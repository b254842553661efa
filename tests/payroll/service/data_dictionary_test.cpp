/*
 * Checks the data dictionary, the list of catalogue objects and the structure file written from
 * one table. Each test opens its own TestCompany, changes the schema through Database and compares
 * what the service reports with the tables themselves. The structure file is checked by reading it
 * back with readStructureFile, so writer and reader have to agree.
 */
#include "payroll/service/data_dictionary.h"

#include "core/safe_file.h"
#include "payroll/service/structure_file.h"
#include "store/database.h"
#include "support/test_company.h"

#include <QTemporaryDir>

namespace zan::test {
namespace {

using namespace service;

/// The rows of a table, as "type desc datatype rule comment" each.
QStringList rowsOf(const DataTable& dictionary, const QString& table)
{
    QStringList rows;
    for (std::size_t row = 0; row < dictionary.rows.size(); ++row) {
        if (dictionary.at(row, "tablename").text() != table)
            continue;
        QStringList cells;
        // Empty cells are kept, so the number of bars is fixed: a table's row with no datatype,
        // HasNull or rule reads "Table|zz_proba||||Próba tábla".
        for (const char* field : {"objecttype", "desc", "datatype", "HasNull", "rule", "comment"})
            cells << dictionary.at(row, field).text();
        rows << cells.join('|');
    }
    return rows;
}

TEST(DataDictionary, ListsEachTableWithItsColumnsAndTagsInTableOrder)
{
    TestCompany data;
    Database& db = data.db();
    // A table without a unique tag, a column without a comment, and one with a rule, a mask and a default.
    Table extra{.name = "zz_proba", .caption = "Próba tábla"};
    Column amount;
    amount.name = "osszeg";
    amount.type = FieldType::Number;
    amount.width = 8;
    amount.decimals = 2;
    amount.caption = "Összeg";
    amount.rule = "osszeg >= 0";
    amount.defaultValue = Number(0);
    // No type is set here, and C(10) is expected below: a new Column is a character field by
    // default.
    Column code;
    code.name = "kod";
    code.width = 10;
    code.caption = "Kód";
    // The comment takes the place of the caption in the dictionary: kod shows XZAN46, while
    // osszeg, which has no comment, shows its caption.
    code.comment = "XZAN46";
    code.mask = "9999";
    extra.columns = {amount, code};
    db.createTable(extra);

    const DataTable dictionary = dataDictionary(db);
    EXPECT_EQ(rowsOf(dictionary, "zz_proba"),
              QStringList({"Table|zz_proba||||Próba tábla", "Field|osszeg|N(8,2)|N|osszeg >= 0|Összeg",
                           "Field|kod|C(10)|N||XZAN46"}));
    // The name is sought in the third cell of the rows of all tables, so no table listed earlier
    // may have it there.
    const std::size_t amountRow =
        std::size_t(std::ranges::find_if(dictionary.rows, [](const auto& row) { return row[2] == Value("osszeg"); })
                    - dictionary.rows.begin());
    EXPECT_EQ(dictionary.at(amountRow, "defvalue"), Value("0"));

    // A unique tag is the table's key, and holds only the live rows.
    const QStringList people = rowsOf(dictionary, "zantovar");
    const Table& zantovar = *db.table("zantovar");
    ASSERT_EQ(people.size(), qsizetype(1 + zantovar.columns.size() + zantovar.tags.size()));
    const auto unique = std::ranges::find_if(zantovar.tags, &Tag::unique);
    ASSERT_NE(unique, zantovar.tags.end());
    // The rule cell of the table's row names the unique tag in its stored case, while the tag's
    // own row gives name and columns in lower case. For zz_proba, which has no such tag, the cell
    // is empty.
    EXPECT_EQ(people.front(), "Table|zantovar|||" + unique->name + "|" + zantovar.caption);
    EXPECT_TRUE(people.contains("Index|" + unique->name.toLower() + "|||" + unique->columns.join('+').toLower()
                                + "|!DELETED()"));
    // The owner's row carries the owner's number once it has a column; the tables come in name order.
    QStringList tables;
    for (std::size_t row = 0; row < dictionary.rows.size(); ++row) {
        if (dictionary.at(row, "objecttype") == Value("Table"))
            tables << dictionary.at(row, "tablename").text();
    }
    QStringList sorted = tables;
    std::ranges::sort(sorted);
    EXPECT_EQ(tables, sorted);
    EXPECT_GT(dictionary.at(0, "parentid").number(), Number(1));
}

TEST(StructureFileWriter, ListsTheObjectsAndWritesTheFileOfTheChosenTable)
{
    TestCompany data;
    Database& db = data.db();
    const DataTable objects = catalogueObjects(db);
    ASSERT_FALSE(objects.rows.empty());
    // Gives -1 when nothing matches, and tableOfObject answers -1 with an empty name, so a missing
    // "Table" or "Field" row fails the comparisons below instead of reading outside the list.
    const auto rowOf = [&](const QString& type, const QString& name) {
        for (std::size_t row = 0; row < objects.rows.size(); ++row) {
            if (objects.at(row, "objecttype") == Value(type) && objects.at(row, "objectname") == Value(name))
                return int(row);
        }
        return -1;
    };
    EXPECT_EQ(tableOfObject(objects, rowOf("Table", "zankod")), "zankod");
    EXPECT_EQ(tableOfObject(objects, rowOf("Field", "lev15")), "zanlevon");
    EXPECT_EQ(tableOfObject(objects, rowOf("Database", "zantovar")), "");
    EXPECT_EQ(tableOfObject(objects, -1), "");
    EXPECT_EQ(objects.at(std::size_t(rowOf("Table", "zanlevon")), "rekordszam"), Value(Number(0)));
    data.addEmployee();
    EXPECT_EQ(catalogueObjects(db).at(std::size_t(rowOf("Table", "zantovar")), "rekordszam"), Value(Number(1)));

    // A caption is cut at 48 characters; the comment gives the head and the code.
    Column column = *db.table("zankod")->column("kod1");
    // The letter lies outside ASCII and takes two bytes in UTF-8, so the 48 that remain are
    // counted as characters and not as such bytes.
    column.caption = QString(60, u'á');
    column.comment = "K";
    db.changeColumn("zankod", column);
    const QTemporaryDir folder;
    // A file already at that path has to be replaced by the new one.
    writeFile(folder.filePath("zankod.ext"), "old");
    // A Verdict that tests false means success; a refusal tests true and carries a text, as at the
    // end of this test.
    ASSERT_FALSE(writeStructureFile(db, "zankod", folder.path()));
    const StructureList list = readStructureFile(folder.filePath("zankod.ext"));
    const Table& zankod = *db.table("zankod");
    ASSERT_EQ(list.columns.size(), zankod.columns.size());
    for (std::size_t at = 0; at < list.columns.size(); ++at) {
        EXPECT_EQ(list.columns[at].name, zankod.columns[at].name);
        EXPECT_EQ(static_cast<const Field&>(list.columns[at]).type, zankod.columns[at].type);
        EXPECT_EQ(list.columns[at].width, zankod.columns[at].width);
    }
    const auto kod1 = std::ranges::find(list.columns, QString("kod1"), &Column::name);
    EXPECT_EQ(kod1->caption, QString(48, u'á'));
    EXPECT_EQ(kod1->comment, "K");
    EXPECT_TRUE(readFile(folder.filePath("zankod.ext")).endsWith("\r\n"));

    // A name too long for the file writes nothing, and is named.
    Column longName;
    longName.name = "hosszu_nev_x";
    longName.width = 5;
    db.addColumn("zankod", longName);
    const Verdict refused = writeStructureFile(db, "zankod", folder.path());
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.contains("hosszu_nev_x"));
    // The file still has the columns of the first write, one fewer than the table has after
    // addColumn, which shows that the refusal left it as it was.
    EXPECT_EQ(readStructureFile(folder.filePath("zankod.ext")).columns.size(), db.table("zankod")->columns.size() - 1);
}

} // namespace
} // namespace zan::test
