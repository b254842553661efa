/*
 * Opens companies whose December is in different states and checks what amendCalendar changes and
 * tells. A Days value is the common form: writeDecember puts one into the month's row, daysOf
 * reads one back, and the two are compared whole. Each opening runs with a Clerk, who collects the
 * messages and watches for open transactions. An open 2026 December is rewritten only if it still
 * is as it was made, and a notice is not repeated while nothing changes.
 */
#include "payroll/master/calendar_amendment.h"
#include "payroll/rules/calendar.h"
#include "support/further_company.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace master;

// December 2026 as installations made it while the 24th was a rest day for the 12th worked, and as it is decreed now.
const QString madeDecember = "....SV......V.....SV...SÜSV....";
// One character stands for each day, so the 12th is at index 11. It turns from a dot, a working
// day, into S, and the 24th turns from S into Ü, a paid holiday.
const QString decreedDecember = "....SV.....SV.....SV...ÜÜSV....";

// The counts have to agree with the marks: working is the number of dots and holidays the number
// of Ü. The last two are the days of the first and second holiday, with 0 where there is none.
struct Days {
    QString marks;
    int working;
    int holidays;
    int first;
    int second;

    // Comparing all the fields catches a row whose marks were changed while its counts or holiday
    // days were left behind.
    bool operator==(const Days&) const = default;
};

// GoogleTest finds this by its name and prints the values when a comparison fails, instead of raw
// bytes.
void PrintTo(const Days& days, std::ostream* stream)
{
    *stream << days.marks.toStdString() << ' ' << days.working << ' ' << days.holidays << ' ' << days.first << ' '
            << days.second;
}

// 22 dots and one Ü on the 25th. In the decreed month the 12th is no longer worked, which leaves
// 21, and the 24th joins the 25th as a holiday.
const Days made{madeDecember, 22, 1, 25, 0};
const Days decreed{decreedDecember, 21, 2, 24, 25};

/// A clerk who notes whether a transaction was open while a message was shown.
class Clerk : public ScriptedPrompter {
public:
    explicit Clerk(const Database& db) : m_db(db) {}
    bool sawTransaction = false;

protected:
    Answer showMessage(const Message& message) override
    {
        // The flag is only ever raised, so one message inside a transaction is remembered even if
        // later ones are shown outside.
        sawTransaction |= m_db.inTransaction();
        return ScriptedPrompter::showMessage(message);
    }

private:
    const Database& m_db;
};

/// The company as a user sees it who may read its database but not write it.
class ReadOnlyCompany : public CompanyYear {
public:
    // A second connection to the same database file, opened for reading only. Apart from the
    // database, everything is answered by the real company, which must outlive this object.
    explicit ReadOnlyCompany(Company& company) : m_company(company), m_db(company.db().path(), Database::Mode::ReadOnly)
    {
    }

    Database& db() override { return m_db; }
    const Database& db() const override { return m_db; }
    const Installation& installation() const override { return m_company.installation(); }
    const QString& folder() const override { return m_company.folder(); }
    int ev() const override { return m_company.ev(); }
    const Alkalmazo& employer() const override { return m_company.employer(); }
    const ClientSwitches& switches() const override { return m_company.switches(); }
    std::unique_ptr<Database> openPreviousYear() const override { return m_company.openPreviousYear(); }
    std::optional<Alkalmazo> mainCompanyOfYear() const override { return m_company.mainCompanyOfYear(); }

private:
    Company& m_company;
    Database m_db;
};

Bernap december(const Database& db)
{
    // The row comes back as a copy, so a change reaches the database only through save. A missing
    // December makes value() fail.
    return db.from<Bernap>().where(&Bernap::honap, "12").first().value();
}

Days daysOf(const Bernap& row)
{
    QString marks;
    // Going to 31 suits December; for November the caller compares only the count of working days.
    for (int day = 1; day <= 31; ++day)
        marks += dayMark(row, day);
    return {marks, row.ho_00.toInt(), row.ho_01.toInt(), row.ho_02, row.ho_03};
}

void writeDecember(Database& db, const Days& days, bool closed)
{
    Bernap row = december(db);
    // The marks must have 31 characters, since day 31 reads index 30.
    for (int day = 1; day <= 31; ++day)
        setDayMark(row, day, days.marks[day - 1]);
    row.ho_00 = days.working;
    row.ho_01 = days.holidays;
    row.ho_02 = days.first;
    row.ho_03 = days.second;
    row.hozar = closed;
    // A recognisable amount that has nothing to do with the days, so that a test can see it
    // survive the amendment.
    row.ho_05 = 12'345;
    db.save(row);
}

/// What the clerk reads when the company is opened.
QStringList opening(CompanyYear& company)
{
    // The clerk watches the very database object that the amendment works on; through another
    // connection the transaction would go unnoticed.
    Clerk clerk(company.db());
    amendCalendar(company, clerk);
    // A message may wait long for its reader, and an open transaction could hold up other
    // workstations meanwhile.
    EXPECT_FALSE(clerk.sawTransaction);
    return clerk.texts;
}

