/*
 * Checks the two ways a list definition reaches other companies. writeTransferFile puts
 * definitions into the dBase file zanlst.inp in the installation folder, from where the rebuild of
 * another company imports them; copyToEveryCompany writes one definition straight into the
 * databases of the other registered companies and sums up the result. The definitions carry very
 * long line texts, so a memo cut short on either way shows up.
 */
#include "core/progress.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/registry.h"
#include "payroll/ownlists/list_transfer.h"
#include "payroll/service/rebuild.h"
#include "store/database.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace ownlists;

// The 600 blanks stand inside the line, between its two terms, so trimming cannot remove them and
// a text cut short would lose the ZAN116 at the end. The length makes the lines of two definitions
// differ.
Zanlst definition(const QString& name, int length = 40)
{
    Zanlst list;
    list.lst13 = name;
    list.lst18 = "zantovar";
    list.lst27 = QString("TRANS_FORM(\"ZANTOVAR.ZAN12\",%1,0,\"\")").arg(length).repeated(1) + QString(600, u' ')
                 + "+\" \"+ZAN116";
    list.lst30 = "Leválogatási szempont nincs megadva";
    return list;
}

// The opened databases are held through pointers, so a reference given out by addCompany stays
// valid when the vector grows.
class ListTransferTest : public testing::Test {
protected:
    // Registers a further company with the employer data of the first, then creates its folder and
    // database. The folder has to exist before the database is copied into it.
    Database& addCompany(const QString& dir)
    {
        Alkalmazo employer = unstoredCopy(data.company().employer());
        employer.dir = dir;
        Registry(data.installation()).db().insert(employer);
        makeFolder(data.installation().resolve(dir));
        const QString path = data.installation().companyDatabasePath(dir);
        // The copy holds what the first database contains at this moment; a list inserted there
        // later is not in it.
        db.copyTo(path);
        return *others.emplace_back(std::make_unique<Database>(path));
    }

    TestCompany data;
    Database& db = data.db();
    ScriptedPrompter user;
    std::vector<std::unique_ptr<Database>> others;
};

TEST_F(ListTransferTest, TheTransferFileHoldsTheGivenDefinitionsWholeWithTheirMemos)
{
    Zanlst first = definition("Első");
    Zanlst second = definition("Második", 12);
    writeTransferFile(data.company(), {first, second}, true, user);
    EXPECT_EQ(user.lastText(), "2 db lista export kész!");
    // The file is read twice, by the program's own reader and by a Python library, so an error
    // shared by the program's writer and reader would still be noticed.
    const DataTable table = readDbase(data.installation().resolve("zanlst.inp"));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.at(1, "lst13"), Value("Második"));
    EXPECT_EQ(table.at(1, "lst27").text(), second.lst27.trimmed());
    EXPECT_EQ(table.at(0, "lst30"), Value("Leválogatási szempont nincs megadva"));
    // The file has one field for every column of the row type, so no part of a definition is left
    // behind.
    EXPECT_EQ(table.fields.size(), std::size_t(Zanlst::rowType().columnCount()));
    // The last 11 characters are exactly the closing +" "+ZAN116; together with the length they
    // show that the memo arrived complete.
    const QString read = runPython("import sys, dbfread\nfor r in dbfread.DBF(sys.argv[1], encoding='cp1250'):\n"
                                   "    print(r['LST13'], len(r['LST27']), r['LST27'][-11:], sep='|')",
                                   {data.installation().resolve("zanlst.inp")});
    EXPECT_EQ(read, QString("Első|%1|+\" \"+ZAN116\nMásodik|%2|+\" \"+ZAN116\n")
                        .arg(first.lst27.trimmed().size())
                        .arg(second.lst27.trimmed().size()));

    // The file is written anew and not added to: one row remains of the earlier two. The message
    // now names the list in place of a count.
    writeTransferFile(data.company(), {first}, false, user);
    EXPECT_EQ(user.lastText(), "Első lista export kész!");
    EXPECT_EQ(readDbase(data.installation().resolve("zanlst.inp")).rows.size(), 1u);
}

