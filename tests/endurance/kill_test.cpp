// A real process is killed at random moments of its work. ZANTOVAR_KILLS sets how often each kind of work is.

#include "working_copy.h"

#include "core/clock.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/login.h"
#include "payroll/company/registry.h"
#include "payroll/lists/wage_card.h"
#include "payroll/posting/collection.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "payroll/run/payable.h"
#include "payroll/service/archives.h"
#include "payroll/service/data_import.h"
#include "payroll/service/rebuild.h"
#include "payroll/service/year_opening.h"
#include "rows/zanber.h"
#include "store/row.h"
#include "store/transaction.h"
#include "support/child_process.h"
#include "support/field_definitions.h"
#include "support/further_company.h"
#include "support/month_end.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>

#include <random>

namespace zan::test {
namespace {

// Holds a model installation and runs work on copies of it. A test first calls finish, which does
// the work once and measures it, and then killRepeatedly, which draws its moments from that
// measure and hands each interrupted copy to the test's checks. Without finish there is no time
// span to draw from.
class Kills : public testing::Test {
protected:
    using Work = std::function<void(const WorkingCopy&)>;
    /// Work that calls its second argument where what the kills aim at begins.
    using Staged = std::function<void(const WorkingCopy&, const std::function<void()>&)>;

    Kills()
    {
        // The model starts with January paid and closed, so the tests have a finished month behind
        // them.
        runMonth(model.company(), 1);
        closeMonth(model.db(), 1);
    }

    /// Does the work undisturbed, which also tells how long it takes. `ready` is called where the work that the kills
    /// aim at begins; what comes before it only prepares.
    const WorkingCopy& finish(const Staged& work)
    {
        // The copy is kept in a member, so the returned reference holds until the next call of
        // finish or the end of the test.
        m_finished.emplace(model.installation());
        const auto start = std::chrono::steady_clock::now();
        // Work that does not call ready counts as starting at once, which leaves m_from at about
        // zero.
        auto ready = start;
        work(*m_finished, [&] { ready = std::chrono::steady_clock::now(); });
        const auto end = std::chrono::steady_clock::now();
        m_from = std::chrono::duration_cast<std::chrono::microseconds>(ready - start);
        // The added microsecond keeps the duration above zero, since it is used as a divisor
        // below.
        m_duration = std::chrono::duration_cast<std::chrono::microseconds>(end - ready) + std::chrono::microseconds(1);
        return *m_finished;
    }
    const WorkingCopy& finish(const Work& work)
    {
        // Plain work has no preparation, so the marker is ignored and the kills spread over its
        // whole length.
        return finish([&](const WorkingCopy& copy, const std::function<void()>&) { work(copy); });
    }

    void killRepeatedly(const Staged& work, const Work& inspect)
    {
        // The span to aim at was measured in finish, so the marker does nothing here.
        killRepeatedly([&](const WorkingCopy& copy) { work(copy, [] {}); }, inspect);
    }
    void killRepeatedly(const Work& work, const Work& inspect)
    {
        // Six kills are made unless the variable says otherwise; a text that is no number gives 0
        // and therefore none.
        const int wanted = qEnvironmentVariable("ZANTOVAR_KILLS", "6").toInt();
        // The fixed seed draws the same row of random numbers on each run, though the delays still
        // scale with the measured time.
        std::mt19937 random(1);
        // The count goes up only when a kill struck. If the work was done sooner, the copy is
        // dropped and another moment is tried. The first failed check ends the loop.
        for (int kills = 0; kills < wanted && !HasFailure();) {
            const WorkingCopy copy(model.installation());
            // With 200 ms of preparation and 500 ms of work, the kill falls at 200 ms or later and
            // before 700 ms.
            const auto after = m_from + std::chrono::microseconds(random() % m_duration.count());
            if (killAfter(after, [&] { work(copy); })) {
                SCOPED_TRACE(testing::Message() << "kill " << ++kills);
                inspect(copy);
            }
        }
    }

