#include "core/safe_file.h"
#include "store/company_lock.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zan::test {
namespace {

using std::filesystem::perms;

/// Under the usual umask, as the program starts: a lock file is the group's at most, also one that an earlier version
/// left open to every account.
TEST(CompanyLock, ALockFileKeepsOtherAccountsOutAlsoWhereAnEarlierVersionLetThemIn)
{
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    keepFilesFromOtherAccounts();
    struct Case {
        const char* what;
        std::optional<unsigned> left; ///< as it stood before the lock
        unsigned rights;
    };
    const Case cases[] = {
        {"made by the lock", std::nullopt, 0640},
        {"left open to every account", 0666, 0660},
        {"left readable by every account", 0644, 0640},
        {"the group's already", 0660, 0660},
    };
    for (const Case& c : cases) {
        for (const QString& name : {CompanyLock::fileName(), QString("bevallas.lock")}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << name.toStdString());
            const QTemporaryDir folder;
            const std::string path = folder.filePath(name).toStdString();
            if (c.left) {
                writeFile(folder.filePath(name), "");
                std::filesystem::permissions(path, perms(*c.left));
            }
            const CompanyLock lock(folder.path(), Access::Shared, name);
            const auto rights = static_cast<unsigned>(std::filesystem::status(path).permissions() & perms::all);
            EXPECT_EQ(rights, c.rights) << std::oct << rights;
        }
    }
}

} // namespace
} // namespace zan::test