TEST_F(ListTransferTest, ARebuildOfAnotherCompanyImportsTheMarkedDefinitions)
{
    Zanlst first = definition("Első");
    Zanlst second = definition("Második", 12);
    second.lst29 = "ZANTOVAR.ZAN116>300000";
    writeTransferFile(data.company(), {first, second}, true, user);
    const QString dir = "data\\2025\\b";
    addCompany(dir);
    // Closes the database opened by addCompany, since the company is opened for exclusive access
    // next.
    others.clear();

    const auto other =
        openCompanyBeside(data.installation(), *Registry(data.installation()).companyIn(dir), Access::Exclusive);
    SilentProgress progress;
    // The rebuild finds the transfer file by itself in the installation folder that both companies
    // share; it has to be written before this call.
    service::rebuildTables(*other, false, user, progress);
    EXPECT_TRUE(user.said("zanlst.inp táblából 2 db saját lista importálva"));
    const auto imported = other->db().from<Zanlst>().orderBy(&Zanlst::lst13).all();
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0].lst27, first.lst27.trimmed());
    EXPECT_EQ(imported[1].lst29, "ZANTOVAR.ZAN116>300000");
    // The definitions existed only in memory and in the file, so the first company's table stays
    // empty: the import went to the rebuilt company alone.
    EXPECT_FALSE(db.from<Zanlst>().exists());
}

TEST_F(ListTransferTest, TheCopyOverwritesWhereTheListIsNamesTheOthersAndGoesOnPastABrokenCompany)
{
    // Three companies for three outcomes: a has an older list of the same name, b has none, and c
    // will lose the table itself.
    Database& a = addCompany("data\\2025\\a");
    Database& b = addCompany("data\\2025\\b");
    Database& c = addCompany("data\\2025\\c");
    Zanlst old = definition("Közös", 10);
    a.insert(old);
    c.dropTable("zanlst");
    Zanlst list = definition("Közös");
    list.lst29 = "ZAN116>1";
    // Inserted after the copies were made, so b really starts without the list.
    db.insert(list);

    // With No, a company that lacks the list is named in the summary and left without it.
    user.willAnswer(Answer::No);
    const master::Pushed summary = copyToEveryCompany(data.company(), list, user);
    ASSERT_TRUE(summary);
    const QString rule(80, '=');
    // The broken company is marked in the list of folders but counted neither as changed nor as
    // not found, and it does not stop the copy.
    EXPECT_EQ(summary->text, "Közös lista az alábbi könyvtárakban nem létezik:\n" + rule
                                 + "\ndata\\2025\\b\ndata\\2025\\c ;-( \n" + rule
                                 + "\nMódosítva:   1 adatkönyvtárban\nNem talált:  1 adatkönyvtárban");
    const auto copied = a.from<Zanlst>().where(&Zanlst::lst13, "Közös").all();
    // One row under the name means that the old definition was overwritten in place and no second
    // one was added.
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].lst27, list.lst27.trimmed());
    EXPECT_EQ(copied[0].lst29, "ZAN116>1");
    EXPECT_FALSE(b.from<Zanlst>().exists());
    EXPECT_TRUE(user.said("data\\2025\\a módosítás OK!"));

    // The same copy with Yes creates the list where it was missing.
    user.willAnswer(Answer::Yes);
    copyToEveryCompany(data.company(), list, user);
    EXPECT_EQ(b.from<Zanlst>().first()->lst29, "ZAN116>1");

    // Cancel gives no summary at all, which tells it apart from a copy that ran.
    user.willAnswer(Answer::Cancel);
    EXPECT_FALSE(copyToEveryCompany(data.company(), list, user));
}

} // namespace
} // namespace zan::test