    TestCompany model{2025, Content::Sample};
    ScriptedPrompter user;
    SilentProgress progress;

private:
    std::optional<WorkingCopy> m_finished;
    std::chrono::microseconds m_from{0};
    std::chrono::microseconds m_duration;
};

/// A file's bytes; nothing while it does not exist.
std::optional<QByteArray> bytesOf(const QString& path)
{
    return QFile::exists(path) ? std::optional(readFile(path)) : std::nullopt;
}

// The parameter is the commit grouping handed to runMonth; without a value, persons are expected
// to be done one by one.
class PayrollKills : public Kills, public testing::WithParamInterface<std::optional<run::CommitGroup>> {};

// Kills the February payroll and compares each person with the state before and after an
// undisturbed run. The kill may leave a beginning of the batch done, but no half-done person and
// no gap.
TEST_P(PayrollKills, LeaveEachPersonDoneOrUntouchedAndOnlyThoseAfterTheLastCommitUndone)
{
    const Work work = [](const WorkingCopy& copy) { runMonth(*copy.open(), 2, GetParam()); };
    const Contents before = payrollByPerson(model.db());
    const Contents after = payrollByPerson(finish(work).open()->db());
    QStringList order; // of the batch
    // The order in which the batch takes the persons is needed to tell which of them should be
    // done first.
    for (const Zantovar& employee : run::Payable(model.company(), {2025, 2}).employees())
        order << employee.zan11;

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        const auto company = copy.open();
        EXPECT_EQ(company->db().problems(), QStringList());
        const Contents left = payrollByPerson(company->db());
        // Whoever differs from the state before the run has been reached by it.
        const QStringList done = differences(left, before);
        for (const QString& person : done)
            EXPECT_TRUE(left[person] == after[person]) << "half done: " << person.toStdString();
        // If three persons are done, they must be the first three of the batch. They are sorted
        // because differences gives its names in sorted order.
        QStringList first = order.first(done.size());
        first.sort();
        EXPECT_EQ(done, first);
        if (const auto& grouping = GetParam()) {
            // With groups of seven, 0, 7, 14 and so on may be done, or the whole batch, whose last
            // group can be smaller.
            EXPECT_TRUE(done.size() % grouping->persons == 0 || done.size() == order.size()) << done.size();
        }
        // Running the month again after the kill must lead to the same result as a run without
        // one.
        runMonth(*company, 2);
        EXPECT_EQ(differences(payrollByPerson(company->db()), after), QStringList());
    });
}

// The limit of an hour is far longer than the run, so the seven persons alone end a group.
INSTANTIATE_TEST_SUITE_P(Batch, PayrollKills,
                         testing::Values(std::nullopt, run::CommitGroup{.persons = 7, .time = std::chrono::hours(1)}),
                         [](const auto& info) { return info.param ? "InGroups" : "OneByOne"; });

// Opening 2026 must leave 2025 as it was, and the new year must be either absent or complete.
TEST_F(Kills, AYearIsOpenedWhollyOrNotAtAll)
{
    const Work work = [&](const WorkingCopy& copy) { service::openYear(*copy.open(), {}, user, progress); };
    const Contents closedYear = contentsOf(model.db());
    const Contents newYear = contentsOf(finish(work).open(2026)->db());

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        EXPECT_EQ(differences(contentsOf(copy.open()->db()), closedYear), QStringList());
        // If only 2025 is offered, the opening did not take hold and is repeated. If 2026 is
        // offered already, it has to pass the checks below without any help.
        if (yearsOf(Registry(copy.installation()).offered()) == std::vector{2025})
            work(copy);
        const auto company = copy.open(2026);
        EXPECT_EQ(company->db().problems(), QStringList());
        EXPECT_EQ(differences(contentsOf(company->db()), newYear), QStringList());
        // A repeated opening must not register the company twice.
        EXPECT_EQ(Registry(copy.installation()).companies(2026).size(), 1U);
    });
}

