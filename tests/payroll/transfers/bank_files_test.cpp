/*
 * Checks the transfer files made for banks: fixed-width text, a dBase table and an Excel workbook,
 * built from lists of BankItem with minta as the orderer. The layout functions build their content
 * in memory; the tests compare the decoded bytes, or write them to a temporary folder and let a
 * Python script read them back, so that writer and reader share no code. Widths count characters,
 * which equal bytes in the single-byte code pages 1250 and 852, and each file must be decoded with
 * its own page. Texts too long for a field are cut, whereas sberbankFile refuses a number that
 * does not fit.
 */
#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/transfers/bank_files.h"
#include "support/outside_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zan {
namespace {

// Given by position: name, town, tax number, account. The files print derived forms: the account
// without its dashes, and in the head of sberbankFile the first eight digits of the tax number as
// A12345678.
const Orderer minta{"Minta Kft.", "Budapest", "12345678-2-42", "14100000-10000001-00000000"};

// One account has dashes and the other none, and both must come out as the same kind of 24 digits.
// Each caller gets a list of its own and may change it.
std::vector<BankItem> twoEmployees()
{
    // 75 characters, more than the 70 of the field it goes to in the dBase table, where it reads
    // back cut after "rendsz".
    const QString remark = "2025.03. havi átutalás bankszámlára csoportos átutalás ZANTOVAR rendszerből";
    return {
        {.beneficiary = "Kovács Anna",
         .account = "11773016-11111111-00000000",
         .amount = 193'382,
         .valueDate = Date(2025, 3, 31),
         .remark1 = "8123456789",
         .remark2 = "Kovács Anna",
         .remark3 = "1111 Budapest, Fő utca 1.",
         .remark = remark},
        {.beneficiary = "Nagy Béla",
         .account = "107000002222222233333333",
         .amount = 45'000,
         .valueDate = Date(2025, 3, 31),
         .remark1 = "8234567890",
         .remark2 = "Nagy Béla",
         .remark = remark},
    };
}

/// The fields of each line cut at the given widths by an outside reader of the code page.
QStringList cutByPython(const QString& path, const QString& codec, const QString& widths)
{
    // The script decodes before it cuts, so a width counts characters. Dropping the last part of
    // the split means that a last line without \r\n would be missing from the result. The full
    // length of the line is printed first, so characters beyond the given widths still show in
    // that number. The doubled backslashes leave the escapes for Python to read.
    const QString script = "import sys\n"
                           "widths = [int(w) for w in sys.argv[3].split(',')]\n"
                           "data = open(sys.argv[1], 'rb').read().decode(sys.argv[2])\n"
                           "for line in data.split('\\r\\n')[:-1]:\n"
                           "    fields, at = [], 0\n"
                           "    for w in widths:\n"
                           "        fields.append(line[at:at + w]); at += w\n"
                           "    print(len(line), *fields, sep='|')\n";
    // The arguments arrive as sys.argv[1] to [3], so their order is fixed by the script.
    return test::runPython(script, {path, codec, widths}).split('\n', Qt::SkipEmptyParts);
}

TEST(BankFiles, SberbankGroupTransferReadBackAtItsPositions)
{
    QTemporaryDir folder;
    // Numbers 1 and 3 of the day are taken. The next one follows the highest, 3 + 1 = 4, and does
    // not fill the gap at 2.
    writeFile(folder.filePath("202503310001.121"), "");
    writeFile(folder.filePath("202503310003.121"), "");
    const NumberedFile next = nextFileOfDay(sberbankOfDay(folder.path(), Date(2025, 3, 31)));
    EXPECT_EQ(QFileInfo(next.path).fileName(), "202503310004.121"); // the second is gone; nothing is replaced

    // The name of one of the empty files above, so write() must put its content into a file that
    // already exists.
    const QString path = folder.filePath("202503310001.121");
    const SberbankHead head{minta, "202503310001", Date(2025, 3, 31),
                            "2025.03. havi csoportos átutalás ZANTOVAR rendszerből"};
    sberbankFile(head, twoEmployees()).write(path);
    const QByteArray bytes = readFile(path);
    // A head of 174, two items of 249 and a trailer of 24 characters, each with \r\n: 176 + 502 +
    // 26 = 704 bytes.
    EXPECT_EQ(bytes.size(), 174 + 2 + 2 * (249 + 2) + 24 + 2);
    // 0x1A is the end-of-file mark of old DOS text files.
    EXPECT_FALSE(bytes.endsWith('\x1A'));
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // c of "cs" would become part of the number.
    EXPECT_TRUE(bytes.contains("Kov\xA0"
                               "cs")); // á is A0 in code page 852

    // These widths add up to the 174 of the head and do not suit the other lines, so mid(0, 1)
    // keeps the first line alone.
    const QStringList headFields = cutByPython(path, "cp852", "2,6,1,13,12,24,8,3,35,70").mid(0, 1);
    ASSERT_EQ(headFields.size(), 1);
    EXPECT_EQ(headFields[0], "174|01|ATUTAL|0|A12345678    |202503310001|141000001000000100000000|20250331|MUN|"
                             "Minta Kft.                         |"
                                 + QString("2025.03. havi csoportos átutalás ZANTOVAR rendszerből").leftJustified(70));
    // The widths of an item, 249 together. Head and trailer are cut by them as well, so the fields
    // of items[0] and items[3] mean nothing; the two lines only count towards the 4.
    const QStringList items = cutByPython(path, "cp852", "2,6,8,10,24,24,35,35,35,70");
    ASSERT_EQ(items.size(), 4);
    const QStringList kovacs = items[1].split('|');
    // Index 0 is the line length that the script puts first. After it come the line type, the
    // running number, the value date, the amount with leading zeros to ten digits, and the
    // account.
    EXPECT_EQ(kovacs.mid(0, 6),
              QStringList({"249", "02", "000001", "20250331", "0000193382", "117730161111111100000000"}));
    EXPECT_EQ(kovacs[6], QString("8123456789").leftJustified(24));
    EXPECT_EQ(kovacs[8], QString("1111 Budapest, Fő utca 1.").leftJustified(35));
    EXPECT_EQ(kovacs[9], QString("Kovács Anna").leftJustified(35));
    EXPECT_EQ(items[2].split('|').mid(0, 6),
              QStringList({"249", "02", "000002", "20250331", "0000045000", "107000002222222233333333"}));
    // The trailer: type 03, the number of items in six digits, and the sum in sixteen, 193'382 +
    // 45'000 = 238'382.
    EXPECT_TRUE(bytes.endsWith("03000002"
                               "0000000000238382\r\n"));
}

TEST(BankFiles, RefuseWhatDoesNotFitAndNameWhose)
{
    const SberbankHead head{minta, "202503310001", Date(2025, 3, 31), "x"};
    struct Case {
        const char* what;
        BankItem item;
        // The part of the message that must tell which field or fault stopped the item.
        const char* named;
    };
    // The long numbers are one digit over their fields of 10 and 24. Cutting them like a text
    // would pay another sum or another account, so they must raise an error.
    const Case cases[] = {
        {"amount of 11 digits", {.beneficiary = "Kiss Ödön", .account = "1", .amount = 12'345'678'901}, "cosszeg"},
        {"negative amount", {.beneficiary = "Kiss Ödön", .account = "1", .amount = -5}, "Negatív"},
        {"account of 25 digits", {.beneficiary = "Kiss Ödön", .account = QString(25, u'1'), .amount = 5}, "pfjsz"},
    };
    for (const Case& c : cases) {
        try {
            // The error must come while the file is built, before anything is written. If none
            // comes, the next line fails the case, which would otherwise pass unnoticed.
            sberbankFile(head, {c.item});
            ADD_FAILURE() << c.what;
        } catch (const Error& error) {
            // The beneficiary's name opens the message, so that in a list of many items the wrong
            // one can be found.
            EXPECT_TRUE(error.message().startsWith("Kiss Ödön: ")) << c.what << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(c.named)) << c.what << error.message().toStdString();
        }
    }
}

TEST(BankFiles, LayoutOfTheBankName)
{
    // A bank without a layout of its own gives None and no error, as the last pair shows.
    const std::pair<const char*, BankLayout> posting[] = {
        {"Budapest Bank", BankLayout::Budapest},
        {"OTP Bank Nyrt.", BankLayout::Otp},
        {"Magyar Államkincstár", BankLayout::Treasury},
        {"CIB Bank", BankLayout::Cib},
        {"RAIFFEISEN", BankLayout::Raiffeisen},
        {"Sberbank Magyarország Zrt.", BankLayout::Sberbank},
        {"K&H", BankLayout::None},
    };
    for (const auto& [name, layout] : posting)
        EXPECT_EQ(postingBankLayout(name), layout) << name;
    EXPECT_EQ(transferBankLayout("Sberbank Magyarország Zrt."), BankLayout::Sberbank);
    EXPECT_EQ(transferBankLayout("Raiffeisen Bank"), BankLayout::Raiffeisen);
    // postingBankLayout knows this same spelling, so the two functions cannot stand in for each
    // other.
    EXPECT_EQ(transferBankLayout("RAIFFEISEN"), BankLayout::None);
    EXPECT_EQ(transferBankLayout("OTP"), BankLayout::None);
}

TEST(BankFiles, RaiffeisenTableOpensInAnOutsideReader)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("202503310001.dbf");
    std::vector<BankItem> items = twoEmployees();
    // Goes to the column KULSREF, which stays empty for the second item. Together with the changed
    // remark below it makes the two records differ in more than the beneficiary.
    items[0].reference = "8123456789";
    items[0].remark = "Letiltás Kovács Anna";
    writeFile(path, raiffeisenTableBytes(path, items, minta));
    // 0x03 is the first byte of a dBase III table without a memo file.
    EXPECT_EQ(readFile(path).at(0), '\x03');
    // The encoding applies to the field names too: MEGJEGYZÉS takes ten bytes in 1250, the most
    // that a dBase field name can have, and would take eleven in UTF-8.
    const QString read = test::runPython("import sys, dbfread\n"
                                         "t = dbfread.DBF(sys.argv[1], encoding='cp1250')\n"
                                         "print(*[f'{f.name}:{f.type}{f.length}' for f in t.fields])\n"
                                         "for r in t: print(*r.values(), sep='|')\n",
                                         {path});
    // The first line is the structure, then one line per record, where two bars side by side are
    // an empty field. SZAMLA, FILLER, REFERENCIA, REFSZAM and MEGJEGYZÉS are empty in both
    // records.
    EXPECT_EQ(read, "OSSZEG:N15 ERTEKNAP:D8 SZAMLA:C13 KEZDPFJSZ:C24 PFJSZ:C24 KEDVNEV:C32 ORSZAGKOD:C2 JOGCIM:C3 "
                    "FILLER:C15 INDOK:C70 REFERENCIA:C6 KULSREF:C10 REFSZAM:C6 MEGJEGYZÉS:C20\n"
                    "193382.0|2025-03-31||141000001000000100000000|117730161111111100000000|Kovács Anna|HU|MUN||"
                    "Letiltás Kovács Anna||8123456789||\n"
                    "45000.0|2025-03-31||141000001000000100000000|107000002222222233333333|Nagy Béla|HU|MUN||"
                    "2025.03. havi átutalás bankszámlára csoportos átutalás ZANTOVAR rendsz||||\n");
}

TEST(BankFiles, PostingLayoutsAtTheirWidths)
{
    QTemporaryDir folder;
    // The second item has no remarks and an account of 16 digits, so the line lengths are also
    // checked where fields stay blank.
    const std::vector<BankItem> items = {
        {.beneficiary = "NAV Adó",
         .account = "10032000-06055912-00000000",
         .amount = 1000,
         .valueDate = Date(2024, 7, 12),
         .identifier = "2406NAV1",
         .remark1 = "12345678-2-42 adószám",
         .remark2 = "2024.06. havi",
         .remark3 = "SZJA",
         .note = "T: 3800"},
        {.beneficiary = "Alap",
         .account = "1003200006055912",
         .amount = 12'345,
         .valueDate = Date(2024, 7, 12),
         .identifier = "2406ALAP"},
    };
    struct Case {
        const char* what;
        FixedWidthFile file;
        const char* codec;
        // One expected length per line, so the number of entries is also the number of lines. The
        // treasury file has three: a head of 188 and two items of 186.
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"Budapest", budapestFile(items, minta, BankFileUse::SummaryRows), "cp1250", {291, 291}},
        {"Budapest, deductions", budapestFile(items, minta, BankFileUse::Deductions), "cp1250", {291, 291}},
        {"Raiffeisen", raiffeisenTextFile(items, minta, BankFileUse::SummaryRows), "cp852", {248, 248}},
        {"treasury",
         treasuryFile(items, minta, Date(2024, 3, 5), 1, "2024.06. havi bér utáni kötelezettségek"),
         "cp852",
         {188, 186, 186}},
        {"OTP", otpFile(items), "cp1250", {210, 210}},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(c.what);
        c.file.write(path);
        // A width beyond the end of a line is no error for a Python slice, which then gives the
        // whole line. What counts here is the length printed before it.
        const QStringList lines = cutByPython(path, c.codec, "1000");
        ASSERT_EQ(lines.size(), c.widths.size()) << c.what;
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(lines[i].section('|', 0, 0).toInt(), c.widths[i]) << c.what << " line " << i;
    }
    // Positions count from 1 and include both ends, so 66 to 79 becomes mid(65, 14); the line
    // counts from 0. It decodes as 1250, so the files in 852 are decoded separately below.
    const auto at = [](const FixedWidthFile& file, int line, int from, int to) {
        const QStringList lines = decode(file.bytes(), CodePage::Cp1250).split("\r\n");
        return lines[line].mid(from - 1, to - from + 1);
    };
    const FixedWidthFile otp = otpFile(items);
    // Fourteen digits in hundredths, without a decimal point: 12'345 × 100 = 1'234'500.
    EXPECT_EQ(at(otp, 1, 66, 79), "00000001234500");
    const FixedWidthFile budapest = budapestFile(items, minta, BankFileUse::SummaryRows);
    // Fifteen characters, right-aligned with two decimals, then three for the currency.
    EXPECT_EQ(at(budapest, 0, 148, 165), "        1000.00HUF");
    EXPECT_EQ(at(budapest, 0, 262, 266), "HU000");
    // For deductions these five positions are blank but not left out, as the line keeps its 291
    // characters.
    EXPECT_EQ(at(budapestFile(items, minta, BankFileUse::Deductions), 0, 262, 266), "     ");
    const FixedWidthFile treasury = treasuryFile(items, minta, Date(2024, 3, 5), 1, "x");
    const QString treasuryHead = decode(treasury.bytes(), CodePage::Cp852).section("\r\n", 0, 0);
    // The file number passed as 1, in four digits. It follows 13 characters of fixed text and 8 of
    // the date, hence offset 21.
    EXPECT_EQ(treasuryHead.mid(21, 4), "0001");
    // The sum of the items, 1'000 + 12'345 = 13'345, three times in ten digits. 147 + 3 × 13 + 2
    // slashes = 188, the end of the head.
    EXPECT_EQ(treasuryHead.mid(147), "KT?0000013345/KT?0000013345/KT?0000013345");
    const QString raiffeisen =
        decode(raiffeisenTextFile(items, minta, BankFileUse::SummaryRows).bytes(), CodePage::Cp852);
    EXPECT_EQ(raiffeisen.mid(0, 23), "        1000.0020240712");
    // The last field of the line, 228 + 20 = 248. It is filled from note; remark3 of this item is
    // "SZJA".
    EXPECT_EQ(raiffeisen.mid(228, 20), QString("T: 3800").leftJustified(20));

