#pragma once

#include "core/code_page.h"

// What the reader and the writer of dBase files both know about the bytes.
namespace zan::dbase {

// Offsets in the file header.
constexpr int recordCountAt = 4;
constexpr int headerLengthAt = 8;
constexpr int recordLengthAt = 10;
constexpr int codePageMarkAt = 29;
constexpr int headerSize = 32;

// Offsets in a field descriptor.
constexpr int typeAt = 11;
constexpr int displacementAt = 12;
constexpr int widthAt = 16;
constexpr int decimalsAt = 17;
constexpr int descriptorSize = 32;

constexpr char endOfDescriptors = 0x0d;
constexpr char endOfFile = 0x1a;
constexpr char deleteMark = '*';

// The first byte of a table.
constexpr quint8 withoutMemo = 0x03;
constexpr quint8 withPlainMemo = 0x83;
constexpr quint8 withCountedMemo = 0x8b;
constexpr quint8 withTwoXMemo = 0xf5;

constexpr int memoHeaderSize = 512;
constexpr int plainMemoBlock = 512;
constexpr int twoXBlockSizeAt = 6;
/// A memo that carries its length begins with four bytes of type and four of length.
constexpr int memoPrefixSize = 8;

struct CodePageMark {
    quint8 mark;
    CodePage page;
};

/// The first mark of each code page is the one that we write.
constexpr CodePageMark codePageMarks[] = {
    {0xc8, CodePage::Cp1250}, {0x64, CodePage::Cp852},  {0x03, CodePage::Cp1252}, {0x02, CodePage::Cp850},
    {0x01, CodePage::Cp437},  {0x1f, CodePage::Cp852},  {0x22, CodePage::Cp852},  {0x23, CodePage::Cp852},
    {0x58, CodePage::Cp1252}, {0x59, CodePage::Cp1252},
};

} // namespace zan::dbase
