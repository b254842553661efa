/*
 * Checks what is worked out before an employee's documents are printed: page counts, the list of
 * runs with their layouts, who may make which declaration, allowance texts, contract terms, the
 * proposed representative and the certificate for ekho payments. Most tests store a few people or
 * ledger rows and compare the outcome with written-out values. A Verdict or refusal that is empty
 * means success, so EXPECT_FALSE on a store call expects it to go through. The fixture is made
 * anew for each test, so no rows carry over.
 */
#include "payroll/employees/employee_documents.h"

#include "payroll/employees/employee_list.h"
#include "payroll/install/made_up_people.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/rulebook.h"
#include "report/layout_folder.h"
#include "rows/alkalmazo.h"
#include "rows/berjogcm.h"
#include "rows/zanber.h"
#include "rows/zanpot.h"
#include "store/database.h"
#include "support/books.h"
#include "support/test_company.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zan::employees {
namespace {

using test::Ledger;

class EmployeeDocuments : public testing::Test {
protected:
    // An empty taxId keeps the one plainEmployee gave. The returned copy carries the record
    // number, by which tests read the row again.
    Zantovar add(const QString& name, int job = 1, const QString& taxId = {}, bool member = false)
    {
        Zantovar e = data.plainEmployee(name);
        e.zan49 = job;
        e.zan138 = taxId.isEmpty() ? e.zan138 : taxId;
        e.zan123 = member;
        db.insert(e);
        return e;
    }
    // Reduces the result to the name, with nullopt when nobody can be proposed, so that one
    // comparison covers both outcomes.
    std::optional<QString> proposed(const Zantovar& current, const QString& employer)
    {
        const auto found = proposedRepresentative(db, Dictionaries(db), StatusFilter{}, 2025, current, employer);
        return found ? std::optional(found->name) : std::nullopt;
    }

