// A libFuzzer target: whatever the bytes of an outside table, the import's conversion of it stores rows or refuses
// with an Error. The first byte names the file, as the older edition or the other payroll system calls it; the rest
// is the table. Each input works in a transaction that is rolled back, so every run meets the same sample company.

#include "core/clock.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "payroll/service/import_work.h"
#include "store/transaction.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>
#include <QTemporaryDir>

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using namespace zan;
    using namespace zan::service;

    static const char* const names[] = {"BERALK25.DBF", "BERALL25.DBF", "BERL2503.DBF", "BERNAP.DBF",  "ZANBER.DBF",
                                        "ZANKOD9.DBF",  "ZANLST.DBF",   "ZANALK.DBF",   "PENZTAR.DBF", "AVEVO.DBF",
                                        "BDOLTOR.DBF",  "BKOD.DBF",     "BLEVUT.DBF",   "ZANLEVON.DBF"};
    static int argc = 1;
    static char program[] = "fuzzer";
    static char* argv[] = {program, nullptr};
    static const QCoreApplication application(argc, argv);
    static test::TestCompany company(2025, test::Content::Sample);
    static const QTemporaryDir source;
    static ScriptedPrompter prompter;
    static SilentProgress progress;
    static const FixedClock clock(Date(2025, 3, 15));
    static const ImportChoices choices{.folder = source.path()};
    static const ImportSetting setting{prompter, progress, clock};
    if (size == 0)
        return 0;

    const QString name = names[data[0] % std::size(names)];
    const QString path = QDir(source.path()).filePath(name);
    writeFile(path, QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    Database& db = company.db();
    const QString target = importTarget(name, 2025, db);
    try {
        SourceFile file = readOlderFile(path);
        ImportWork work{company.company(), db, choices, setting, 2025};
        const Transaction rolledBack(db);
        if (!convertOtherSystemFile(work, name, file))
            convertOlderTable(work, name, target, file);
    } catch (const Error&) {
        // Refusing a damaged or unfitting file is the right outcome.
    }
    prompter.takeTexts();
    QFile::remove(path);
    return 0;
}