    const QByteArray cib = cibWorkbook(items, minta, BankFileUse::SummaryRows);
    const QString cibPath = folder.filePath("cib.xls");
    writeFile(cibPath, cib);
    // Two heading rows stand above the two items, hence 4 rows. The script prints the headings and
    // the first item, with the first nine columns and the twentieth.
    const QString read = test::runPython("import sys, xlrd\n"
                                         "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                         "print(s.ncols, s.nrows)\n"
                                         "for r in range(3): print(*s.row_values(r)[:9], s.row_values(r)[19],"
                                         " sep='|')\n",
                                         {cibPath});
    // The amount is a text, right-aligned in 12 characters, and the date is a text as well, so a
    // reader must convert both.
    EXPECT_EQ(read, "20 4\n"
                    "bizazon|kedvnev|pfjsz|orkod|jcim|osszeg|kozl1|egyazon|erteknap|jogcim\n"
                    "1Azonosító|Kedvezményezett neve|Kedvezmény. számlaszáma|Or|Jc.|Összeg (HUF)|Közlemény|"
                    "Partnerek közti egyedi azonosító|Értéknap|Jogc\n"
                    "2406NAV1|NAV Adó|100320000605591200000000|||        1000|12345678-2-42 adószám||2024.07.12|MUN\n");
    // Deductions have 19 columns, so index 19, which the script above reads, does not exist in
    // this workbook.
    const QByteArray cibDeductions = cibWorkbook(items, minta, BankFileUse::Deductions);
    writeFile(cibPath, cibDeductions);
    EXPECT_EQ(
        test::runPython("import sys, xlrd\nprint(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).ncols)", {cibPath}),
        "19\n");
}

