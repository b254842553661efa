/*
 * Pushes dictionary items, titles, payees and parameters from the main company into other
 * companies' databases, and checks the rows there as well as the summary the user reads. The
 * fixture registers two copies of the main company, and tests add more or make a target differ
 * before pushing. ScriptedPrompter gives the prepared answers and keeps the texts shown. One
 * target that fails or is busy must not stop the others, and the counts must show it.
 */
#include "core/safe_file.h"
#include "payroll/company/registry.h"
#include "payroll/master/push.h"
#include "rows/berjogcm.h"
#include "rows/bernap.h"
#include "rows/zanatut.h"
#include "rows/zankodszo.h"
#include "rows/zanparm.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace master;

class PushTest : public testing::Test {
protected:
    /// A copy of the main company.
    Database& addCompany(const QString& dir)
    {
        // The copy is not tied to the stored row, so it can be inserted as a new company.
        Alkalmazo employer = unstoredCopy(company.employer());
        employer.dir = dir;
        // The four characters from index 5 are the year: 2025 in data\2025\a.
        employer.ev = dir.mid(5, 4);
        Registry(data.installation()).db().insert(employer);
        makeFolder(data.installation().resolve(dir));
        const QString path = data.installation().companyDatabasePath(dir);
        // The copy is taken now, so what a test changes in the main company afterwards is missing
        // here until it is pushed.
        db.copyTo(path);
        // The vector holds pointers, so the returned references stay valid when a further company
        // makes it grow.
        return *others.emplace_back(std::make_unique<Database>(path));
    }

    static Query<Zankodszo> item50(const Database& in)
    {
        return in.from<Zankodszo>().where(&Zankodszo::kod1, "LEV11").where(&Zankodszo::kod2, 50);
    }
    static Zankodszo addItem(Database& to, int number, const QString& text)
    {
        Zankodszo item;
        item.kod1 = "LEV11";
        item.kod2 = number;
        item.kod3 = text;
        to.insert(item);
        return item;
    }

    // The order matters: a and b are made by addCompany, which uses the company, its database and
    // the list above them.
    TestCompany data;
    Company& company = data.company();
    Database& db = data.db();
    ScriptedPrompter user;
    std::vector<std::unique_ptr<Database>> others;
    Database& a = addCompany("data\\2025\\a");
    Database& b = addCompany("data\\2025\\b");
};

TEST_F(PushTest, AnItemIsUpdatedByTextInsertedByNumberAndFailsWhereTheNumberIsTaken)
{
    Database& c = addCompany("data\\2025\\c");
    // Each target meets another case: a has the text under number 60, b has neither text nor
    // number, and c has number 50 with another text.
    addItem(a, 60, "új");
    addItem(c, 50, "más");
    Zankodszo item = addItem(db, 50, "új");
    item.kod41 = "471";

    user.willAnswer(Answer::No);
    // Only b and c are listed, as the two without the text. After No, nothing is inserted.
    EXPECT_TRUE(pushItem(company, item, user)->text.contains("\ndata\\2025\\b\ndata\\2025\\c\n"));
    EXPECT_FALSE(item50(b).exists());

    user.willAnswer(Answer::Yes);
    const QString rule(80, '=');
    const QString summary = "új szótárelem az alábbi könyvtárakba beszúrva:\n" + rule
                            + "\ndata\\2025\\b OK \ndata\\2025\\c ;-( \n" + rule
                            + "\nBeszúrva:    1 adatkönyvtárban\nMódosítva:   1 adatkönyvtárban"
                              "\nSikertelen:  1 adatkönyvtárban";
    EXPECT_EQ(pushItem(company, item, user)->text, summary);
    // The summary is also written to a file, with a carriage return for each line break.
    EXPECT_EQ(readFile(data.installation().resolve("nem_létező.txt")), summary.toUtf8().replace('\n', '\r'));
    // The item was found by its text, so it took the new account but kept its own number 60.
    EXPECT_EQ(a.from<Zankodszo>().where(&Zankodszo::kod3, "új").where(&Zankodszo::kod41, "471").first()->kod2, 60);
    EXPECT_EQ(item50(b).first()->kod41, "471");
    EXPECT_EQ(item50(c).first()->kod3, "más");
}

