/*
 * Checks the transfer order that atunyom prints as 24 lines of code page 1250 text. One test pins
 * down all 24 lines of a complete order, a table of cases varies one input at a time and looks at
 * the single line it shapes, and the last test expects an Error for an amount that does not fit.
 * The first two read the bytes through linesOf.
 */
#include "core/code_page.h"
#include "core/error.h"
#include "payroll/transfers/transfer_order.h"
#include "report/character_printer.h"

namespace zan {
namespace {

const OrderingParty minta{"OTP Bank Nyrt. Budapesti Régió",
                          "11773016-12345678",
                          "Minta Kft.",
                          "Budapest",
                          "12345678-2-42",
                          "12345678-1-11",
                          2024};

QStringList linesOf(const QByteArray& bytes)
{
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns a list. The closing line end leaves an empty last piece after the split, which
    // is dropped below so that 24 line ends count as 24 lines.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = decode(bytes, CodePage::Cp1250).split("\r\n");
    lines.removeLast();
    return lines;
}

TEST(TransferOrder, FundSummaryOrderOfMay)
{
    CharacterPrinter epson;
    epson.wide = "\x1BW1";
    epson.wideki = "\x1BW0";
    const TransferOrder order{"Alfa Nyugdíjpénztár",
                              23'750,
                              "12000000-00000001-00000000",
                              OrderRemark::TaxNumber,
                              "magánnyugdíjpénztári díj",
                              "05",
                              "05"};
    const QStringList lines = linesOf(atunyom(order, minta, Date(2024, 6, 3), epson));
    ASSERT_EQ(lines.size(), 24);
    // The bank's name is cut to 20 characters, and the code for wide print follows on the same
    // line.
    EXPECT_EQ(lines[0], QString(22, u' ') + "2024.06.03  OTP Bank Nyrt. Budap\x1BW1");
    EXPECT_EQ(lines[3], "Minta Kft. Budapest");
    EXPECT_EQ(lines[5], "11773016-12345678");
    EXPECT_EQ(lines[7], "Alfa Nyugdíjpénztár");
    // The amount is set to the right in nine places after 15 blanks.
    EXPECT_EQ(lines[9], QString(15, u' ') + "    23750");
    EXPECT_EQ(lines[11], "12000000-00000001-00000000"); // the stored dashes are not counted as digits
    EXPECT_EQ(lines[15], "X ASZ: 12345678-2-42");
    // The text after the month is cut to 20 characters, which drops " díj"; the period before it
    // does not count, as the case with a range of months shows.
    EXPECT_EQ(lines[17], "2024.05.magánnyugdíjpénztári");
    EXPECT_EQ(lines[18], "\x1BW0");
    for (const int empty : {1, 2, 4, 6, 8, 10, 12, 13, 14, 16, 19, 20, 21, 22, 23})
        EXPECT_EQ(lines[empty], "") << empty;
    // Looks at the raw bytes: in UTF-8 the letter would be C3 A1.
    EXPECT_TRUE(atunyom(order, minta, Date(2024, 6, 3), epson).contains("\xE1")); // á of code page 1250
}

TEST(TransferOrder, LinesThatTheCallerShapes)
{
    const CharacterPrinter laser;
    struct Case {
        const char* what;
        TransferOrder order;
        QString fnev, hely;
        int line;
        QString expected;
    };
    // For the name and seat, 20 and 6 characters with a blank between make 27 and are both
    // printed; 27 and 8 would make 36, so the seat is left out.
    const Case cases[] = {
        {"a range of months",
         {"NAV", 1, "1", OrderRemark::None, "Személyi jövedelemadó befizetés", "01", "03"},
         "Minta Kft.",
         "Budapest",
         17,
         "2024.01-03.Személyi jövedelemad"},
        {"name and seat of 28 give the name, cut",
         {"NAV", 1, "1", OrderRemark::None, "x", "01", "01"},
         "Huszonhét Betűs Cégnév Kft.",
         "Budapest",
         3,
         "Huszonhét Betűs Cégnév Kft."},
        {"name and seat of 26 give both",
         {"NAV", 1, "1", OrderRemark::None, "x", "01", "01"},
         "Húsz Betűs Cégnév Bt",
         "Vecsés",
         3,
         "Húsz Betűs Cégnév Bt Vecsés"},
        {"amount of seven digits",
         {"NAV", 1'234'567, "1", OrderRemark::None, "x", "01", "01"},
         "M",
         "B",
         9,
         QString(17, u' ') + "1234567"},
        {"16-digit account",
         {"NAV", 1, "1177301612345678", OrderRemark::None, "x", "01", "01"},
         "M",
         "B",
         11,
         "11773016-12345678         "}, // no dash before the empty third group
        {"registry number",
         {"NAV", 1, "1", OrderRemark::RegistryNumber, "x", "01", "01"},
         "M",
         "B",
         15,
         "X TB: 12345678-1-11"},
        {"the caller's remark",
         {"NAV", 1, "1", OrderRemark::Text, "x", "01", "01", "Végrehajtó, 12/2024"},
         "M",
         "B",
         15,
         "X Végrehajtó, 12/2024"},
        {"no remark", {"NAV", 1, "1", OrderRemark::None, "x", "01", "01"}, "M", "B", 15, ""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's name and seat out of the next.
        OrderingParty party = minta;
        party.fnev = c.fnev;
        party.hely = c.hely;
        const QStringList lines = linesOf(atunyom(c.order, party, Date(2024, 6, 3), laser));
        ASSERT_EQ(lines.size(), 24) << c.what;
        EXPECT_EQ(lines[c.line], c.expected) << c.what;
    }
}

TEST(TransferOrder, AmountWiderThanItsFieldIsRefusedNamingTheBeneficiary)
{
    const TransferOrder order{"Alfa Nyugdíjpénztár", 1'000'000'000, "1", OrderRemark::None, "x", "05", "05"};
    // One billion has ten digits, one more than the field holds. ADD_FAILURE is reached only if
    // nothing was thrown.
    try {
        atunyom(order, minta, Date(2024, 6, 3), CharacterPrinter{});
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith("Alfa Nyugdíjpénztár: ")) << error.message().toStdString();
    }
}

} // namespace
} // namespace zan
