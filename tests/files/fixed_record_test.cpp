/*
 * Tests fixed-width records and the numbering of files by day. The record tests fill layouts field
 * by field, compare the text or the encoded bytes with exact expectations, and have iconv decode a
 * written file independently. The numbering tests arrange files in a temporary folder and check
 * which name the series picks next. Child processes stand in for writers that died or are still
 * alive while holding a temporary file.
 */
#include "core/error.h"
#include "core/safe_file.h"
#include "files/daily_numbering.h"
#include "files/fixed_record.h"
#include "support/child_process.h"
#include "support/outside_program.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace zan {
namespace {

using Kind = FixedField::Kind;

// A head, an item and a closing record in the way of a group transfer file.
const RecordLayout head = {
    {"jelzo", 2, Kind::Text, false, "01"}, {"uzensor", 12, Kind::Digits}, {"atuszla", 24}, {"tkdat", 8, Kind::Date},
    {"cegnev", 35, Kind::Text, true},
};
// 112 characters in all. The last number of osszeg is its decimals. The true on kedvnev lets a
// long text be cut, whereas pfjsz without it refuses one.
const RecordLayout item = {
    {"jelzo", 2, Kind::Text, false, "02"},
    {"bsorsz", 6, Kind::Digits},
    {"cosszeg", 10, Kind::Digits},
    {"osszeg", 15, Kind::Amount, false, {}, 2},
    {"pfjsz", 24},
    {"kedvnev", 35, Kind::Text, true},
    {"ures", 20},
};
const RecordLayout closing = {
    {"jelzo", 2, Kind::Text, false, "03"},
    {"darab", 6, Kind::Digits},
    {"osszesen", 16, Kind::Digits},
};

// An empty result means that nothing was thrown, which the tests use to tell success from refusal.
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

// Builds one head, two items and a closing record. The leading "01", "02" and "03" are never set
// here, since they come from the layouts' constants.
FixedWidthFile groupTransfer(CodePage page)
{
    FixedWidthFile file(page);
    file.add(FixedRecord(head)
                 .set("uzensor", 202504020001)
                 .set("atuszla", "1177301612345678")
                 .set("tkdat", Date(2025, 4, 14))
                 .set("cegnev", "Győri Fűtőház és Társa Korlátolt Felelősségű Társaság"));
    // The name contains a tab and a CR LF pair; each of the two comes out as a single blank.
    file.add(FixedRecord(item)
                 .set("bsorsz", 1)
                 .set("cosszeg", 1000)
                 .set("osszeg", 1000)
                 .set("pfjsz", "117730161111101800000000")
                 .set("kedvnev", "Kiss\tÁrvíztűrő\r\nTükörfúrógép"));
    // pfjsz and kedvnev stay unset and must come out as blanks. cosszeg and osszeg differ on
    // purpose, 3200 against 3199.50, to show the whole and the decimal form side by side.
    file.add(FixedRecord(item).set("bsorsz", 2).set("cosszeg", 3200).set("osszeg", 3199.5_n));
    // 4200 is the sum of the two cosszeg values, 1000 and 3200.
    file.add(FixedRecord(closing).set("darab", 2).set("osszesen", 4200));
    return file;
}

TEST(FixedRecords, ReadBackByAnOutsideDecoderEveryLineHasItsWidth)
{
    QTemporaryDir folder;
    for (const CodePage page : {CodePage::Cp852, CodePage::Cp1250}) {
        // The numeric value of the code page names the file here and selects iconv's source
        // encoding below.
        const QString path = folder.filePath(QString("%1.121").arg(int(page)));
        const FixedWidthFile file = groupTransfer(page);
        file.write(path);

        const QByteArray bytes = readFile(path);
        EXPECT_EQ(file.lineCount(), 4);
        EXPECT_EQ(bytes.size(), 81 + 2 + 112 + 2 + 112 + 2 + 24 + 2); // CR LF after each, no end-of-file mark
        EXPECT_TRUE(bytes.endsWith("0000000000004200\r\n"));
        // ő is byte 8B in 852 and F5 in 1250.
        EXPECT_TRUE(bytes.contains(page == CodePage::Cp852 ? "Gy\x8Bri" : "Gy\xF5ri"));

        const QString text = test::outputOf("iconv", {"-f", QString("CP%1").arg(int(page)), "-t", "UTF-8", path});
        // The file ends with CR LF, so splitting four records gives five parts, the last one
        // empty.
        const QStringList lines = text.split("\r\n");
        // Stops this test when the count is wrong, because the lines are indexed from here on.
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines[4], "");
        // After decoding, one character stands for one byte of the file, so a line's length must
        // equal the layout's width even with accented letters.
        const int widths[] = {head.width(), item.width(), item.width(), closing.width()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lines[i].size(), widths[i]) << lines[i].toStdString();

        // The company name is cut after 35 characters, in the middle of a word, while the account
        // number is padded to 24 with blanks on the right.
        EXPECT_EQ(lines[0], "01202504020001"
                            "1177301612345678        "
                            "20250414"
                            "Győri Fűtőház és Társa Korlátolt Fe");
        EXPECT_EQ(lines[1], "02000001"
                            "0000001000"
                            "        1000.00"
                            "117730161111101800000000"
                            "Kiss Árvíztűrő Tükörfúrógép        "
                                + QString(20, u' '));
        // position() counts from 1 and mid() from 0, hence the - 1. The 10 + 15 spans cosszeg and
        // osszeg, which lie next to each other.
        EXPECT_EQ(lines[2].mid(item.position("cosszeg") - 1, 10 + 15), "0000003200        3199.50");
        EXPECT_EQ(lines[2].mid(item.position("pfjsz") - 1), QString(24 + 35 + 20, u' '));
        EXPECT_EQ(lines[3], "030000020000000000004200");
    }
}