TEST_F(Kills, APostingStoresItsMonthWhollyOrNotAtAll)
{
    const Work work = [&](const WorkingCopy& copy) {
        const auto company = copy.open();
        const Rulebook rules(*company);
        // The fixed day keeps the date from making two runs differ.
        const FixedClock clock(Date(2025, 2, 5));
        posting::Cursors cursors;
        // std::get throws if the layout returned something other than a catalogue, which stops the
        // work at once.
        cursors.catalogue = std::get<posting::Catalogue>(posting::layOutCatalogue(rules, clock));
        if (posting::berkigyujtes(rules, clock, cursors, {.range = {1, 1}}, progress).stop)
            throw Error("The posting stopped");
    };
    const Contents before = contentsOf(model.db());
    const Contents after = contentsOf(finish(work).open()->db());

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        {
            const auto company = copy.open();
            EXPECT_EQ(company->db().problems(), QStringList());
            const Contents left = contentsOf(company->db());
            // Nothing between the two states is allowed, so a partly stored month fails both
            // comparisons.
            EXPECT_TRUE(differences(left, before).isEmpty() || differences(left, after).isEmpty());
        }
        // The posting is repeated even where it had been stored, and storing it a second time must
        // change nothing. The block above has closed the company by then.
        work(copy);
        EXPECT_EQ(differences(contentsOf(copy.open()->db()), after), QStringList());
    });
}

// The close writes a file and changes the database, which one transaction cannot cover together.
// The test therefore accepts a file without a closed month, but not a closed month without its
// file.
TEST_F(Kills, AMonthCloseWritesItsPostingFileWhollyAndClosesInOneTransaction)
{
    const auto postingFile = [](const WorkingCopy& copy) {
        const auto company = copy.open();
        return QDir(copy.installation().resolve(company->folder())).filePath(posting::postingFileName);
    };
    const Staged work = [&](const WorkingCopy& copy, const std::function<void()>& ready) {
        const auto company = copy.open();
        const Rulebook rules(*company);
        // The posting is only preparation; ready() comes after it so that the kills aim at the
        // close.
        posting::Cursors cursors = postedJanuary(rules, progress);
        ready();
        ScriptedPrompter yes;
        yes.willAnswer(Answer::Yes);
        if (posting::closeMonth(rules, yes, cursors, {.month = 1, .today = Date(2025, 2, 5)})
            != posting::CloseOutcome::Closed)
            throw Error("The close failed");
    };
    // The close closes a January that is open.
    user.willAnswer(Answer::Yes);
    // The fixture closed January, so the model opens it again before any copy is taken.
    ASSERT_TRUE(posting::reopenMonth(model.db(), user, 1));
    const Contents before = contentsOf(model.db());
    // This copy is posted but not closed, which gives the state between the two steps.
    const WorkingCopy posted(model.installation());
    postedJanuary(Rulebook(*posted.open()), progress);
    const Contents open = contentsOf(posted.open()->db());
    const WorkingCopy& done = finish(work);
    const Contents closed = contentsOf(done.open()->db());
    const QByteArray file = readFile(postingFile(done));
    // If the two states were equal, the checks below could not tell an open month from a closed
    // one.
    ASSERT_NE(open, closed);
    ASSERT_TRUE(isMonthClosed(done.open()->db(), "01"));

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        {
            const auto company = copy.open();
            EXPECT_EQ(company->db().problems(), QStringList());
            const Contents left = contentsOf(company->db());
            // The first state is allowed as well, because a kill can still fall into the posting
            // when the preparation takes longer than measured.
            EXPECT_TRUE(left == before || left == open || left == closed);
            const std::optional<QByteArray> written = bytesOf(postingFile(copy));
            // A file that exists must be complete, byte for byte.
            EXPECT_TRUE(!written || *written == file);
            EXPECT_TRUE(written || left != closed) << "closed without its file";
            // A month already closed is finished, so the close is repeated only for the other
            // states.
            if (left == closed)
                return;
        }
        work(copy, [] {});
        EXPECT_EQ(differences(contentsOf(copy.open()->db()), closed), QStringList());
        EXPECT_EQ(bytesOf(postingFile(copy)), file);
    });
}