TEST_F(PushTest, ATitleGetsTheTargetsNextCodeButNever99)
{
    // With 98 as the highest code in b the next would be 99, which must not be given out, so b
    // fails.
    b.append("berjogcm", {{{"jog10"}, {"jog11"}}, {{98, "utolsó"}}});
    Berjogcm title;
    title.jog10 = 90;
    title.jog11 = "új jogcím";
    user.willAnswer(Answer::Yes);
    EXPECT_TRUE(pushTitle(company, title, user)->text.contains("b ;-( "));
    // The pushed code 90 is not used. The codes in a run without gaps, so the next one equals the
    // number of rows after the insert.
    EXPECT_EQ(a.from<Berjogcm>().where(&Berjogcm::jog11, title.jog11).first()->jog10, a.from<Berjogcm>().count());
    EXPECT_FALSE(b.from<Berjogcm>().where(&Berjogcm::jog11, title.jog11).exists());
}

TEST_F(PushTest, APayeeKeepsEachCompanysAmountsAndAFailureIsNotCounted)
{
    // An amount that only this company has; the push must bring the new name and leave the 5
    // alone.
    a.setAll(a.from<Zanatut>(), &Zanatut::jan30, 5);
    // Held to the end of the test, the exclusive lock makes b fail, and the final count is
    // therefore 1.
    const CompanyLock maintenance(data.installation().resolve("data\\2025\\b"), Access::Exclusive);
    Zanatut payee = db.from<Zanatut>().first().value();
    payee.atu12 = "Új név";
    user.willAnswer(Answer::Yes);
    EXPECT_FALSE(pushPayee(company, payee, user));
    EXPECT_TRUE(user.texts.contains("data\\2025\\b módosítás sikertelen!"));
    EXPECT_EQ(user.texts.last(), "Módosítva:   1 adatkönyvtárban");
    EXPECT_EQ(a.from<Zanatut>().where(&Zanatut::atu12, "Új név").sum(&Zanatut::jan30), 5);
}

TEST_F(PushTest, ParametersSpareAClosedCalendarABusyCompanyAndATableThatCannotBeRefilled)
{
    Database& c = addCompany("data\\2025\\c");
    db.setAll(db.from<Zanparm>(), &Zanparm::par_minber, 9'999'999);
    db.setAll(db.from<Bernap>(), &Bernap::ho_00, 1);
    db.setAll(db.from<Bernap>(), &Bernap::hozar, true);
    // One closed month is enough to spare the whole calendar of a, so bernap is missing from its
    // line.
    a.setAll(a.from<Bernap>().where(&Bernap::honap, "01"), &Bernap::hozar, true);
    // A shared lock is how a company in use looks; b gets a line without any table and is not
    // counted.
    const CompanyLock inUse(data.installation().resolve("data\\2025\\b"), Access::Shared);
    // 9,999,999 has seven digits and does not fit a width of 6. The table in c must then keep its
    // old rows, here 290,800, while its other tables are still replaced.
    Column narrow = c.column(&Zanparm::par_minber);
    narrow.width = 6;
    c.changeColumn("zanparm", narrow);

    user.willAnswer(Answer::Yes);
    const QStringList lines = pushParameters(company, user)->text.split('\n');
    EXPECT_EQ(lines[2].simplified(), "data\\2025\\a zanparm adotabla");
    EXPECT_EQ(lines[3].simplified(), "data\\2025\\b");
    EXPECT_EQ(lines[4].simplified(), "data\\2025\\c adotabla bernap");
    EXPECT_EQ(lines.last(), "Módosítva:   2 adatkönyvtárban");
    EXPECT_EQ(a.from<Zanparm>().first()->par_minber, 9'999'999);
    EXPECT_EQ(c.from<Zanparm>().first()->par_minber, 290'800);
    // Twelve open months with 1 each make 12: the days were copied, but not the closed state of
    // the main company's months.
    EXPECT_EQ(c.from<Bernap>().where(&Bernap::hozar, false).sum(&Bernap::ho_00), 12);
}

TEST_F(PushTest, AnItemIsCopiedIntoAnotherYearByItsNumber)
{
    // There is a folder for 2024 but none for 2026. Yes leads to the following year, which is
    // reported as missing, and No to the previous one.
    Database& previous = addCompany("data\\2024");
    addItem(previous, 50, "régi");
    const Zankodszo item = addItem(db, 50, "új");
    user.willAnswer(Answer::Yes);
    copyItemToOtherYear(company, item, user);
    EXPECT_EQ(user.texts.last(), "Nincs ilyen adatkönyvtár! (data\\2026)");
    user.willAnswer(Answer::No);
    copyItemToOtherYear(company, item, user);
    // A single value means that the old item was overwritten and no second one with number 50 was
    // added.
    EXPECT_EQ(item50(previous).values(&Zankodszo::kod3), std::vector<Value>{"új"});
}

} // namespace
} // namespace zan::test
