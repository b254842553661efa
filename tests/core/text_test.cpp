/*
 * Checks Hungarian sorting, letter case and padding, number and picture formats, and the code
 * pages. Most tests are tables of input and expected text. The encoding test also compares
 * encoding in pieces with encoding at once, for many offsets and lengths.
 */
#include "core/text.h"

#include "core/code_page.h"
#include "core/format.h"

#include <gtest/gtest.h>

namespace zan {
namespace {

TEST(Text, SortsByTheHungarianAlphabet)
{
    // The list stands in the expected order, and each neighbouring pair is compared. Cs and zs
    // count as letters of their own, so "Czakó" comes before "Csaba" and "Zuzana" before "Zsolt".
    // A long vowel sorts with its short one, but ö comes after o.
    const QStringList names = {"",     " Zoltán", "Ábel", "adám", "Czakó",  "Csaba", "Kis Pál",
                               "Kisa", "Ozsvárt", "Ödön", "Őz",   "Zuzana", "Zsolt"};
    for (qsizetype i = 1; i < names.size(); ++i) {
        EXPECT_LT(compareHungarian(names[i - 1], names[i]), 0) << names[i].toStdString();
        // The sort key must order the names just as the direct comparison does.
        EXPECT_TRUE(hungarianSortKey(names[i - 1]) < hungarianSortKey(names[i])) << names[i].toStdString();
    }
    // Case and trailing blanks make no difference, accents do.
    EXPECT_EQ(compareHungarian(u"KOVÁCS  ", u"Kovács"), 0);
    EXPECT_NE(compareHungarian(u"Kovacs", u"Kovács"), 0);
}

TEST(Text, CasePadsAndAccents)
{
    EXPECT_EQ(proper("őRI  ÉVA-anna"), "Őri  Éva-anna");
    // A text changes from its first letter out of case on, with what it knows of the word there; one in case is shared.
    for (const auto& [text, expected] :
         std::initializer_list<std::pair<QString, QString>>{{"Kovács anna", "Kovács Anna"},
                                                            {"Ács BÉLA", "Ács Béla"},
                                                            {"Nagy\tbéla", "Nagy\tBéla"},
                                                            {"Szabó éVA", "Szabó Éva"},
                                                            {"", ""}}) {
        EXPECT_EQ(proper(text), expected) << text.toStdString();
        EXPECT_EQ(proper(QStringView(text)), expected) << text.toStdString();
    }
    const QString inCase = "Dolgozó 00001 Éva";
    // Equal pointers show that the text was handed back without a copy.
    EXPECT_EQ(proper(inCase).constData(), inCase.constData());
    EXPECT_EQ(withoutAccents("Árvíztűrő"), "Arvizturo");
    // The pads also cut: "abcd" at width 2 becomes "ab". zeroPadded keeps all digits instead.
    EXPECT_EQ(padLeft("7", 3, u'0') + padLeft("abcd", 2) + padRight("x", 2) + padCentre("y", 4), "007abx  y  ");
    EXPECT_EQ(zeroPadded(123, 2), "123");
}

TEST(Format, NumbersHaveANoBreakSpaceAndAComma)
{
    EXPECT_EQ(formatNumber(-1'234'567.505_n, 2), "-1\u00a0234\u00a0567,51");
    EXPECT_EQ(formatNumber(-123), "-123");
    EXPECT_EQ(formatPlain(17.5_n, 2, 7), "  17,50");
    EXPECT_EQ(formatValue(1000.25_n), "1\u00a0000,25");
}

TEST(Format, Pictures)
{
    // The picture sets the width: 1234 in ten places gets five blanks in front. A number too long
    // for its picture is written in full, as 12 345 678 shows. @Z leaves a zero blank, and @L
    // fills up with zeros.
    const struct {
        Value value;
        const char* picture;
        const char* text; // _ stands for the no-break space
    } cases[] = {
        {1234, "99,999,999", "     1_234"},
        {-123, "999,999", "   -123"},
        {-123'456, "999,999", "-123_456"},
        {12'345'678, "999,999", "12_345_678"},
        {1234, "99 999 999", "     1_234"},
        {-0.5_n, "999.99", " -0,50"},
        {18.46_n, "99.9%", "18,5%"},
        {5000, "999,999/hó", "  5_000/hó"},
        {0, "@Z 9,999", "     "},
        {-7, "@L 9999", "-007"},
        {1500, "@T$ 999,999", "1_500 Ft"},
        {"17001011234", "@R 9-999999-9999", "1-700101-1234"},
        {"1-700101-1234", "9-999999-9999", "1-700101-1234"},
        {"győr", "@!", "GYŐR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPicture(c.value, c.picture), QString(c.text).replace(u'_', groupSeparator)) << c.picture;
}

TEST(CodePages, HoldHungarianOrTheNearestLetters)
{
    EXPECT_EQ(encode(u"őŐűŰá", CodePage::Cp1250), "\xf5\xd5\xfb\xdb\xe1");
    EXPECT_EQ(encode(u"őŐűŰá", CodePage::Cp852), "\x8b\x8a\xfb\xeb\xa0");
    // Code page 437 has no ő, Ű or Á, so ö, Ü and A take their places, and the euro sign becomes a
    // question mark. The literal is split because the A would otherwise be read as a further hex
    // digit of \x9a.
    EXPECT_EQ(encode(u"őŰÁ€", CodePage::Cp437), "\x94\x9a"
                                                "A?");

    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    // Each of the 256 bytes must survive the way to text and back, even those that a code page
    // leaves unassigned.
    for (const int number : {437, 850, 852, 1250, 1252})
        EXPECT_EQ(encode(decode(everyByte, *codePageOf(number)), *codePageOf(number)), everyByte) << number;

    // A file is encoded piece by piece, the plain letters many at a time: accented ones at every place of such a
    // group and every length of a tail give the same bytes as the text encoded at once.
    const QString text = "Árvíztűrő tükörfúrógép, Győr 9021 – Pécs, 1234567890 ABCDEFGHIJ abcdefghij ~!@#$%^&*()_+ ő";
    for (qsizetype from = 0; from < 6; ++from) {
        for (qsizetype size = 0; from + size <= text.size(); ++size) {
            const QStringView piece = QStringView(text).mid(from, size);
            // The buffer is one byte longer than the piece; the '#' at its end must still be
            // there, or encodeInto wrote too far.
            QByteArray bytes(size + 1, '#');
            EXPECT_EQ(encodeInto(piece, CodePage::Cp852, bytes.data()), bytes.data() + size);
            EXPECT_EQ(bytes, encode(piece, CodePage::Cp852) + '#') << from << ' ' << size;
        }
    }

    // The byte order mark is dropped from the text.
    EXPECT_EQ(decodeUtf8Or("\xef\xbb\xbfGyőr", CodePage::Cp1250), "Győr");
    // A lone E1 at the end is not valid UTF-8, so the whole text is read in the given code page.
    EXPECT_EQ(decodeUtf8Or("Kov\xe1", CodePage::Cp1250), "Ková");
}

} // namespace
} // namespace zan