    test::TestCompany data;
    // Refers to the database inside data, so it has to be declared after it: members are
    // initialised in the order of declaration.
    Database& db = data.db();
};

TEST_F(EmployeeDocuments, DeclarationPagesFollowTheYearAndTheTwoOptions)
{
    struct Case {
        Document document;
        int ev;
        bool guide, twoCopies, language;
        int pages;
    };
    // The same document changes length with the year and the options, so neither can be left out
    // of the key. With language set, Bejelent comes to 2 pages whether or not two copies are
    // wanted, against 3 without it.
    const Case cases[] = {
        {Document::Nyilat, 2024, true, true, false, 10},   {Document::Nyilat, 2023, true, false, false, 7},
        {Document::Nyilat, 2016, true, true, false, 6},    {Document::Nyilat, 2015, true, false, false, 4},
        {Document::Nyilat, 2013, true, true, false, 4},    {Document::Gy4nyil, 2021, true, true, false, 5},
        {Document::Gy4nyil, 2023, true, false, false, 5},  {Document::Anya30ny, 2025, true, false, false, 7},
        {Document::Am25nyil, 2025, true, true, false, 5},  {Document::Ktgnyil, 2021, false, false, false, 1},
        {Document::Ktgnyil, 2022, true, true, false, 5},   {Document::Potnyil, 2021, true, false, false, 3},
        {Document::Szjael, 2025, false, true, false, 2},   {Document::Szjael, 2023, true, true, false, 5},
        {Document::Ekhonyil, 2025, true, false, false, 2}, {Document::Bejelent, 2025, true, true, false, 3},
        {Document::Bejelent, 2025, true, true, true, 2},   {Document::Bejelent, 2025, true, false, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(declarationPages(c.document, c.ev, c.guide, c.twoCopies, c.language), c.pages)
            << declarationLayout(c.document, c.ev).toStdString() << " guide " << c.guide << " copies " << c.twoCopies;
}

TEST_F(EmployeeDocuments, TheRunsComeInTheirOrderWithTheirSwitches)
{
    QTemporaryDir folder;
    // Empty files are enough, because only the names in the folder matter here. The nyilat,
    // enyilat and bejelent files carry the year 2025, which the checks on declarations below rely
    // on.
    for (const char* name : {"mugdpr", "tajekoz", "tajekoz2", "nyilat2025", "enyilat2025", "ktgnyilat2025",
                             "bejelent2025", "bejelent2025_német", "zanekhojov2", "jelhavia"})
        QFile(folder.path() + "/" + name + ".rpt").open(QIODevice::WriteOnly);
    const LayoutFolder layouts(folder.path());

    DocumentChoice choice;
    // Chosen in roughly the reverse of the expected order, so the result shows that the runs have
    // an order of their own.
    for (Document d : {Document::Jeliv, Document::Ekhojov, Document::Szjael, Document::Nyilat, Document::Bejelent,
                       Document::Emma, Document::Gdpr, Document::Migazol, Document::Szerz, Document::Karton})
        choice[d] = true;
    choice.nJeliv = 5;
    choice.lKetlapos = true;
    choice.msznyelv = "német";
    choice.bejnyelv = "német";
    // Two copies are made in different ways: Gdpr and Emma appear as two runs each, while
    // Bejelent, Nyilat and Szjael are one run with the switch on and 2 as the last value. Only
    // Szerz and Bejelent take the German layout. Ekhojov uses the layout ending in 2, which is in
    // the folder.
    const std::vector<DocumentRun> expected{
        {Document::Karton, "zantovar", false, 0},     {Document::Szerz, "muszerz_német", false, 0},
        {Document::Migazol, "migazol", false, 0},     {Document::Gdpr, "mugdpr", false, 0},
        {Document::Gdpr, "mugdpr", false, 0},         {Document::Emma, "tajekoz2", false, 0},
        {Document::Emma, "tajekoz2", false, 0},       {Document::Bejelent, "bejelent2025_német", true, 2},
        {Document::Nyilat, "nyilat2025", true, 2},    {Document::Szjael, "enyilat2025", true, 2},
        {Document::Ekhojov, "zanekhojov2", false, 0}, {Document::Jeliv, "jelhavia", false, 0},
    };
    EXPECT_EQ(documentRuns(choice, layouts, 2025), expected);

    // One copy: the contract asks for its summary; the notice without its twin runs once.
    choice = {};
    choice[Document::Szerz] = choice[Document::Emma] = true;
    // The LayoutFolder was made before this removal, so the folder must be looked at again when
    // the runs are worked out.
    QFile::remove(folder.path() + "/tajekoz2.rpt");
    const std::vector<DocumentRun> single{{Document::Szerz, "muszerz", true, 0}, {Document::Emma, "tajekoz", false, 0}};
    EXPECT_EQ(documentRuns(choice, layouts, 2025), single);

    // The empty string stands for the Hungarian layout without a suffix. The list is empty when
    // there is nothing to choose from.
    EXPECT_EQ(layoutLanguages(layouts, "bejelent2025", "német"), QStringList({"", "német"}));
    EXPECT_TRUE(layoutLanguages(layouts, "bejelent2025", "").isEmpty()) << "the employer lists in Hungarian only";
    EXPECT_TRUE(layoutLanguages(layouts, "nyilat2025", "német").isEmpty()) << "no variant";
    EXPECT_TRUE(declarationsOffered(layouts, 2025));
    EXPECT_FALSE(declarationsOffered(layouts, 2024));
}

// The allowances of the young last to the end of the birthday month, so one who turns 25 (30) in January of the tax
// year is still young in that month.
TEST_F(EmployeeDocuments, TheYoungPersonsDeclarationsGoByTheYearOfBirth)
{
    install::MadeUpPeople people;
    struct Case {
        install::Sex sex;
        Date born;
        bool under25, under30;
    };
    // For 2025 the limits are the birth years 2000 and 1995. Someone born on 31 December 1999
    // turned 25 in 2024 and is out, while 1 January 2000 is still in. The second declaration also
    // asks for a woman, so the man born in 2000 gets the first one alone.
    const Case cases[] = {
        {install::Sex::Woman, {2000, 2, 1}, true, true},    {install::Sex::Woman, {2000, 1, 1}, true, true},
        {install::Sex::Woman, {1999, 12, 31}, false, true}, {install::Sex::Woman, {1995, 1, 31}, false, true},
        {install::Sex::Woman, {1994, 12, 1}, false, false}, {install::Sex::Man, {2000, 1, 31}, true, false},
    };
    for (const Case& c : cases) {
        // Sex and birth date reach the checks through the identifier alone, so the made-up person
        // has to encode both.
        const QString id = people.person(c.sex, c.born).id;
        EXPECT_EQ(mayDeclareUnder25(id, 2025), c.under25) << id.toStdString();
        EXPECT_EQ(mayDeclareMotherUnder30(id, 2025), c.under30) << id.toStdString();
    }
    EXPECT_FALSE(mayDeclareUnder25("", 2025)) << "no birth date, no declaration";
}

TEST_F(EmployeeDocuments, AllowancesPrintEveryDigit)
{
    Ledger ledger(db);
    const Zantovar e = add("Pótlék Piroska");
    ledger.addTitle(501, "műszakpótlék", 1);
    ledger.addTitle(502, "vezetői pótlék", 1);
    ledger.addTitle(503, "nyelvpótlék", 1);
    // An allowance is either an amount or a percentage; the tests leave the other at zero, and a
    // row with both at zero is passed over.
    const auto allowance = [&](int title, const Number& amount, const Number& percent) {
        ledger.add<Zanpot>([&](Zanpot& p) {
            p.zan11 = e.zan11;
            p.pot11 = title;
            p.pot12 = amount;
            p.pot14 = percent;
        });
    };
    allowance(501, 25'000, 0);
    allowance(502, 0, 10);
    allowance(503, 0, 0); // skipped
    allowance(503, 1'250'000, 0);
    Rulebook rules(data.company());
    const auto [first, further] = allowanceTexts(rules, e.zan11);
    // The first two allowances go into one text and the rest into the other. The seven-digit
    // amount stands directly against its title, where the five-digit one has a space, and keeps
    // all its digits.
    EXPECT_EQ(first, "műszakpótlék 25000Ft  vezetői pótlék 10,00%  ");
    EXPECT_EQ(further, "nyelvpótlék1250000Ft  ");
}

TEST_F(EmployeeDocuments, TheWorkingTimeStartsFromTheDailyHours)
{
    struct Case {
        Number hours;
        QString end;
        Number weekly;
    };
    // The day starts at 0800 and its end goes up to a full hour: 7.5 hours would end at 1530 and
    // gives 1600, 6.5 hours gives 1500. The weekly hours are five times the exact daily ones, so
    // 7.5 makes 37.5.
    for (const Case& c : {Case{8, "1600", 40}, Case{Number::scaled(75, 1), "1600", Number::scaled(375, 1)},
                          Case{Number::scaled(65, 1), "1500", Number::scaled(325, 1)}}) {
        Zantovar e = data.plainEmployee("Óra Olga");
        e.zan53 = c.hours;
        const ContractTerms terms = startingTerms(db, e, data.company().employer());
        EXPECT_EQ(terms.kezd, "0800");
        EXPECT_EQ(terms.vege, c.end);
        EXPECT_EQ(terms.hetiora, c.weekly);
    }
    EXPECT_TRUE(isValidTime("2359"));
    // Four digits are required without a separator, with hours up to 23 and minutes up to 59.
    for (const char* wrong : {"2400", "0860", "08", "8:00", ""})
        EXPECT_FALSE(isValidTime(wrong)) << wrong;
}

TEST_F(EmployeeDocuments, TheRepresentativeIsProposedByJobThenByTheEmployersNameThenAmongTheMembers)
{
    // Four people with different tax identifiers, so none can be taken for another by it. The
    // managing director is stored last, further down, because from then on he wins every proposal.
    const Zantovar clerk = add("Kovács Kata", 4, "8000000001");
    const Zantovar member = add("Tag Tamás", 5, "8000000002", true);
    const Zantovar owner = add("Minta", 5, "8000000003");
    EXPECT_EQ(proposed(clerk, "MINTA Bt."), "Minta") << "the employer's name begins with it";
    // The owner's name fits the employer but he is the current person, so the search goes on to
    // the members and finds the one with zan123 set.
    EXPECT_EQ(proposed(owner, "Minta Bt."), "Tag Tamás") << "the current person is passed by";
    EXPECT_EQ(proposed(member, "Más Kft."), std::nullopt) << "nor is the member himself";
    const Zantovar boss = add("Vezető Viktor", 2, "8000000009");
    EXPECT_EQ(proposed(clerk, "Minta Bt."), "Vezető Viktor") << "a managing director comes first";
    EXPECT_EQ(proposed(boss, "Minta Bt."), "Vezető Viktor") << "even for himself";
    EXPECT_EQ(jobOfEmployee(db, Dictionaries(db), "Vezető Viktor"), "ügyvezető");
    EXPECT_EQ(jobOfEmployee(db, Dictionaries(db), "Vezető"), std::nullopt) << "the whole name is looked up";
}

TEST_F(EmployeeDocuments, TheDialogStoresOnlyItsOwnColumnAndKeepsAnotherUsersChange)
{
    // Plays the dialog's copy, which from the next save on still has the old name. Writing the
    // whole row from it would undo the other user's change.
    Zantovar known = add("Határ Hédi");
    Zantovar other = *db.from<Zantovar>().whereRecno(known.recno).first();
    other.zan12 = "Határ Hédi Hanna"; // another user's change of another column
    db.save(other);

    EXPECT_FALSE(storeTermEnd(db, known, {2025, 12, 31}));
    EXPECT_FALSE(storeWorkplaceKind(db, known, false));
    Zantovar stored = *db.from<Zantovar>().whereRecno(known.recno).first();
    EXPECT_EQ(stored.zan75, Date(2025, 12, 31));
    EXPECT_FALSE(stored.zan74);
    EXPECT_EQ(stored.zan12, "Határ Hédi Hanna");

    stored.zan75 = {2026, 6, 30}; // another user sets the same column
    db.save(stored);
    // The stored date is no longer the one the dialog knows, so nothing is written and known takes
    // over the stored value. A later attempt then starts from what is really there.
    const Verdict refused = storeTermEnd(db, known, {2025, 11, 30});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.contains("Más felhasználó")) << refused->text.toStdString();
    EXPECT_EQ(db.from<Zantovar>().whereRecno(known.recno).first()->zan75, Date(2026, 6, 30));
    EXPECT_EQ(known.zan75, Date(2026, 6, 30)) << "the dialog goes on from the stored value";
}

TEST_F(EmployeeDocuments, TheEkhoCertificateWaitsForEveryPayslip)
{
    Ledger ledger(db);
    const Zantovar e = add("Ekhós Endre");
    ledger.addTitle(96, "EKHO-s díj", 10);
    Rulebook rules(data.company());
    EXPECT_EQ(ekhoCertificate(rules, e).refusal, "Nincsenek listázható ekho-s kifizetési adatok");
    // February's payment has ber17 set and March's does not, so the refusal names month 03. One
    // open month is enough to hold back the whole certificate.
    ledger.addPayment(e.zan11, 2, 96, 100'000, [](Zanber& b) { b.ber17 = true; });
    Zanber open = ledger.addPayment(e.zan11, 3, 96, 100'000);
    rules.refresh();
    EXPECT_EQ(ekhoCertificate(rules, e).refusal, "Még nincs 03. hóra rögzített ekho-s kifizetési bérjegyzéke listázva");
    open.ber17 = true;
    // There is no refresh after this save, so the certificate must read the payment's present
    // state. Both payments then appear as rows.
    db.save(open);
    const master::IncomeList list = ekhoCertificate(rules, e);
    EXPECT_TRUE(list.refusal.isEmpty());
    EXPECT_EQ(list.rows.rows.size(), 2u);
}

} // namespace
} // namespace zan::employees
