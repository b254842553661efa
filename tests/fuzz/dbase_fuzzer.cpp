// A libFuzzer target: whatever the bytes, the reader gives a table or an Error.
// The input is a table file, optionally followed by "MEMO" and its memo file.

#include "core/error.h"
#include "files/dbase.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf(QByteArrayView("MEMO"));
    try {
        if (split < 0)
            zan::parseDbase(input, {}, "fuzz", zan::CodePage::Cp852);
        else
            zan::parseDbase(input.first(split), input.sliced(split + 4), "fuzz", zan::CodePage::Cp852);
    } catch (const zan::Error&) {
        // Refusing damaged input is the right outcome.
    }
    return 0;
}
