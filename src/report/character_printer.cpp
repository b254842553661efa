/*
 * Derives a printer's control strings from its name and code page, and uses the same strings to
 * convert finished lists. printinic() finds the kind, has one of the set-codes functions fill the
 * strings, and only then joins some of them into `setUp`. Lists are stored in code page 1250 by
 * writeListFile(); job() recodes them for the printer, while readable() strips the control strings
 * for the screen. For a PDF printer all these strings stay empty.
 */
#include "report/character_printer.h"

#include "core/number.h"
#include "core/safe_file.h"

namespace zan {
namespace {

const QString formFeed = "\x0c";
const QString condensedOn = "\x0f";
const QString condensedOff = "\x12";
const QString cancelLine = "\x18";

QString esc(const QString& command)
{
    return u'\x1b' + command;
}

/// Commands that are each followed by a blank.
QString escEach(const QStringList& commands)
{
    QString result;
    for (const QString& command : commands)
        result += esc(command) + u' ';
    return result;
}

// The first match decides: a name with both "HP" and "PDF" in it counts as an HP printer.
PrinterKind kindOf(const QString& printerName)
{
    const QString name = printerName.toUpper();
    if (name.contains("EPSON"))
        return PrinterKind::Epson;
    if (name.contains("HP"))
        return PrinterKind::Hp;
    return name.contains("PDF") ? PrinterKind::Pdf : PrinterKind::Other;
}

// Any other code page gives an empty string, on which hpPageSetUp() leaves out the command for the
// symbol set.
QString hpSymbolSet(const QString& codePage)
{
    return codePage == "437" ? "10U" : codePage == "850" ? "12U" : codePage == "852" ? "17U" : "";
}

/// What Epson's printers and the other matrix printers have in common.
void setMatrixCodes(CharacterPrinter& p, const QString& reset)
{
    p.symset = reset + (p.prc == CodePage::Cp852 ? "" : escEach({"6"}));
    p.ujlap = formFeed;
    p.normal = condensedOff;
    p.condsd = condensedOn;
    p.wide = esc("W1");
    p.wideki = esc("W0");
    p.page80 = esc("0");
}

void setEpsonCodes(CharacterPrinter& p)
{
    setMatrixCodes(p, escEach({"@", "2", "x0"}) + condensedOff);
    p.elit = esc("M");
    p.elitki = esc("P");
    p.bold = escEach({"x1"}) + esc("k1");
    p.boldki = esc("x0");
    p.high = esc("w1");
    p.highki = esc("w0");
}

void setOtherCodes(CharacterPrinter& p)
{
    setMatrixCodes(p, cancelLine + u' ' + escEach({"2"}));
    p.elit = esc(":");
    // Copies what setMatrixCodes() has set, so that call has to come first.
    p.elitki = p.normal;
    p.bold = esc("G");
    p.boldki = esc("H");
    // The command contains zero characters. QStringLiteral keeps them, whereas a QString made from
    // a plain char pointer would end at the first one, after three characters.
    p.high = esc(QStringLiteral("[@\x04\0\0\0\x12\x02"));
    p.highki = esc(QStringLiteral("[@\x04\0\0\0\x11\x01"));
}

void setHpCodes(CharacterPrinter& p)
{
    p.symset = escEach({"E", "9", "&l6d", "(" + hpSymbolSet(QString::number(static_cast<int>(p.prc)))});
    p.ujlap = esc("&l0H");
    p.normal = esc("(s10.00h");
    p.condsd = esc("(s16.67h");
    p.elit = esc("(s12.00h");
    p.elitki = p.normal;
    p.bold = esc("(s3b");
    p.boldki = esc("(s0b");
    p.high = esc("(s5h24V");
    p.highki = esc("(s10h10V");
    p.page80 = esc("&l8d");
}

QString hpPageSetUp(const QString& par_prc, bool landscape)
{
    const QString page = landscape ? escEach({"&l1o", "&l8d", "&l0e", "&l64f", "&l0l", "9"})
                                   : escEach({"&l0o", "&l0e", "&l0l", "&l6d", "&l72f", "&a0l"});
    const QString symbolSet = hpSymbolSet(par_prc.trimmed());
    return symbolSet.isEmpty() ? page : page + esc("(" + symbolSet);
}

/// Letters that the printers lack come out as the nearest that they have.
char printableByte(char byte)
{
    constexpr std::pair<uchar, uchar> substitutes[] = {
        {206, 143}, {215, 73},  {221, 79},  {158, 153}, {213, 153}, {223, 153}, {228, 85},
        {218, 154}, {229, 154}, {242, 148}, {245, 148}, {251, 129}, {252, 129},
    };
    // The table holds bytes of the encoded text, all of them 158 or higher, so the control
    // strings, which are plain ASCII, pass through unchanged. The cast matters where char is
    // signed: such bytes would be negative and match nothing.
    for (const auto& [lacking, nearest] : substitutes) {
        if (static_cast<uchar>(byte) == lacking)
            return static_cast<char>(nearest);
    }
    return byte;
}

} // namespace

QString CharacterPrinter::readable(QString list) const
{
    // A string that contains another goes first.
    for (const QString& code :
         {setUp, symset, high, highki, bold, boldki, elit, elitki, normal, condsd, wide, wideki, page80})
        list.remove(code);
    // Replacing an empty string would put a form feed around every character, hence the test for
    // printers without a `ujlap`.
    if (!ujlap.isEmpty())
        list.replace(ujlap, formFeed);
    return list.remove(u'\r');
}

QByteArray CharacterPrinter::job(const QByteArray& listFile) const
{
    // The list may end with the printer's own page feed or with a plain form feed. One is taken
    // off before `ujlap` is added, or an empty page would follow the last.
    QString list = decode(listFile, CodePage::Cp1250);
    if (list.endsWith(ujlap))
        list.chop(ujlap.size());
    else if (list.endsWith(formFeed))
        list.chop(1);

    QByteArray bytes = encode(list + ujlap, prc);
    // Has to follow encode(), because the substitutes are byte values and not characters.
    std::ranges::transform(bytes, bytes.begin(), printableByte);
    return bytes;
}

CharacterPrinter printinic(const QString& printerName, const QString& par_prc, const CharacterSettings& settings)
{
    CharacterPrinter p{printerName, kindOf(printerName)};
    // Set before the codes are filled in, as setMatrixCodes() and setHpCodes() read it. A number
    // that is no known code page falls back to 437.
    p.prc = codePageOf(Number::parseLeading(par_prc).toInt()).value_or(CodePage::Cp437);
    switch (p.kind) {
    case PrinterKind::Epson: setEpsonCodes(p); break;
    case PrinterKind::Hp: setHpCodes(p); break;
    case PrinterKind::Other: setOtherCodes(p); break;
    case PrinterKind::Pdf: break;
    }

    // `landscape` has an effect only on HP printers, `letterQuality` only on the others.
    p.setUp = p.kind == PrinterKind::Hp ? hpPageSetUp(par_prc, settings.landscape)
                                        : p.symset + (settings.letterQuality ? p.bold : p.boldki);
    p.setUp += settings.density == Density::Normal ? p.normal : settings.density == Density::Elite ? p.elit : p.condsd;
    return p;
}

void writeListFile(const QString& path, QString list)
{
    // Existing CR LF pairs are first reduced to LF; otherwise the second step would turn them into
    // CR CR LF.
    writeFile(path, encode(list.replace("\r\n", "\n").replace(u'\n', "\r\n"), CodePage::Cp1250));
}

} // namespace zan