const QString lawChanged = "December 24-e 2026-tól munkaszüneti nap, és december 12-e nem munkanap.";

TEST(CalendarAmendment, AnOpenDecemberAsItWasMadeTakesTheDecreedDaysAndOthersStayAsTheyAre)
{
    // The 24th made a holiday, and the 12th still worked.
    const Days byHand{"....SV......V.....SV...ÜÜSV....", 22, 2, 24, 25};
    // Only the first case changes the row. Where a month is both closed and changed by hand, the
    // notice gives the closing as the reason, and a month already as decreed brings no notice,
    // closed or not.
    const struct {
        const char* what;
        Days before;
        bool closed;
        Days after;
        const char* told; ///< Besides what the law changed; nothing at all where null.
    } cases[] = {
        {"open, as it was made", made, false, decreed, "decemberben 21 munkanap és 2 fizetett ünnep van"},
        {"closed", made, true, made, "A december le van zárva, ezért a naptár nem változott."},
        {"changed by hand", byHand, false, byHand, "kézzel módosították, ezért nem változott"},
        {"changed by hand and closed", byHand, true, byHand, "A december le van zárva"},
        {"as decreed", decreed, false, decreed, nullptr},
        {"as decreed and closed", decreed, true, decreed, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new company for each case, so that a notice given in one cannot silence the next.
        TestCompany t(2026);
        writeDecember(t.db(), c.before, c.closed);

        const QStringList told = opening(t.company());
        if (c.told) {
            // This has to stop the test on failure, because front() needs an element.
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told.front().startsWith(lawChanged)) << told.front().toStdString();
            EXPECT_TRUE(told.front().contains(c.told)) << told.front().toStdString();
        } else {
            EXPECT_EQ(told, QStringList());
        }
        const Bernap row = december(t.db());
        EXPECT_EQ(daysOf(row), c.after);
        EXPECT_EQ(row.hozar, c.closed);
        EXPECT_EQ(row.ho_05, 12'345) << "the month's amounts stay";
        EXPECT_EQ(daysOf(t.db().from<Bernap>().where(&Bernap::honap, "11").first().value()).working, 21)
            << "no other month changes";

        // A new company object on the same data stays silent, so the notice must be remembered
        // with the data and not in the object.
        const auto elsewhere = openCompanyBeside(t.installation(), t.company().employer());
        EXPECT_EQ(opening(*elsewhere), QStringList()) << "another workstation does not tell it again";
        EXPECT_EQ(daysOf(december(t.db())), c.after);
    }
}

TEST(CalendarAmendment, ADecemberOpenedAgainAfterTheNoticeIsBroughtUpToDate)
{
    TestCompany t(2026);
    // While December is closed the clerk gets a notice but the days stay. Once it is open again,
    // the next opening must still change it and say so, despite the earlier notice; the one after
    // that is silent.
    writeDecember(t.db(), made, true);
    EXPECT_EQ(opening(t.company()).size(), 1);

    t.db().setAll(t.db().from<Bernap>(), &Bernap::hozar, false);
    const QStringList told = opening(t.company());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("módosult")) << told.front().toStdString();
    EXPECT_EQ(daysOf(december(t.db())), decreed);
    EXPECT_EQ(opening(t.company()), QStringList());
}

// A further company is made from the main one, whose clerk was told already; its months start open.
TEST(CalendarAmendment, EachCompanyOfTheYearIsBroughtUpToDateOnItsOwn)
{
    TestCompany t(2026);
    writeDecember(t.db(), made, true);
    EXPECT_EQ(opening(t.company()).size(), 1);

    const auto further = openCompanyBeside(t.installation(), addCompany(t, "masik", "Másik Kft."));
    const QStringList told = opening(*further);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("módosult")) << told.front().toStdString();
    EXPECT_EQ(daysOf(december(further->db())), decreed);
    // The main company's closed December keeps its old days although the company made from it was
    // amended.
    EXPECT_EQ(daysOf(december(t.db())), made);
    EXPECT_TRUE(december(t.db()).hozar);
}

TEST(CalendarAmendment, WhoCannotWriteTheDatabaseOpensItAndTheNextOneWhoCanIsTold)
{
    TestCompany t(2026);
    writeDecember(t.db(), made, false);
    ReadOnlyCompany readOnly(t.company());
    // Nothing could be stored, so nothing is said. Telling this user would announce a change that
    // did not happen, and the next one who can write must still get the notice.
    EXPECT_EQ(opening(readOnly), QStringList());
    EXPECT_EQ(daysOf(december(t.db())), made);

    const QStringList told = opening(t.company());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("módosult")) << told.front().toStdString();
    EXPECT_EQ(daysOf(december(t.db())), decreed);
}

TEST(CalendarAmendment, OtherYearsAreLeftAlone)
{
    TestCompany t(2025);
    // The row matches the 2026 form exactly, so only the company's year can keep it from being
    // changed.
    writeDecember(t.db(), made, false);
    EXPECT_EQ(opening(t.company()), QStringList());
    EXPECT_EQ(daysOf(december(t.db())), made);
}

} // namespace
} // namespace zan::test