TEST(BankFiles, ABudapestLineIsWhatItsItemAloneMakesWhateverTheItemsShare)
{
    // Copies of a QString share one buffer until one of them changes, so the items given this
    // variable hold the very same text and not merely an equal one.
    const QString period = "2025.03. havi";
    // 50 characters for a field of 32, so it is cut after "ame".
    const QString title = "letiltás és egyéb levonások, amelyek nem férnek el";
    const QString credit = "T: 384";
    // Neighbouring items differ in what could pass from one line to the next: a value date and
    // none, a third remark and none, a remark of 50 characters followed by one of 5 in the same
    // field.
    std::vector<BankItem> items = {
        {.beneficiary = "Kovács Anna",
         .account = "11773016-11111111",
         .amount = 6'667,
         .valueDate = Date(2025, 4, 2),
         .identifier = "25031001",
         .remark1 = period,
         .remark2 = title,
         .remark3 = credit},
        {.beneficiary = "Nagy Béla",
         .account = "117730162222222200000000",
         .amount = 3'333,
         .identifier = "25031002",
         .remark1 = period,
         .remark2 = "rövid"},
        {.beneficiary = "Szabó Csaba",
         .account = "1177301633333333",
         .amount = 1,
         .valueDate = Date(2025, 4, 3),
         .identifier = "25033",
         .remark1 = "2025.03.+2025.03. havi",
         .remark2 = "rövid",
         .remark3 = credit},
        {.beneficiary = "Kis Pál",
         .account = "1177301644444444",
         .amount = 12,
         .identifier = "25031004",
         .remark1 = period,
         .remark2 = title,
         .remark3 = credit},
    };
    // The two literals above made separate strings; the assignment lets both items share one
    // buffer.
    items[2].remark2 = items[1].remark2; // the same text, as the items of a file share it
    items[3].remark1 = items[0].remark1;
    for (const BankFileUse use : {BankFileUse::SummaryRows, BankFileUse::Deductions}) {
        // Files of one item can be joined like this because the layout has no head, no trailer and
        // no running number, and ends each line with \r\n.
        QByteArray alone;
        for (const BankItem& item : items)
            alone += budapestFile({item}, minta, use).bytes();
        EXPECT_EQ(decode(budapestFile(items, minta, use).bytes(), CodePage::Cp1250), decode(alone, CodePage::Cp1250));
    }
}