TEST(FixedRecords, AControlCharacterAnywhereInATextBecomesABlank)
{
    // The field is exactly as wide as the nine characters of the sample, so neither padding nor
    // cutting can disguise a shifted character.
    const RecordLayout line = {{"szoveg", 9, Kind::Text}};
    for (const char16_t control : {u'\t', u'\n', u'\x01', u'\x1f'}) {
        for (qsizetype at = 0; at < 9; ++at) {
            // Built anew for each position, since the next line overwrites one of its characters.
            QString text = "Ab0 ~\u00e9\u0150\u0120z";
            text[at] = QChar(control);
            QString expected = "Ab0 ~\u00e9\u0150\u0120z";
            expected[at] = u' ';
            EXPECT_EQ(FixedRecord(line).set("szoveg", text).text(), expected) << int(control) << " at " << at;
        }
    }
    // Without a control character the same text passes unchanged, including letters beyond
    // Latin-1.
    EXPECT_EQ(FixedRecord(line).set("szoveg", "Ab0 ~\u00e9\u0150\u0120z").text(), "Ab0 ~\u00e9\u0150\u0120z");
}

TEST(FixedRecords, WhatDoesNotFitIsAnErrorThatNamesTheFieldAndLeavesTheEarlierFile)
{
    // Numbers are never cut: 12345678901 has 11 digits for 10 places.
    EXPECT_EQ(failureOf([] { FixedRecord(item).set("cosszeg", 12345678901); }),
              "Az adat nem fér a(z) cosszeg mezőbe (10 karakter): 12345678901");
    EXPECT_EQ(failureOf([] { FixedRecord(item).set("pfjsz", "1177301611111018000000001"); }),
              "Az adat nem fér a(z) pfjsz mezőbe (24 karakter): 1177301611111018000000001");
    // The two decimals count towards the width, so this amount needs 16 places and has 15.
    EXPECT_EQ(failureOf([] { FixedRecord(item).set("osszeg", 1'000'000'000'000); }),
              "Az adat nem fér a(z) osszeg mezőbe (15 karakter): 1000000000000.00");
    // A Digits field refuses a fraction instead of rounding it, unlike an Amount field, which
    // rounds to its decimals.
    EXPECT_EQ(failureOf([] { FixedRecord(item).set("bsorsz", 1.5_n); }),
              "A(z) bsorsz mezőbe csak egész szám kerülhet: 1.5");
    EXPECT_EQ(failureOf([] { FixedRecord(item).set("bsorsz", "1"); }), "A(z) bsorsz mező más fajta adatot vár.");
    EXPECT_EQ(failureOf([] { FixedRecord(item).set("nincs", "1"); }), "A rekordban nincs ilyen mező: nincs");
    // The sign takes the first place and the zeros follow it, 16 characters together. The six
    // blanks before it are darab, which was not set.
    EXPECT_EQ(FixedRecord(closing).set("osszesen", -42).text(), "03      -000000000000042");

    QTemporaryDir folder;
    const QString path = folder.filePath("20250402.121");
    writeFile(path, QByteArray("earlier\r\n"));
    // The second bsorsz has seven digits for six places, so set() throws before write() is
    // reached.
    EXPECT_NE(failureOf([&] {
                  FixedWidthFile file(CodePage::Cp852);
                  file.add(FixedRecord(item).set("bsorsz", 1));
                  file.add(FixedRecord(item).set("bsorsz", 1'000'000));
                  file.write(path);
              }),
              "");
    EXPECT_EQ(readFile(path), "earlier\r\n");
    // Nothing but the earlier file may be in the folder, so no partial or temporary file either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"20250402.121"});
}