// The bank file and the payees' month columns belong together, as the posting file and the close
// do above: the file may stand without the record, not the record without the file.
TEST_F(Kills, ABankFileStandsWholeAndThePayeesCountItsMonthOnce)
{
    // The bank is set in the model first, so that all copies taken later have it.
    giveBank(model.installation());
    const auto bankFile = [](const WorkingCopy& copy) {
        return QDir(copy.installation().folder()).filePath("20250205.txt");
    };
    const Staged work = [&](const WorkingCopy& copy, const std::function<void()>& ready) {
        const auto company = copy.open();
        const Rulebook rules(*company);
        const posting::Cursors cursors = postedJanuary(rules, progress);
        // The kills aim at the export, not at the posting before it.
        ready();
        ScriptedPrompter all;
        all.willChoose(2).willAnswer(Answer::Yes); // every row; the month's entries cleared first if it has some
        posting::TransferRecord record;
        if (!posting::exportSummaryRows(rules, all, cursors, record, 0, {1, 1}, Date(2025, 2, 5)))
            throw Error("No bank file");
    };
    const Contents before = contentsOf(model.db());
    const WorkingCopy posted(model.installation());
    postedJanuary(Rulebook(*posted.open()), progress);
    const Contents open = contentsOf(posted.open()->db());
    const WorkingCopy& done = finish(work);
    const Contents recorded = contentsOf(done.open()->db());
    const QByteArray file = readFile(bankFile(done));
    ASSERT_FALSE(differences(open, recorded).isEmpty()) << "the payees' month columns";
    // A file of several lines shows that the export had rows to write.
    ASSERT_GT(file.count("\r\n"), 2);

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        {
            const auto company = copy.open();
            EXPECT_EQ(company->db().problems(), QStringList());
            const Contents left = contentsOf(company->db());
            EXPECT_TRUE(left == before || left == open || left == recorded);
            const std::optional<QByteArray> written = bytesOf(bankFile(copy));
            EXPECT_TRUE(!written || *written == file);
            EXPECT_TRUE(written || left != recorded) << "recorded without its file";
        }
        // The export is repeated even if it had been recorded. The contents must still equal those
        // of a single export, so no payee's month is counted twice.
        work(copy, [] {});
        EXPECT_EQ(differences(contentsOf(copy.open()->db()), recorded), QStringList());
        EXPECT_EQ(bytesOf(bankFile(copy)), file);
    });
}

