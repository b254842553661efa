/*
 * Checks the strings that printinic() picks from a printer name, a code page number and settings,
 * then the bytes of a finished job, and the text left for a reader once those strings are taken
 * out. Expected strings write escape as ^ and go through codes() first.
 */
#include "report/character_printer.h"

#include <gtest/gtest.h>

namespace zan {
namespace {

/// With ^ for the escape character.
QString codes(QString text)
{
    return text.replace(u'^', u'\x1b');
}

TEST(CharacterPrinter, TheSetUpFollowsTheKindAndTheSettings)
{
    // The second name also contains hp, yet it must get the Epson strings.
    const struct {
        const char* printer;
        const char* par_prc;
        CharacterSettings settings;
        const char* setUp;
    } cases[] = {
        {"Epson LX-300", "", {}, "^@ ^2 ^x0 \x12^6 ^x1 ^k1^M"},
        {"EPSON on hp-server", "852", {Density::Condensed, false, false}, "^@ ^2 ^x0 \x12^x0\x0f"},
        {"hp LaserJet", "852", {Density::Normal}, "^&l0o ^&l0e ^&l0l ^&l6d ^&l72f ^&a0l ^(17U^(s10.00h"},
        {"HP", "850", {Density::Condensed, true}, "^&l1o ^&l8d ^&l0e ^&l64f ^&l0l ^9 ^(12U^(s16.67h"},
        {"Print to PDF", "852", {}, ""},
        {"OKI", "437", {}, "\x18 ^2 ^6 ^G^:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printinic(c.printer, c.par_prc, c.settings).setUp, codes(c.setUp)) << c.printer;

    EXPECT_EQ(printinic("HP", "852").symset, codes("^E ^9 ^&l6d ^(17U "));
    EXPECT_EQ(printinic("OKI", "").high.toLatin1().toHex(), "1b5b40040000001202");
}

TEST(CharacterPrinter, AJobIsInThePrintersCodePageAndEndsWithOnePageFeed)
{
    const QByteArray text = encode(u"Győr Ő ű é", CodePage::Cp1250);
    // The job arrives in CP1250 and leaves in the printer's code page. CP437 has no ő, so its ö,
    // 0x94, stands in, while CP852 has ő at 0x8b. A form feed at the end isn't doubled, and a
    // missing one is added.
    EXPECT_EQ(printinic("EPSON", "437").job(text + "\f"), "Gy\x94r \x99 \x81 \x82\f");
    EXPECT_EQ(printinic("EPSON", "852").job(text), "Gy\x8br \x8a \x81 \x82\f");
    EXPECT_EQ(printinic("HP", "437").job("a\x1b&l0H"), "a\x1b&l0H");
    EXPECT_EQ(printinic("HP", "437").job("a\f"), "a\x1b&l0H");
}

TEST(CharacterPrinter, TheReaderSeesNoControlStrings)
{
    for (const QString name : {"EPSON", "HP", "OKI"}) {
        const CharacterPrinter p = printinic(name, "850");
        EXPECT_EQ(p.readable(p.setUp + "1" + p.high + p.bold + "2A" + p.boldki + p.highki + "\r\n" + p.ujlap),
                  "12A\n\f");
    }
}

} // namespace
} // namespace zan
