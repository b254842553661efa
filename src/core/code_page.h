#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zan {

/// The one-byte character sets of the files that banks, authorities and printers take. Each has its number as value.
enum class CodePage { Cp437 = 437, Cp850 = 850, Cp852 = 852, Cp1250 = 1250, Cp1252 = 1252 };

std::optional<CodePage> codePageOf(int number);

/// One byte for each QChar, so that widths hold. A letter that the code page lacks becomes the nearest one it has
/// (ő becomes ö, Á becomes A), and any other character "?".
QByteArray encode(QStringView text, CodePage page);
/// The same written at `out`, which must have room for a byte for each character; gives the end. For a file made
/// piece by piece.
char* encodeInto(QStringView text, CodePage page, char* out);
QString decode(QByteArrayView bytes, CodePage page);

/// For a text file of unknown origin: UTF-8 (with or without its mark) if it is valid as such, else the code page.
QString decodeUtf8Or(QByteArrayView bytes, CodePage page);

/// A text file of unknown origin: UTF-8 where it is that, else in code page 1250.
QString decodeText(QByteArrayView bytes);

} // namespace zan
