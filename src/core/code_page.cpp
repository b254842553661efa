#include "core/code_page.h"

#include "core/text.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zan {
namespace {

constexpr int halfSize = 128;

// The characters of the bytes 128 to 255; below them every code page is ASCII.
// clang-format off
constexpr char16_t upperHalf437[] =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
static_assert(std::size(upperHalf437) == halfSize + 1);

constexpr char16_t upperHalf850[] =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒ"
    u"áíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
    u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00ad±‗¾¶§÷¸°¨·¹³²■\u00a0";
static_assert(std::size(upperHalf850) == halfSize + 1);

constexpr char16_t upperHalf852[] =
    u"ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×č"
    u"áíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
    u"└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
    u"ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00ad˝˛ˇ˘§÷¸°¨˙űŘř■\u00a0";
static_assert(std::size(upperHalf852) == halfSize + 1);

constexpr char16_t upperHalf1250[] =
    u"€\u0081‚\u0083„…†‡\u0088‰Š‹ŚŤŽŹ\u0090‘’“”•–—\u0098™š›śťžź"
    u"\u00a0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00ad®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż"
    u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"
    u"ŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙";
static_assert(std::size(upperHalf1250) == halfSize + 1);

constexpr char16_t upperHalf1252[] =
    u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ"
    u"\u00a0¡¢£¤¥¦§¨©ª«¬\u00ad®¯°±²³´µ¶·¸¹º»¼½¾¿"
    u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
    u"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ";
static_assert(std::size(upperHalf1252) == halfSize + 1);
// clang-format on

QStringView upperHalf(CodePage page)
{
    // By its known length: a view of a bare array would look for its end.
    switch (page) {
    case CodePage::Cp437: return QStringView(upperHalf437, halfSize);
    case CodePage::Cp850: return QStringView(upperHalf850, halfSize);
    case CodePage::Cp852: return QStringView(upperHalf852, halfSize);
    case CodePage::Cp1250: return QStringView(upperHalf1250, halfSize);
    case CodePage::Cp1252: return QStringView(upperHalf1252, halfSize);
    }
    return QStringView(upperHalf1250, halfSize);
}

/// A plainer character that reads the same, or "?".
QChar lookalike(QChar c)
{
    constexpr QStringView fancy = u"őŐűŰ–—„”“‘’\u00a0";
    constexpr QStringView plain = u"öÖüÜ--\"\"\"'' ";
    if (const qsizetype at = fancy.indexOf(c); at >= 0)
        return plain[at];
    const QString bare = withoutAccents(c);
    return bare.size() == 1 && bare[0] != c ? bare[0] : u'?';
}

/// The byte of each character from U+0080 to U+02FF that an upper half holds, 0 for one that it lacks: the accented
/// letters lie there, and are found so without a search.
using LatinBytes = std::array<uchar, 0x300 - halfSize>;

LatinBytes latinBytesOf(QStringView upper)
{
    LatinBytes bytes{};
    // From the end, so that of a character held twice the first byte stays, as a search would find it.
    for (qsizetype at = halfSize - 1; at >= 0; --at) {
        const char16_t c = upper[at].unicode();
        if (c >= halfSize && c < halfSize + bytes.size())
            bytes[c - halfSize] = static_cast<uchar>(halfSize + at);
    }
    return bytes;
}

const LatinBytes& latinBytes(CodePage page)
{
    static const LatinBytes cp437 = latinBytesOf(upperHalf(CodePage::Cp437));
    static const LatinBytes cp850 = latinBytesOf(upperHalf(CodePage::Cp850));
    static const LatinBytes cp852 = latinBytesOf(upperHalf(CodePage::Cp852));
    static const LatinBytes cp1250 = latinBytesOf(upperHalf(CodePage::Cp1250));
    static const LatinBytes cp1252 = latinBytesOf(upperHalf(CodePage::Cp1252));
    switch (page) {
    case CodePage::Cp437: return cp437;
    case CodePage::Cp850: return cp850;
    case CodePage::Cp852: return cp852;
    case CodePage::Cp1250: return cp1250;
    case CodePage::Cp1252: return cp1252;
    }
    return cp1250;
}

char encodeCharacter(QChar c, QStringView upper, const LatinBytes& latin)
{
    if (c.unicode() < halfSize)
        return c.toLatin1();
    if (c.unicode() < halfSize + latin.size() && latin[c.unicode() - halfSize] != 0)
        return static_cast<char>(latin[c.unicode() - halfSize]);
    const qsizetype at = upper.indexOf(c);
    return at >= 0 ? static_cast<char>(halfSize + at) : encodeCharacter(lookalike(c), upper, latin);
}

} // namespace

std::optional<CodePage> codePageOf(int number)
{
    for (const CodePage page :
         {CodePage::Cp437, CodePage::Cp850, CodePage::Cp852, CodePage::Cp1250, CodePage::Cp1252}) {
        if (static_cast<int>(page) == number)
            return page;
    }
    return std::nullopt;
}

QByteArray encode(QStringView text, CodePage page)
{
    const QStringView upper = upperHalf(page);
    const LatinBytes& latin = latinBytes(page);
    // The lower half is ASCII in every code page: the bulk of a text goes across at once.
    QByteArray bytes = text.toLatin1();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() >= halfSize)
            bytes[i] = encodeCharacter(text[i], upper, latin);
    }
    return bytes;
}

char* encodeInto(QStringView text, CodePage page, char* out)
{
    const QStringView upper = upperHalf(page);
    const LatinBytes& latin = latinBytes(page);
    const qsizetype size = text.size();
    const char16_t* const in = text.utf16();
    const auto one = [&](char16_t c) {
        return c < halfSize ? static_cast<char>(c) : encodeCharacter(QChar(c), upper, latin);
    };
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen characters at a time, packed to their bytes at once when they are all in the lower half.
    const __m128i beyondLower = _mm_set1_epi16(static_cast<short>(0xff80));
    for (; i + 16 <= size; i += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
        const __m128i beyond = _mm_and_si128(_mm_or_si128(first, second), beyondLower);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
        } else {
            for (qsizetype k = i; k < i + 16; ++k)
                out[k] = one(in[k]);
        }
    }
#endif
    // Four characters at a time, which is the bulk of a text when they are all in the lower half.
    for (; i + 4 <= size; i += 4) {
        quint64 four = 0;
        std::memcpy(&four, in + i, sizeof four);
        const bool lower = !(four & 0xff80'ff80'ff80'ff80ULL);
        out[i] = lower ? static_cast<char>(four) : one(in[i]);
        out[i + 1] = lower ? static_cast<char>(four >> 16) : one(in[i + 1]);
        out[i + 2] = lower ? static_cast<char>(four >> 32) : one(in[i + 2]);
        out[i + 3] = lower ? static_cast<char>(four >> 48) : one(in[i + 3]);
    }
    for (; i < size; ++i)
        out[i] = one(in[i]);
    return out + size;
}

QString decode(QByteArrayView bytes, CodePage page)
{
    const QStringView upper = upperHalf(page);
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [&](uchar byte) { return byte < halfSize ? QChar(byte) : upper[byte - halfSize]; });
    return text;
}

QString decodeUtf8Or(QByteArrayView bytes, CodePage page)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? decode(bytes, page) : text;
}

QString decodeText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? decode(bytes, CodePage::Cp1250) : text;
}

} // namespace zan
