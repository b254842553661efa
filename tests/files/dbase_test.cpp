/*
 * Checks the dBase reader and writer against each other and against Python libraries that read and
 * write the same formats. The tests write a table into a temporary folder, then read it back,
 * alter its bytes or hand it to the outside program. Damage and values that don't fit must surface
 * as errors, which failureOf turns into messages.
 */
#include "core/error.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "support/outside_program.h"

#include <QTemporaryDir>
#include <QtEndian>

namespace zan {
namespace {

// The rows hold the edges of their fields: a leading blank, a value that fills the 12 places of
// ber ("999999999.99"), an empty date and a memo of 1200 characters.
DataTable people()
{
    return {{{"nev", FieldType::Text, 24},
             {"ber", FieldType::Number, 12, 2},
             {"kelt", FieldType::Date, 8},
             {"aktiv", FieldType::Logical, 1},
             {"jegyzet", FieldType::Memo, 10}},
            {{" Árvíztűrő Ödön", -1234567.5_n, Date(2025, 2, 28), true, QString("őű\r\n").repeated(300)},
             {"", 0, Date(), false, ""},
             {"Kiss", 999999999.99_n, Date(1900, 1, 1), false, "rövid"}}};
}

QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

// The test framework builds a new fixture for each test, so files never carry over from one to the
// next. folder must precede path, which is derived from it.
struct Dbase : testing::Test {
    QTemporaryDir folder;
    QString path = folder.filePath("emberek.dbf");
};

TEST_F(Dbase, BothFormatsAreReadBackByUsAndByAnOutsideReader)
{
    for (const DbaseFormat format : {DbaseFormat::ThreePlus, DbaseFormat::TwoX}) {
        for (const CodePage page : {CodePage::Cp1250, CodePage::Cp852}) {
            writeDbase(path, people(), format, page);

            // The code page asked for is deliberately neither of the two written. The accents
            // survive only if the file's own mark takes precedence over the argument.
            const DataTable read = readDbase(path, CodePage::Cp437);
            EXPECT_EQ(read.fields, people().fields);
            EXPECT_EQ(read.rows, people().rows);
            // The memo's length of 1200 is 300 times the four characters "őű\r\n", so line ends
            // must come through unchanged.
            EXPECT_EQ(test::runPython("import dbfread, sys\n"
                                      "for r in dbfread.DBF(sys.argv[1]):\n"
                                      "    m = r['JEGYZET'] or ''\n"
                                      "    print(r['NEV'], r['BER'], r['KELT'], r['AKTIV'], len(m), m[:2], sep='|')",
                                      {path}),
                      " Árvíztűrő Ödön|-1234567.5|2025-02-28|True|1200|őű\n"
                      "|0.0|None|False|0|\n"
                      "Kiss|999999999.99|1900-01-01|False|5|rö\n");
        }
    }
}

TEST_F(Dbase, ReadsTheFilesOfAnOutsideWriter)
{
    for (const QString type : {"db3", "fp", "vfp"}) {
        path = folder.filePath(type + ".dbf");
        // The first record is marked as deleted before closing. readDbase has to leave it out,
        // while readDbaseWithDeleted keeps it with its flag. The name is cut to ten characters to
        // fit C(10).
        test::runPython(
            "import dbf, datetime, sys\n"
            "t = dbf.Table(sys.argv[1], 'nev C(10); ber N(9,2); kelt D; aktiv L; jegyzet M',\n"
            "              dbf_type=sys.argv[2], codepage='cp852')\n"
            "t.open(dbf.READ_WRITE)\n"
            "t.append(('Törölt', 1, None, False, 'x'))\n"
            "t.append(('Szűcs Győző'[:10], -12.5, datetime.date(2024, 2, 29), True, 'hosszú ' * 99 + '.'))\n"
            "dbf.delete(t[0])\n"
            "t.close()",
            {path, type});

        const std::vector<std::vector<Value>> expected{
            {"Szűcs Győz", -12.5_n, Date(2024, 2, 29), true, QString("hosszú ").repeated(99) + "."}};
        EXPECT_EQ(readDbase(path).rows, expected) << type.toStdString();
        EXPECT_EQ(readDbaseWithDeleted(path).deleted, (std::vector{true, false}));
    }
}

TEST_F(Dbase, AnUnmarkedFileIsReadInTheCodePageAskedFor)
{
    writeDbase(path, {{{"nev", FieldType::Text, 4}}, {{"Győr"}}}, DbaseFormat::TwoX, CodePage::Cp852);
    QByteArray bytes = readFile(path);
    EXPECT_EQ(bytes[0], 0x03);
    // Byte 29 of the header holds the code page mark. With it cleared, the reader has to fall back
    // on the page passed in.
    bytes[29] = 0;
    writeFile(path, bytes);
    EXPECT_EQ(readDbase(path, CodePage::Cp852).at(0, "nev"), Value("Győr"));
}

TEST_F(Dbase, LongNamesStayDistinctAndWideTextsStayWhole)
{
    // 300 characters exceed what the single length byte of a field descriptor can express.
    const QString wide(300, 'x');
    writeDbase(path, {{{"jogcimnev_a", FieldType::Text, 300}, {"jogcimnev_b", FieldType::Number, 3}}, {{wide, 7}}});
    const DataTable read = readDbase(path);
    // Field names have ten places, so both names would shorten to "jogcimnev_". The second gets a
    // digit in its last place instead and becomes "jogcimnev2".
    EXPECT_EQ(read.at(0, "jogcimnev_"), Value(wide));
    EXPECT_EQ(read.at(0, "jogcimnev2"), Value(7));
}

TEST_F(Dbase, AValueTooWideIsRefusedAndTheEarlierFileStays)
{
    writeDbase(path, people());
    DataTable tooWide = people();
    // With its two decimals this is "1000000000.00", 13 characters for 12 places. The message
    // counts records from 1, so row 2 is reported as the third.
    tooWide.at(2, "ber") = 1'000'000'000;
    EXPECT_TRUE(failureOf([&] { writeDbase(path, tooWide); }).contains("3. rekord értéke nem fér el a(z) ber"));
    EXPECT_EQ(readDbase(path).rows, people().rows);
}

TEST_F(Dbase, DamagedFilesAreRefusedByName)
{
    writeDbase(path, people(), DbaseFormat::TwoX);
    const QByteArray table = readFile(path);
    const QByteArray memo = readFile(folder.filePath("emberek.fpt"));
    // Holds only if parsing fails and the message begins with the file's name; an error without
    // that name doesn't count as a refusal.
    const auto refused = [](QByteArrayView tableBytes, QByteArrayView memoBytes) {
        return failureOf([&] { parseDbase(tableBytes, memoBytes, "t.dbf", CodePage::Cp852); }).startsWith("t.dbf: ");
    };

    // Only the end-of-file mark may be missing.
    for (qsizetype size = 0; size < table.size() - 1; ++size)
        EXPECT_TRUE(refused(table.first(size), memo)) << size;
    EXPECT_FALSE(refused(table.chopped(1), memo));
    EXPECT_TRUE(refused(table, {}));
    // 900 bytes can't hold the first person's memo of 1200 characters.
    EXPECT_TRUE(refused(table, memo.first(900)));
    // The replacements here and in the next check have the length of what they replace, so the
    // structure stays intact and only the value is unreadable. 30 February has valid digits but is
    // no date.
    EXPECT_TRUE(refused(QByteArray(table).replace("999999999.99", "************"), memo));
    EXPECT_TRUE(refused(QByteArray(table).replace("20250228", "20250230"), memo));
    EXPECT_TRUE(refused(QByteArray("kod;nev\n").repeated(100), {}));

    // A header that counts fewer records than the file holds reads those it counts, and tells how many it left.
    const auto uncounted = [&](quint32 count) {
        // Works on a copy and overwrites the record count, four bytes at offset 4 with the lowest
        // first. A count of 1 over three records must give one row and report two uncounted.
        QByteArray bytes = table;
        qToLittleEndian(count, bytes.data() + 4);
        const DbaseFile file = parseDbase(bytes, memo, "t.dbf", CodePage::Cp852);
        return std::pair(file.table.rows.size(), file.uncounted);
    };
    const std::size_t all = people().rows.size();
    EXPECT_EQ(uncounted(quint32(all)), std::pair(all, qint64(0)));
    EXPECT_EQ(uncounted(0), std::pair(std::size_t(0), qint64(all)));
    EXPECT_EQ(uncounted(1), std::pair(std::size_t(1), qint64(all - 1)));
}

} // namespace
} // namespace zan
