/*
 * Opens and stores the two tables of a year's sheet in the company's export folder. openSheet
 * takes an exclusive lock, reads what exists, then creates or rebuilds what is missing, and hands
 * the lock over inside the OpenSheet it returns. storeSheet writes both tables back to the paths
 * kept in that same object.
 */
#include "payroll/flatrate/sheet_files.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/company.h"
#include "payroll/company/staged_restore.h"

#include <QFileInfo>

namespace zan::flatrate {

QString SheetFiles::first() const
{
    return QString("%1/atalkot%2.dbf").arg(folder).arg(ev);
}

QString SheetFiles::second() const
{
    // The digit 2 directly after the year marks the second table: atalkot2025.dbf is paired with
    // atalkot20252.dbf.
    return folder + "/atalkot" + QString::number(ev) + "2.dbf";
}

QString SheetFiles::settings() const
{
    return QString("%1/frmatalkot%2.mem").arg(folder).arg(ev);
}

QString SheetFiles::lockFile() const
{
    return QString("atalanyado%1.lock").arg(ev);
}

SheetFiles sheetFilesOf(const Company& company)
{
    return {exportFolderOf(company.installation(), company.employer()), company.ev()};
}

namespace {

Sheet readSheet(const QString& path)
{
    return fromTable(readDbase(path), QFileInfo(path).fileName());
}

void writeSheet(const QString& path, const Sheet& sheet)
{
    writeDbase(path, toTable(sheet));
}

/// The second table's own first row, then the first table's rows below it, every amount zero.
Sheet rebuiltSecond(const Sheet& second, const Sheet& first)
{
    Sheet rebuilt;
    if (!second.rows.empty())
        rebuilt.rows.push_back(second.rows.front());
    // A copy, so that zeroing the amounts leaves the first table untouched.
    Sheet taken = first;
    taken.zeroAmounts();
    for (const SheetRow& row : taken.rows) {
        // The second table's own first row is already in place, so the revenue row is not added
        // twice: 37 rows in the first table give 1 + 36.
        if (!second.rows.empty() && row.megnev.startsWith(row::bevetel))
            continue;
        rebuilt.rows.push_back(row);
    }
    return rebuilt;
}

} // namespace

OpenSheet openSheet(const SheetFiles& files)
{
    // Comes before the lock, whose file is placed in this folder.
    makeFolder(files.folder);
    OpenSheet open{files, {}, {}, nullptr};
    try {
        open.lock = std::make_unique<CompanyLock>(files.folder, Access::Exclusive, files.lockFile());
    } catch (const Error& error) {
        // Only a lock held elsewhere gets the message about the year; other errors pass on
        // unchanged.
        if (error.kind() != ErrorKind::Busy)
            throw;
        throw Error(ErrorKind::Busy,
                    QString("A %1. évi átalányadós lapot éppen más használja, most nem nyitható meg.").arg(files.ev));
    }
    const bool firstExists = QFileInfo::exists(files.first());
    const bool secondExists = QFileInfo::exists(files.second());
    // Everything is read before anything is written, so that a damaged table leaves both as they are.
    if (firstExists)
        open.first = readSheet(files.first());
    if (secondExists)
        open.second = readSheet(files.second());
    if (!firstExists)
        writeSheet(files.first(), open.first);
    if (!secondExists) {
        // A missing second table starts with the same rows as the first, so the two match row for
        // row.
        open.second = open.first;
        open.second.zeroAmounts();
        writeSheet(files.second(), open.second);
    } else if (open.second.rows.size() < open.first.rows.size()) {
        // A second table with fewer rows keeps just its first row's amounts; the others restart at
        // zero.
        open.second = rebuiltSecond(open.second, open.first);
        writeSheet(files.second(), open.second);
    }
    return open;
}

void storeSheet(const OpenSheet& sheet)
{
    makeFolder(sheet.files.folder);
    writeSheet(sheet.files.first(), sheet.first);
    writeSheet(sheet.files.second(), sheet.second);
}

} // namespace zan::flatrate
