/*
 * Finds a free file name in a series that is numbered by the day, and writes the file under it. A
 * DailySeries supplies the naming rule as two functions, one that makes a name from a number and
 * one that recognises the day's files, so the search and the writing know nothing of the formats.
 */
#include "files/daily_numbering.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"

#include <QDir>
#include <QFileInfo>

namespace zan {

NumberedFile nextFileOfDay(const DailySeries& series)
{
    const QDir folder(series.folder);
    // Hidden and system files are listed as well, because they also occupy a name.
    const QStringList present = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    int number = 1;
    for (const QString& name : present)
        number += series.isOfTheDay(name) ? 1 : 0;
    // The count is only a starting point. If files 2 and 3 are left after 1 was removed, the count
    // suggests 3, which is taken, and the result is 4.
    for (;; ++number) {
        const QString name = series.nameOf(number);
        if (name.isEmpty())
            throw Error(ErrorKind::FileAccess,
                        "A mai napra nem maradt szabad állománynév: " + QDir::toNativeSeparators(series.folder));
        // A link to nothing does not exist, yet the name is taken.
        const QFileInfo file(folder.filePath(name));
        if (!file.exists() && !file.isSymLink())
            return {number, file.filePath()};
    }
}

NumberedFile writeNextFileOfDay(const DailySeries& series,
                                const std::function<QByteArray(const NumberedFile& file)>& content)
{
    // Each round searches the folder afresh and calls content again, since the number may have
    // changed; content must therefore bear being called more than once.
    for (;;) {
        const NumberedFile file = nextFileOfDay(series);
        if (writeNewFile(file.path, content(file)))
            return file;
    }
}

DailySeries serialOfDay(const QString& folder, Date day, const QString& extension)
{
    const QString date = day.toDigits();
    const QString ending = extension.startsWith(u'.') ? extension : u'.' + extension;
    return {
        .folder = folder,
        .nameOf = [=](int number) { return number > 9999 ? QString() : date + zeroPadded(number, 4) + ending; },
        .isOfTheDay =
            [=](const QString& name) { return name.startsWith(date) && name.endsWith(ending, Qt::CaseInsensitive); },
    };
}

DailySeries treasuryOfDay(const QString& folder, Date day)
{
    static const QString months = "123456789ABC";
    static const QString sequence = "123456789abcdefghijklmnopqrstuvwxyz";
    // 2 April 2025 gives "CSA5402", and the tenth file of that day is "CSA5402a.txt".
    const QString stem = "CSA" + QString::number(day.year() % 10) + months[day.month() - 1] + zeroPadded(day.day(), 2);
    return {
        .folder = folder,
        .nameOf =
            [=](int number) { return number > sequence.size() ? QString() : stem + sequence[number - 1] + ".txt"; },
        .isOfTheDay =
            [=](const QString& name) {
                // The five characters after the stem are one of the sequence and ".txt".
                return name.size() == stem.size() + 5 && name.startsWith(stem, Qt::CaseInsensitive)
                       && name.endsWith(".txt", Qt::CaseInsensitive);
            },
    };
}

} // namespace zan
