/*
 * Checks the rules for identifiers: check digits, the dates and ages read from a personal
 * identifier, the choice of a free serial, and the renaming of a person throughout the books.
 * Validators that talk to the user get a scripted prompter, so a refusal is tested by its exact
 * message and an acceptance by the absence of one. Limits are tested in pairs, with the last value
 * on one side and the first on the other. The tests on keys and persons also leave deleted rows in
 * the books, because such rows still hold their identifiers.
 */
#include "core/identifiers.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/keys.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/record_count.h"
#include "payroll/rules/return_codes.h"
#include "payroll/rules/status.h"
#include "rows/adobev.h"
#include "rows/beralk.h"
#include "support/books.h"
#include "support/scripted_prompter.h"

namespace zan::test {
namespace {

TEST(PersonId, EachFaultHasItsMessage)
{
    // For 18001011238 the first ten digits times 1 to 10 add up to 85, which leaves 8 when divided
    // by 11, the last digit. For 30102034562 the weights run from 10 down to 1: the sum is 90 and
    // leaves 2. An identifier of 7 or 10 digits has no check digit yet and passes, but fewer than
    // 7 cannot give a birth date.
    const std::pair<QString, QString> cases[] = {
        {"18001011238", ""},
        {"30102034562", ""}, // Born after 1996: the weights are reversed.
        {"1800101", ""},
        {"1800101124 ", ""},
        {"180010", "A személyi azonosító (min. első 7 jegye) megadása kötelező !"},
        {"9800101123", "A személyi azonosító érvénytelen (első jegye hibás) !"},
        {"1810229", "A személyi azonosító érvénytelen (születési dátum hibás) !"},
        {"18001011237", "A személyi azonosító érvénytelen !"},
        {"1800101x", "A személyi azonosító érvénytelen !"},
    };
    for (const auto& [id, message] : cases) {
        ScriptedPrompter user;
        EXPECT_EQ(zanszem_(id, user), message.isEmpty()) << id.toStdString();
        EXPECT_EQ(user.lastText(), message);
    }
}

TEST(PersonId, BirthDateAndAges)
{
    // The first digit does not settle the century alone: after a 1, the year 01 is 2001, while 51
    // below is 1951.
    EXPECT_EQ(szuldate("1010101"), Date(2001, 1, 1));
    EXPECT_EQ(szuldate("2991231"), Date(1999, 12, 31));
    EXPECT_EQ(szuldate("4240229"), Date(2024, 2, 29));

    // The age rises by half years, counted as 183 days: 62 for 1951, 62 and 183 days for 1952 (1
    // January 2014 + 183 = 3 July), 63 for 1953 and so on up to 65 for 1960. A birthday on 29
    // February falls on the 28th in a common year.
    const std::pair<QString, Date> retirementDays[] = {{"1511231", {2013, 12, 31}}, {"1520101", {2014, 7, 3}},
                                                       {"1530315", {2016, 3, 15}},  {"1540315", {2017, 9, 14}},
                                                       {"2560315", {2020, 9, 14}},  {"2600229", {2025, 2, 28}}};
    for (const auto& [id, day] : retirementDays) {
        EXPECT_FALSE(nyugjog_2009(id, day - 1)) << day;
        EXPECT_TRUE(nyugjog_2009(id, day)) << day;
    }
    // Without an identifier the two functions give opposite answers, so one cannot simply replace
    // the other.
    EXPECT_TRUE(nyugjog_2009("", {2020, 1, 1}));
    EXPECT_FALSE(nyugjog("", {2020, 1, 1}));

    // The limit is the 14th birthday, and that day itself is already past it.
    EXPECT_TRUE(kiskoru("3110510", {2025, 5, 9}));
    EXPECT_FALSE(kiskoru("3110510", {2025, 5, 10}));
    // Born on 30 June 1997, this person turns 25 on the last day of June 2022. isYoungerThan
    // already excludes that month, whereas isUnderAllowanceAge still includes it.
    EXPECT_TRUE(isYoungerThan("1970630", 25, {2022, 5}));
    EXPECT_FALSE(isYoungerThan("1970630", 25, {2022, 6}));
    EXPECT_TRUE(isUnderAllowanceAge("1970630", 25, {2022, 6}));
    EXPECT_FALSE(isUnderAllowanceAge("1970630", 25, {2022, 7}));
    EXPECT_FALSE(isUnderAllowanceAge("", 25, {2022, 1}));
}

TEST(CheckDigits, TaxIdIsNeverExcusedAsAShortPersonId)
{
    // The first nine digits times 1 to 9 add up to 248, which leaves 6 when divided by 11. With
    // the last digit missing the number is refused, although the check of personal identifiers
    // lets a shortened one pass.
    EXPECT_TRUE(checksum("8123456786", true));
    EXPECT_FALSE(checksum("8123456787", true));
    EXPECT_FALSE(checksum("812345678", true));
    EXPECT_TRUE(checksum("18001011238", true));
    // Here the weights are 3 and 7 in turn: the first eight digits give 188, whose last digit is
    // the ninth.
    EXPECT_TRUE(checksum("123456788", false));
    EXPECT_FALSE(checksum("123456789", false));
    EXPECT_FALSE(checksum("", false));
}

TEST(CheckDigits, BankAccounts)
{
    // With the weights 9, 7, 3, 1 a block must add up to a multiple of ten: 12345676 gives 150. In
    // the long account 00000001 gives 1 and 00000009 gives 9, so the two pass only when added
    // together as one block.
    const std::pair<QString, QString> cases[] = {
        {"12345676-12345676", ""},
        {" 123456760000000100000009 ", ""}, // The last sixteen digits are one block.
        {"12345676-1234567", "A bankszámla szám érvénytelen (hibás hossz) !"},
        {"12345675-12345676", "A bankszámla szám érvénytelen (hiba az 1-8. jegyben) !"},
        {"12345676-12345675", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"12345676-O0000000", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"12345676-00000001-00000008", "A bankszámla szám érvénytelen (hiba a 9-24. jegyben) !"},
    };
    for (const auto& [account, message] : cases) {
        ScriptedPrompter user;
        EXPECT_EQ(bankell(account, user), message.isEmpty()) << account.toStdString();
        EXPECT_EQ(user.lastText(), message);
    }
    ScriptedPrompter user;
    // An account of blanks and dashes counts as not filled in: it is refused, but without a
    // message.
    EXPECT_FALSE(bankell(" -  - ", user));
    EXPECT_TRUE(user.texts.isEmpty());
}

TEST(CheckDigits, AccountsAsBankFilesTakeThem)
{
    // Blanks and dashes are dropped wherever they stand, but a letter voids the account: without
    // its x, 12345676-1234567x6 would pass.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"12345676-12345676", "1234567612345676"},
        {" 12345676 - 00000001 - 00000009 ", "123456760000000100000009"},
        {"1234 5676 1234 5676", "1234567612345676"},
        {"12345676-1234567", std::nullopt},
        {"12345676-12345675", std::nullopt},
        {"12345676-1234567x6", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [account, digits] : cases)
        EXPECT_EQ(accountDigits(account), digits) << account.toStdString();
}

TEST(Status, MemberStates)
{
    for (const char* code : {"HU", "HUN", "SK", "MT", "NO", "SV"})
        EXPECT_TRUE(EU_tag(2025, code)) << code;
    for (const char* code : {"", "H", "ER", "GB", "RS"})
        EXPECT_FALSE(EU_tag(2021, code)) << code;
    // The year decides for GB: 2020 is the last year in which it counts, and 2021 is refused
    // above.
    EXPECT_TRUE(EU_tag(2020, "GB"));
    EXPECT_TRUE(EU_tag(2025, "UA", true));
}

TEST(Status, StudentsMembersAndOwners)
{
    Books books;
    books.addItem("ZAN46", 2, "diák", [](auto& item) { item.kod42 = "1119"; });
    books.addItem("ZAN46", 3, "munkaviszony", [](auto& item) { item.kod42 = "1520"; });
    Zantovar person = books.addEmployee(someone, [](auto& e) { e.zan46 = 2; });
    books.addEmployee("2800101", [](auto& e) { e.zan46 = 3; });
    EXPECT_TRUE(diaktag(books.rules(), someone));
    EXPECT_FALSE(diaktag(books.rules(), "2800101"));
    EXPECT_FALSE(diaktag(books.rules(), "2900101"));

    Zanparm par;
    par.par_minber = 174'000;
    EXPECT_FALSE(zanstag(books.rules(), par, someone));
    books.addPayslip(someone, 1, [](auto& p) { p.blt16 = 59'999; });
    EXPECT_FALSE(zanstag(books.rules(), par, someone));
    // 59,999 was not enough; the second payslip brings the sum to exactly 120,000, or 60,000 a
    // month on average.
    books.addPayslip(someone, 2, [](auto& p) { p.blt16 = 60'001; });
    EXPECT_TRUE(zanstag(books.rules(), par, someone));

    Alkalmazo employer;
    employer.fnev = "TESZT ELEK egyéni vállalkozó";
    employer.ado = "12345676-3-41";
    EXPECT_EQ(bejel_jogcim(employer, &person), 4);
    // The single digit in the middle of the tax number turns the 4 into a 3.
    employer.ado = "12345676-2-41";
    EXPECT_EQ(bejel_jogcim(employer, &person), 3);
    person.zan12.clear();
    EXPECT_EQ(bejel_jogcim(employer, &person), 1);
}

TEST(Keys, FirstFreeSerial)
{
    Books books;
    EXPECT_EQ(nextWorkNumber(books.db, someone, 3, "2501"), "2501    01");
    for (const char* number : {"2501    01", "2501    03"})
        books.addPayment(someone, 3, 2, 1, [&](auto& item) { item.ber13 = number; });
    // The serial given is replaced and the first gap is filled: 01 and 03 are taken, so 02 comes
    // next. Another month starts its own series.
    EXPECT_EQ(nextWorkNumber(books.db, someone, 3, "2501    01"), "2501    02");
    EXPECT_EQ(nextWorkNumber(books.db, someone, 4, "2501    01"), "2501    01");

    for (const int number : {1, 2, 4})
        books.addItem("ZAN48", number, "egység");
    EXPECT_EQ(nextItemNumber(books.db, "ZAN48"), 3);
}

TEST(Keys, ADerivedIdentifierIsNeverOneThatIsHeld)
{
    Books books;
    EXPECT_EQ(derivedPersonId(books.db, "18001011238", SerialSource::AllEmployees), "18001011");

    // As texts, 9 is greater than 10.
    books.addEmployee("18001019");
    // The serials after the seven digits are 9 for a live employee, 10 for a deleted one and 11
    // for a contractor. The search starts after the live 9 but must step over the other two, hence
    // 12.
    Zantovar deleted = books.addEmployee("180010110");
    books.db.remove(deleted);
    books.addContractor("180010111");
    EXPECT_EQ(derivedPersonId(books.db, someone, SerialSource::LiveEmployees), "180010112");

    books.addContractor("18001011238");
    // Of a full identifier the check digit is left out of the serial: 1238 counts as 123, so 124
    // follows.
    EXPECT_EQ(derivedPersonId(books.db, someone, SerialSource::AllContractors), "1800101124");
    // After 999 no serial of three digits is left, which is reported as no value.
    books.addEmployee("1800101999");
    EXPECT_EQ(derivedPersonId(books.db, someone, SerialSource::AllEmployees), std::nullopt);
}

TEST(Persons, EveryRowFollowsAnEditedIdentifierOrNoneDoes)
{
    Books books;
    Database& db = books.db;
    books.addEmployee(someone);
    Zanber deleted = books.addPayment(someone, 1, 2, 100);
    db.remove(deleted);
    books.addPayslip(someone, 1);
    books.add<Beralk>([](auto& row) { row.all11 = someone; });
    books.add<Adobev>([](auto& row) { row.zan11 = someone; });
    books.addPayment("2800101", 1, 2, 100);
    // Deleted rows are counted too, since they have to follow the person as well.
    const auto rowsOf = [&](const QString& id) {
        qint64 count = 0;
        for (const ColumnRef key : personKeyColumns())
            count += db.from(key.rowType()).where(key, Is::Equal, id).withDeleted().count();
        return count;
    };

    // 2800101 already has a payment, and following would mix the rows of two persons.
    EXPECT_THROW(followPersonId(db, PersonKind::Employee, someone, "2800101"), Error);
    // The person is an employee, so a change among the contractors moves none of the rows. The
    // count after it also shows that the refused call left nothing half done.
    followPersonId(db, PersonKind::Contractor, someone, "1800102");
    EXPECT_EQ(rowsOf(someone), 4);

    followPersonId(db, PersonKind::Employee, someone, "1800102");
    EXPECT_EQ(rowsOf(someone), 0);
    EXPECT_EQ(rowsOf("1800102"), 4);
    EXPECT_EQ(rekordszam(db, "ZANBER"), 2);
    EXPECT_EQ(rekordszam(db, "nincs"), 0);
}

} // namespace
} // namespace zan::test