// Three files are imported in one go. A kill may leave the first none, one, two or three of them
// stored, but no part of a file and no later file without the earlier ones.
TEST_F(Kills, AnImportOfOlderDataStoresEachFileWhollyOrNotAtAllAndInOrder)
{
    // The company's persons as the older edition's files, in its code page, which the import converts and brings
    // back.
    const QTemporaryDir source;
    const std::pair<const char*, const char*> files[] = {
        {"zantovar", "ZANTOVAR.DBF"}, {"zanlevon", "ZANLEVON.DBF"}, {"zanalk", "ZANALK.DBF"}};
    QStringList names;
    for (const auto& [table, name] : files) {
        // The files are written from the model's own rows, so this has to come before those rows
        // are removed.
        writeDbase(source.filePath(name), model.db().read(table), DbaseFormat::ThreePlus, CodePage::Cp852);
        names << name;
    }
    // The tables are emptied so that the import has something to bring back and each file makes a
    // visible change.
    for (const char* table : {"zantovar", "zanlevon", "zanalk"})
        model.db().removeAll(model.db().from(*rowTypeNamed(table)));
    const FixedClock clock(Date(2025, 2, 5));
    const auto import = [&](Company& company, const QStringList& chosen) {
        ScriptedPrompter agreeing;
        if (!service::runImport(company, {source.path(), chosen, true, true, true}, {agreeing, progress, clock}))
            throw Error("The import was refused");
    };
    const Work work = [&](const WorkingCopy& copy) { import(*copy.open(), names); };
    // What the company holds after each file.
    std::vector<Contents> stages{contentsOf(model.db())};
    const WorkingCopy oneByOne(model.installation());
    // Importing the files singly records the four states that a kill may leave: none, then after
    // the first, second and third file.
    for (const QString& name : names) {
        const auto company = oneByOne.open();
        import(*company, {name});
        stages.push_back(contentsOf(company->db()));
    }
    const Contents after = contentsOf(finish(work).open()->db());
    // File by file and all at once must end alike, or the recorded states would be no measure for
    // the kills.
    ASSERT_EQ(differences(stages.back(), after), QStringList());
    // Two equal neighbours would hide whether the file between them had been stored.
    for (std::size_t file = 1; file < stages.size(); ++file)
        ASSERT_NE(stages[file - 1], stages[file]) << names[int(file) - 1].toStdString();

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        {
            const auto company = copy.open();
            EXPECT_EQ(company->db().problems(), QStringList());
            // Looking among the recorded states also proves the order, since the third file
            // without the first matches none of them.
            EXPECT_TRUE(std::ranges::find(stages, contentsOf(company->db())) != stages.end()) << "half imported";
        }
        // The whole import is repeated from whichever state was left and must reach the same end.
        work(copy);
        EXPECT_EQ(differences(contentsOf(copy.open()->db()), after), QStringList());
    });
}

// The export replaces a file that already exists, so a kill must leave either the old content or
// all of the new one.
TEST_F(Kills, AReturnsImportFileStandsAsBeforeOrWhole)
{
    Registry registry(model.installation());
    Alkalmazo employer = *registry.mainCompany(2025);
    employer.abev_dir = "abev";
    // The changed employer row and the earlier file go into the model before finish takes its
    // first copy.
    registry.db().save(employer);
    const QString earlier = "abev/25TESZT.imp";
    makeFolder(model.installation().resolve("abev"));
    writeFile(model.installation().resolve(earlier), "régi");
    writeDefinition(
        model.installation(), "25TESZT",
        {{"A", 1, "m.fnev"}, {"B", 201, "zan12", "T"}, {"B", 202, "zan11", "T"}, {"B", 203, "zan13", "T SKIP"}});
    // Every person many times over, so that the file takes a while.
    const DataTable persons = model.db().read("zantovar");
    DataTable many{persons.fields};
    // Three hundred rounds of the same persons stretch the writing, which gives the kills time to
    // strike within it.
    for (int round = 0; round < 300; ++round)
        many.rows.insert(many.rows.end(), persons.rows.begin(), persons.rows.end());
    const returns::RowList list("zantovar", many);

    const Work work = [&](const WorkingCopy& copy) {
        const auto company = copy.open();
        const FixedClock clock(Date(2025, 2, 5));
        const CompanyScope scope(*company, clock);
        ScriptedPrompter quiet;
        // The desk opens nothing on the screen and starts no program: showing does nothing, and
        // starting just reports success.
        const returns::ExportDesk desk{
            .askFile = {},
            .showFile = [](const QString&, CodePage) {},
            .start = [](const QString&, const QStringList&, const QString&) { return true; }};
        if (!returns::abev_export({*company, scope, quiet, desk}, "reports\\25TESZT_mezodef", {&list}).written)
            throw Error("No import file");
    };
    const QByteArray file = readFile(finish(work).installation().resolve(earlier));
    // More than three lines for each row prove that the file really holds the enlarged list.
    ASSERT_GT(file.count("\r\n"), 3 * std::ssize(many.rows));

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        const QByteArray left = readFile(copy.installation().resolve(earlier));
        // The contents are compared inside EXPECT_TRUE so that a failure prints the size and not
        // the whole file.
        EXPECT_TRUE(left == "régi" || left == file) << left.size() << " bytes";
        work(copy);
        EXPECT_TRUE(readFile(copy.installation().resolve(earlier)) == file);
    });
}

