/*
 * Reads a numbered series of files back and checks where it ends. A gap is reported without
 * stopping the test, so the result may be shorter than count and later files move to lower
 * indexes.
 */
#include "support/numbered_files.h"

#include "core/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace zan::test {

std::vector<QByteArray> numberedFiles(const DailySeries& series, int count)
{
    const QDir folder(series.folder);
    std::vector<QByteArray> files;
    for (int number = 1; number <= count; ++number) {
        const QString path = folder.filePath(series.nameOf(number));
        if (QFileInfo::exists(path))
            files.push_back(readFile(path));
        else
            ADD_FAILURE() << "missing: " << path.toStdString();
    }
    // With a count of 3, number 4 must not exist; higher numbers are not looked at.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(series.nameOf(count + 1))))
        << series.nameOf(count + 1).toStdString();
    return files;
}

int holding(const std::vector<QByteArray>& files, const QByteArray& text)
{
    // A file counts once, however often it holds the text.
    return static_cast<int>(std::ranges::count_if(files, [&](const QByteArray& file) { return file.contains(text); }));
}

} // namespace zan::test
