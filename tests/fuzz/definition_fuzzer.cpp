// A libFuzzer target: whatever the bytes of a field-definition table, reading it gives the definition or an Error.
// An even first byte reads the rest as a return's import-file definition, an odd one as the pension registry's.

#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/returns/abev_walk.h"
#include "payroll/returns/nyenyi_export.h"

#include <QDir>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using namespace zan;

    static const QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath("fuzz_mezodef.dbf");
    if (size == 0)
        return 0;
    writeFile(path, QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    try {
        if (data[0] % 2 == 0)
            returns::readAbevDefinition(path, "fuzz_mezodef");
        else
            returns::readNyenyiDefinition(path, "fuzz_mezodef");
    } catch (const Error&) {
        // A clear refusal is the right answer to a damaged table.
    }
    return 0;
}