// One archive covers two companies and the registry. The test changes all three after the backup,
// so a restore that stopped halfway would show as a mixture of the two states.
TEST_F(Kills, ARestoreBringsBackEveryCompanyOrNone)
{
    const Alkalmazo further = addCompany(model, "kft", "Másik Kft.");
    // Gathers the contents of both companies and the number registered for 2025 into one value, so
    // that a single comparison covers them all. The second company is opened through its kept row,
    // which works even after that row is erased from the registry.
    const auto year = [&](const Installation& installation) {
        const Registry registry(installation);
        const Contents other = contentsOf(openCompany(registry, further)->db());
        const auto main = openCompany(registry, *registry.mainCompany(2025));
        EXPECT_EQ(main->db().problems(), QStringList());
        return std::tuple(contentsOf(main->db()), other, registry.companies(2025).size());
    };
    const QTemporaryDir shelf;
    const service::Archive archive{shelf.filePath("all.zip"), true};
    // The backup must be made before the changes below, or both states would be the same.
    service::backUp(model.company(), archive, user, progress);
    const auto saved = year(model.installation());

    // The main company gets a February, the other one a closed January, and the registry loses a
    // row.
    runMonth(model.company(), 2);
    Registry registry(model.installation());
    closeMonth(openCompany(registry, further)->db(), 1);
    registry.db().erase(further);
    const auto changed = year(model.installation());

    const Work work = [&](const WorkingCopy& copy) {
        service::restore(*copy.open(2025, Access::Exclusive), archive, user, progress);
    };
    // An undisturbed restore has to bring back the saved state before the kills can be judged by
    // it.
    EXPECT_TRUE(year(finish(work).installation()) == saved);
    killRepeatedly(work, [&](const WorkingCopy& copy) {
        const auto left = year(copy.installation());
        EXPECT_TRUE(left == saved || left == changed);
        work(copy);
        EXPECT_TRUE(year(copy.installation()) == saved);
    });
}