TEST(FixedRecords, NumbersAndDatesAtTheirPlacesAndARecordFilledAgain)
{
    const RecordLayout layout = {
        {"db", 6, Kind::Digits},    {"ft", 10, Kind::Amount}, {"ft2", 10, Kind::Amount, false, {}, 2},
        {"nagy", 24, Kind::Digits}, {"nap", 8, Kind::Date},   {"szoveg", 5, Kind::Text, false, "MUN"},
    };
    struct Case {
        const char* field;
        Number value;
        const char* expected;
    };
    // Digits fields are filled with zeros behind the sign, Amount fields with blanks before it.
    // -0.05 must keep its sign although its whole part is zero.
    const Case cases[] = {
        {"db", 0, "000000"},
        {"db", -42, "-00042"},
        {"db", 999'999, "999999"},
        {"ft", 0, "         0"},
        {"ft", -1'234, "     -1234"},
        {"ft", 2.5_n, "         3"}, // halves away from zero
        {"ft2", 5, "      5.00"},
        {"ft2", -5, "     -5.00"},
        {"ft2", -0.05_n, "     -0.05"},
        {"ft2", 1'234'567, "1234567.00"},
        {"nagy", Number(1'000'000'000'000) * Number(100'000'000), "000100000000000000000000"}, // beyond 64 bits
    };
    // A field looked up once can be passed to set() in place of its name, and refuses values with
    // the same messages.
    const FieldAt db = layout.field("db");
    FixedRecord record(layout);
    for (const Case& c : cases) {
        // One record serves all the cases, so it has to be blank again before each; otherwise a
        // value from the previous case would show in the check of what lies to the left.
        record.clear();
        record.set(layout.field(c.field), c.value);
        const int at = layout.position(c.field) - 1;
        EXPECT_EQ(record.text().mid(at, layout.fields()[layout.indexOf(c.field)].width), c.expected) << c.field;
        // Setting a field must leave everything before it as in the blank record.
        EXPECT_EQ(record.text().left(at), layout.blank().left(at)) << c.field;
    }
    EXPECT_EQ(failureOf([&] { record.set(db, 1'000'000); }), "Az adat nem fér a(z) db mezőbe (6 karakter): 1000000");
    // The sign needs a place too: -100000 takes seven characters, although 999999 fits in six.
    EXPECT_EQ(failureOf([&] { record.set(db, -100'000); }), "Az adat nem fér a(z) db mezőbe (6 karakter): -100000");
    EXPECT_EQ(failureOf([&] { record.set(layout.field("ft2"), 100'000'000); }),
              "Az adat nem fér a(z) ft2 mezőbe (10 karakter): 100000000.00");
    EXPECT_EQ(failureOf([&] { layout.field("nincs"); }), "A rekordban nincs ilyen mező: nincs");

    // Each record of a file starts blank again, with its constants; a date's digits follow the date.
    record.set(layout.field("nap"), Date(2025, 4, 11)).set(layout.field("szoveg"), "AB");
    // The last 13 characters are the date's eight and the text's five.
    EXPECT_EQ(record.text().right(13), "20250411AB   ");
    record.clear();
    EXPECT_EQ(record.text(), layout.blank());
    record.set(layout.field("nap"), Date(2025, 4, 14));
    EXPECT_EQ(record.text().right(13), "20250414MUN  ");
    // An empty date overwrites the digits of the earlier one with eight blanks.
    record.set(layout.field("nap"), Date());
    EXPECT_EQ(record.text().right(13), "        MUN  ");
}

// Creates empty files, which is enough here because the numbering goes by names and not by
// content.
void touch(const QDir& folder, const QStringList& names)
{
    for (const QString& name : names)
        writeFile(folder.filePath(name), QByteArray());
}

TEST(DailyNumbering, AFileRemovedInTheMiddleGivesTheFirstFreeNameAfterTheCount)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    // The series only describes the day, the place and the ending. The folder is looked at again
    // in each call of nextFileOfDay, so one series follows the changes made below.
    const DailySeries series = serialOfDay(folder.path(), Date(2025, 4, 2), ".121");

    NumberedFile next = nextFileOfDay(series);
    EXPECT_EQ(next.number, 1);
    EXPECT_EQ(next.path, folder.filePath("202504020001.121"));

    // Other days and other kinds do not count.
    touch(folder, {"202504020001.121", "202504020002.121", "202504020003.121", "202504010001.121", "202504020001.dbf",
                   "jegyzet.txt"});
    EXPECT_EQ(nextFileOfDay(series).number, 4);
    // Two files are left, so the search starts at 3. That name is held by a file, and 4 is the
    // first free one. The gap at 2 is not filled.
    QFile::remove(folder.filePath("202504020002.121"));
    next = nextFileOfDay(series);
    EXPECT_EQ(next.number, 4);
    EXPECT_EQ(next.path, folder.filePath("202504020004.121"));
    // Now only number 3 is left. A count of one starts the search at 2, which is free.
    QFile::remove(folder.filePath("202504020001.121"));
    EXPECT_EQ(nextFileOfDay(series).path, folder.filePath("202504020002.121"));
    // The ending may be given without its dot. The one .dbf file of the day counts for this
    // series, so the next is 2.
    EXPECT_EQ(nextFileOfDay(serialOfDay(folder.path(), Date(2025, 4, 2), "dbf")).path,
              folder.filePath("202504020002.dbf"));
}

TEST(DailyNumbering, AFileOfTheDayIsWrittenUnderANameThatNothingHolds)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const DailySeries series = serialOfDay(folder.path(), Date(2025, 4, 2), ".121");
    // A link to a file that is gone holds its name as much as a file does.
    ASSERT_TRUE(QFile::link(folder.filePath("elveszett.121"), folder.filePath("202504020002.121")));
    // The link counts as one file, so the search starts at 2, finds that held and goes on to 3.
    // The callback receives the number finally chosen, and its result becomes the content.
    const NumberedFile written =
        writeNextFileOfDay(series, [](const NumberedFile& file) { return QByteArray::number(file.number); });
    EXPECT_EQ(written.path, folder.filePath("202504020003.121"));
    EXPECT_EQ(readFile(written.path), "3");
    // System is needed for the listing to include the broken link, which together with the written
    // file makes two.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

/// Writers that were killed before their file took its name left it under the temporary one, which no series counts.
TEST(DailyNumbering, TheNextWriterRemovesWhatAKilledWriterLeftBehind)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    // Leaves a temporary file as a writer would. A failed ASSERT inside it ends only this lambda,
    // not the test.
    const auto leave = [&](const QString& name, bool old) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The data is flushed before the time is set back, since a write after that would make the
        // file look new again.
        ASSERT_TRUE(file.write("félbehagyott") > 0 && file.flush());
        // Eleven minutes before the folder's own clock, which need not be this machine's.
        if (old) {
            const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
            ASSERT_TRUE(file.setFileTime(written.addSecs(-11 * 60), QFileDevice::FileModificationTime));
        }
    };
    // Starts a process that leaves an old file carrying its own process number and then halts
    // itself. WUNTRACED lets waitpid return at that halt, so the file is in place when the number
    // is handed back.
    const auto writer = [&](const QString& name) {
        const pid_t child = test::startProcess([&] {
            leave(QString(".%1.%2-0.tmp").arg(name).arg(getpid()), true);
            return raise(SIGSTOP) == 0;
        });
        waitpid(child, nullptr, WUNTRACED);
        return child;
    };
    const pid_t killed = writer("202504020001.121");
    kill(killed, SIGKILL);
    // Reaping the child matters: until then its number would still belong to an existing process.
    waitpid(killed, nullptr, 0);
    // This writer stays halted but alive. Its file is as old as the dead one's and must be kept,
    // because its process still exists.
    const pid_t running = writer("202504020002.121");
    // Ends the halted child on each way out of the test, including an early return from a failed
    // ASSERT.
    const auto end = qScopeGuard([&] {
        kill(running, SIGKILL);
        waitpid(running, nullptr, 0);
    });
    const QString dead = QString::number(killed);

    // A file goes only if it is old, its process is gone and its name has the exact form. The
    // first case shows that this holds for names outside the series too. The last four are old and
    // carry the dead number but miss the form: no leading dot, something after .tmp, no dash and
    // counter, or a zero before the number.
    const struct {
        QString name;
        bool old;
        bool kept;
    } others[] = {
        {".CSA43051.txt." + dead + "-7.tmp", true, false},
        {".202504020003.121." + dead + "-1.tmp", false, true}, // the number may be of a writer on another machine
        {"202504020004.121." + dead + "-0.tmp", true, true},
        {".202504020005.121." + dead + "-0.tmp.bak", true, true},
        {".202504020006.121." + dead + ".tmp", true, true},
        {".202504020007.121.0" + dead + "-0.tmp", true, true},
    };
    // Number 1 is free for the new file, because temporary names don't count in the series. The
    // killed writer's own file is absent from this list and so has to disappear.
    QStringList kept = {QString(".202504020002.121.%1-0.tmp").arg(running), "202504020001.121"};
    for (const auto& other : others) {
        leave(other.name, other.old);
        if (other.kept)
            kept << other.name;
    }

    const DailySeries series = serialOfDay(folder.path(), Date(2025, 4, 2), ".121");
    // Writing the next file is what sets off the removal.
    writeNextFileOfDay(series, [](const NumberedFile& file) { return QByteArray::number(file.number); });
    // Hidden is needed because the temporary names begin with a dot.
    QStringList present = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    present.sort();
    kept.sort();
    EXPECT_EQ(present, kept);
}

TEST(DailyNumbering, TheTreasurysNamesAndTheCountInItsHead)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    // The name is built from the last digit of the year, the month and the day in two digits, then
    // the number: 2024, March, 05 and 1 give "43051".
    const DailySeries march = treasuryOfDay(folder.path(), Date(2024, 3, 5));

    EXPECT_EQ(nextFileOfDay(march).path, folder.filePath("CSA43051.txt"));
    touch(folder, {"CSA43051.txt"});
    const NumberedFile second = nextFileOfDay(march);
    EXPECT_EQ(second.path, folder.filePath("CSA43052.txt"));
    // The count is that of the files before this one, hence one less than its number.
    EXPECT_EQ(second.number - 1, 1); // the head's "0001"

    // The second name belongs to the 6th and the third has two characters where the number has
    // one, so neither counts. Files 1 and 3 make two, the search starts at 3, finds it held and
    // takes 4.
    touch(folder, {"CSA43053.txt", "CSA43061.txt", "CSA430511.txt"});
    const NumberedFile fourth = nextFileOfDay(march);
    EXPECT_EQ(fourth.path, folder.filePath("CSA43054.txt"));
    EXPECT_EQ(fourth.number - 1, 3);

    touch(folder, {"CSA43052.txt", "CSA43054.txt", "CSA43055.txt", "CSA43056.txt", "CSA43057.txt", "CSA43058.txt",
                   "CSA43059.txt"});
    // After 9 the number continues with small letters, so ten is "a".
    EXPECT_EQ(nextFileOfDay(march).path, folder.filePath("CSA4305a.txt"));
    // Months from October on are capital letters: December is C and October A.
    EXPECT_EQ(treasuryOfDay(folder.path(), Date(2029, 12, 31)).nameOf(1), "CSA9C311.txt");
    EXPECT_EQ(treasuryOfDay(folder.path(), Date(2029, 10, 1)).nameOf(35), "CSA9A01z.txt");
    // One character reaches up to 35, which is "z". Beyond that there is no name, and the result
    // is empty.
    EXPECT_EQ(treasuryOfDay(folder.path(), Date(2029, 10, 1)).nameOf(36), "");
}

} // namespace
} // namespace zan
