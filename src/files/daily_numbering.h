#pragma once

#include "core/date.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Files that a bank or an authority takes numbered by the day: the second one of a day gets the number 2.
namespace zan {

/// The names that one kind of file takes in one folder on one day.
struct DailySeries {
    QString folder;
    /// The file name that the number gives, from 1 on; empty for a number beyond the last that the series has.
    std::function<QString(int number)> nameOf;
    /// Whether a file of the folder counts as one of the day's of this kind.
    std::function<bool(const QString& fileName)> isOfTheDay;
};

struct NumberedFile {
    int number = 0; ///< What the file's head record carries.
    QString path;
};

/// The next file of the day: one more than the number of the day's files in the folder, and from there on the first
/// number whose name is not in use, so that a file removed in between never makes a new one replace another.
/// Throws when the series has no free name left.
NumberedFile nextFileOfDay(const DailySeries& series);

/// Writes the next file of the day with the content that `content` makes for its number and name. The file takes the
/// name only whole and only where no file has it by then, so that two users who export at the same moment each keep a
/// file of their own: a name that the other took moves the export on to the next. A failure takes no name.
NumberedFile writeNextFileOfDay(const DailySeries& series,
                                const std::function<QByteArray(const NumberedFile& file)>& content);

/// The day as yyyymmdd, a serial of four digits and the extension: "202504020001.121".
DailySeries serialOfDay(const QString& folder, Date day, const QString& extension);

/// The treasury's: "CSA", the last digit of the year, the month as one character (1 to 9, then A, B and C), the day in
/// two digits, a character of the sequence (1 to 9, then a to z) and ".txt". The treasury's head record carries the
/// number less one, the files of the day before it.
DailySeries treasuryOfDay(const QString& folder, Date day);

} // namespace zan