TEST(BankFiles, EveryFixedWidthLayoutWholeToTheByte)
{
    // Letters of both code pages and one that 852 lacks, a tab in a name, texts longer than their fields, a 24-digit
    // and a dashed 16-digit account, an item without a value date.
    const std::vector<BankItem> items = {
        {.beneficiary = "Őri Ügyintéző\tŰrsula Kft. és társai Budapest",
         .account = "10032000-06055912-00000000",
         .amount = 1'234'567,
         .valueDate = Date(2025, 4, 11),
         .identifier = "25035950",
         .remark1 = "12345678-2-42 adószám",
         .remark2 = "2025.03. havi szja elöleg és a hozzá tartozó egyéb levonások",
         .remark3 = "T: 462",
         .remark = "2025.03. havi szja elöleg",
         .note = "T: 462"},
        {.beneficiary = "Kis Pál", .account = "1177301611111111", .amount = 0, .identifier = "25031007"},
    };
    // The number carries 2 April and the value date is 11 April, so the expected head would show
    // it if the two were mixed up.
    const SberbankHead head{minta, "202504020001", Date(2025, 4, 11), "2025.03. havi adók"};
    struct Case {
        const char* what;
        FixedWidthFile file;
        // The expected text is Unicode while the files use two code pages, so each case names the
        // page to decode with.
        CodePage page;
        // sberbankFile cuts name and second remark after 32 characters and pads them to 35.
        // treasuryFile leaves the value dates blank and prints the orderer's tax number on both
        // items, although the second has no remark. otpFile does not print the first remark.
        QString expected;
    };
    // The literals break after 100 characters whatever field they are in, so an account or a name
    // can run over two of them. The tab in the name comes out as a space, and the name ends after
    // 32 characters at "tár". The missing value date is eight blanks, the amount 0 is printed as
    // 0.00 or as zeros and not left empty, and the account of 16 digits is filled up with blanks,
    // not zeros.
    const Case cases[] = {
        {"Budapest", budapestFile(items, minta, BankFileUse::SummaryRows), CodePage::Cp1250,
         "25035950            410141000001000000100000000Minta Kft. Budapest                 10032000060559120"
         "0000000Őri Ügyintéző Űrsula Kft. és tár20250411     1234567.00HUF12345678-2-42 adószám           202"
         "5.03. havi szja elöleg és a hT: 462                          HU000                         \r\n"
         "25031007            410141000001000000100000000Minta Kft. Budapest                 1177301611111111 "
         "       Kis Pál                                            0.00HUF                                   "
         "                                                             HU000                         \r\n"},
        {"Budapest, deductions", budapestFile(items, minta, BankFileUse::Deductions), CodePage::Cp1250,
         "25035950            410141000001000000100000000Minta Kft. Budapest                 10032000060559120"
         "0000000Őri Ügyintéző Űrsula Kft. és tár20250411     1234567.00HUF12345678-2-42 adószám           202"
         "5.03. havi szja elöleg és a hT: 462                                                        \r\n"
         "25031007            410141000001000000100000000Minta Kft. Budapest                 1177301611111111 "
         "       Kis Pál                                            0.00HUF                                   "
         "                                                                                           \r\n"},
        {"treasury", treasuryFile(items, minta, Date(2025, 4, 2), 2, "2025.03. havi bér utáni kötelezettségek"),
         CodePage::Cp852,
         "F1azonosító??20250402000214100000100000010000000020250402JC?Minta Kft.                         2025."
         "03. havi bér utáni kötelezettségek             KT?0001234567/KT?0001234567/KT?0001234567\r\n"
         "000001        000123456710032000060559120000000012345678-2-42 adószám   Őri Ügyintéző Űrsula Kft. és"
         " tár                                Őri Ügyintéző Űrsula Kft. és tár                  \r\n"
         "000002        00000000001177301611111111        12345678-2-42 adószám   Kis Pál                     "
         "                                    Kis Pál                                           \r\n"},
        {"Raiffeisen", raiffeisenTextFile(items, minta, BankFileUse::SummaryRows), CodePage::Cp852,
         "     1234567.0020250411             141000001000000100000000100320000605591200000000Őri Ügyintéző Űr"
         "sula Kft. és tárHUMUN               2025.03. havi szja elöleg                                       "
         "                            T: 462              \r\n"
         "           0.00                     1410000010000001000000001177301611111111        Kis Pál         "
         "                HUMUN                                                                               "
         "                                                \r\n"},
        {"Raiffeisen, deductions", raiffeisenTextFile(items, minta, BankFileUse::Deductions), CodePage::Cp852,
         "     1234567.0020250411             141000001000000100000000100320000605591200000000Őri Ügyintéző Űr"
         "sula Kft. és tár                    2025.03. havi szja elöleg                                       "
         "                            T: 462              \r\n"
         "           0.00                     1410000010000001000000001177301611111111        Kis Pál         "
         "                                                                                                    "
         "                                                \r\n"},
        {"Sberbank", sberbankFile(head, items), CodePage::Cp852,
         "01ATUTAL0A12345678    20250402000114100000100000010000000020250411MUNMinta Kft.                     "
         "    2025.03. havi adók                                                    \r\n"
         "0200000120250411000123456710032000060559120000000012345678-2-42 adószám   2025.03. havi szja elöleg "
         "és a h   T: 462                             Őri Ügyintéző Űrsula Kft. és tár   2025.03. havi szja el"
         "öleg                                             \r\n"
         "02000002        00000000001177301611111111                                                          "
         "                                            Kis Pál                                                 "
         "                                                 \r\n"
         "030000020000000001234567\r\n"},
        {"OTP", otpFile(items), CodePage::Cp1250,
         "        1100320000605591200000000Őri Ügyintéző Űrsula Kft. és tár00000123456700HUF                  "
         "              2025.03. havi szja elöleg és a hT: 462                          2025041125035950      "
         "          \r\n"
         "        11177301611111111        Kis Pál                         00000000000000HUF                  "
         "                                                                                      25031007      "
         "          \r\n"},
    };
    // Whole files are compared, so padding, line ends and the number of lines count too. Decoding
    // first lets a failure print readable text.
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.file.bytes(), c.page), c.expected) << c.what;
}

} // namespace
} // namespace zan