// The averages go into two yearly databases. A kill must not leave one year with the new values
// and the other with the old ones.
TEST_F(Kills, TheWageCardWritesTheAveragesOfBothYearsOrOfNeither)
{
    // Every person earns a first quarter whose average the card writes back, into 2025 and 2026.
    const Rulebook modelRules(model.company());
    // Picks the first title with jog19 set and a jog11 that is not blank, so that the items made
    // with it count in the average.
    const auto counting = std::ranges::find_if(modelRules.titles().all(), [](const Berjogcm& title) {
        return title.jog19 && !title.jog11.trimmed().isEmpty();
    });
    ASSERT_NE(counting, modelRules.titles().all().end());
    {
        Transaction transaction(model.db());
        int step = 0;
        for (const Zantovar& employee : model.db().from<Zantovar>().all()) {
            for (int month = 2; month <= 3; ++month) { // January is closed
                Zanber item = model.db().newRow<Zanber>();
                item.ber11 = employee.zan11;
                item.ber10 = item.ber12 = monthText(month);
                // The step runs on through all persons and months, so the amounts are 301 000, 302
                // 000 and so on, and no two are equal.
                item.ber14 = 300'000 + 1'000 * ++step;
                item.ber27 = counting->jog10;
                item.ber29 = 20;
                item.ber18 = true;
                model.db().insert(item);
            }
        }
        // All items are stored in one transaction, and nothing is kept unless this line is
        // reached.
        transaction.commit();
    }
    addYear(model, 2026);

    const Staged work = [&](const WorkingCopy& copy, const std::function<void()>& ready) {
        const auto company = copy.open();
        const Rulebook rules(*company);
        const lists::CardCatalogue catalogue(rules);
        std::vector<lists::CardPerson> persons;
        for (const Zantovar& employee : company->db().from<Zantovar>().all())
            persons.push_back(lists::cardPerson(employee));
        const std::vector<lists::Card> cards = lists::collectCards(rules, catalogue, persons, {1, 3}, progress);
        std::vector<lists::AveragesOf> averages;
        // Each entry points into cards, so that vector must stay alive and unchanged until
        // writeAverages has returned.
        for (std::size_t i = 0; i < persons.size(); ++i)
            averages.push_back({persons[i].key, persons[i].name, &cards[i]});
        // Collecting the cards only reads; the kills aim at the writing that follows.
        ready();
        ScriptedPrompter yes;
        yes.willAnswer(Answer::Yes);
        if (!lists::writeAverages(*company, averages, true, yes, progress))
            throw Error("The averages were not written");
    };
    const auto years = [](const WorkingCopy& copy) {
        // Only the zantovar tables of the two years are compared, since the averages are looked
        // for there.
        return std::pair(contentsOf(copy.open(2025)->db())["zantovar"], contentsOf(copy.open(2026)->db())["zantovar"]);
    };
    const WorkingCopy untouched(model.installation());
    const auto before = years(untouched);
    const auto after = years(finish(work));
    // Both years must change in the undisturbed run; if one stayed the same, a half-finished write
    // could go unnoticed.
    ASSERT_NE(before.first, after.first);
    ASSERT_NE(before.second, after.second);

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        for (const int year : {2025, 2026})
            EXPECT_EQ(copy.open(year)->db().problems(), QStringList()) << year;
        const auto left = years(copy);
        EXPECT_TRUE(left == before || left == after) << "the two years apart";
        // Writing again over averages that are already stored must give the same values.
        work(copy, [] {});
        EXPECT_TRUE(years(copy) == after);
    });
}

// Removed rows stay in their tables until packing drops them. The live rows must be the same
// before and after, whenever the kill comes.
TEST_F(Kills, PackingDropsAllDeletedRowsOrNone)
{
    // Both tables lose all their live rows, so any row found there later is a deleted one.
    model.db().removeAll(model.db().from<Zantovar>());
    model.db().removeAll(model.db().from<Zanalk>());
    const Contents live = contentsOf(model.db());
    const Work work = [&](const WorkingCopy& copy) {
        const auto company = copy.open(2025, Access::Exclusive);
        service::rebuildTables(*company, true, user, progress);
        company->db().compact();
    };
    // Only the time of this run is needed; the result is judged on the killed copies.
    finish(work);

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        const auto company = copy.open();
        const Database& db = company->db();
        EXPECT_EQ(db.problems(), QStringList());
        EXPECT_EQ(differences(contentsOf(db), live), QStringList());
        // With no live rows left, withDeleted() finds something only if deleted rows remain. Both
        // tables must therefore agree: both still hold them, or both are packed.
        EXPECT_EQ(db.from<Zantovar>().withDeleted().exists(), db.from<Zanalk>().withDeleted().exists());
    });
}

// No process is killed here. A packed copy and the unpacked model run the same February, and each
// person's payroll must come out the same.
TEST_F(Kills, PackingChangesNoLaterPayslip)
{
    // The copy is taken before the model runs February, so both start from the same January.
    const WorkingCopy packed(model.installation());
    const auto company = packed.open();
    service::rebuildTables(*company, true, user, progress);
    runMonth(*company, 2);
    runMonth(model.company(), 2);
    EXPECT_EQ(differences(payrollByPerson(company->db()), payrollByPerson(model.db())), QStringList());
}

} // namespace
} // namespace zan::test
