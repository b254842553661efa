#pragma once

#include "core/date.h"

#include <QStringList>

#include <functional>

namespace zan {
class Clock;
class Company;
class Database;
class Progress;
class Prompter;
} // namespace zan

// The import of data from outside into the open company: the older DOS edition's tables, another payroll system's
// files, or the tables of another company of this program.
namespace zan::service {

struct ImportChoices {
    QString folder;
    QStringList files; ///< In the order of work, as the folder lists them.
    bool validate = true;
    bool rebuild = true;
    bool zap = true; ///< Each target is emptied before its rows come in.
};

struct ImportSetting {
    Prompter& prompter;
    Progress& progress;
    const Clock& clock;
    std::function<void(const QString&)> showReport = {};
    /// Called when the company's registry row has changed.
    std::function<void()> employerChanged = {};
};

/// What a folder offers: the tables of a company database of this program that it holds, else its ".DBF" files;
/// every name in upper case, sorted.
QStringList importableFiles(const QString& folder);

/// The table of the company that a file's rows go to; empty when it goes to none.
QString importTarget(const QString& fileName, int taxYear, const Database& db);

/// Works the chosen files in their order, then validates and reindexes as chosen. The company is held alone
/// meanwhile and shared again afterwards. False when it could not be had alone, or the folder is refused; the user
/// has then been told why.
bool runImport(Company& company, const ImportChoices& choices, const ImportSetting& setting);

// The rules that every conversion shares.

/// The letters that the older edition's code page turned into others, put back.
QString repaired(const QString& text);
/// Trimmed, repaired, and every word begun with a capital.
QString repairedProper(const QString& text);
/// Of "yymmdd" or "yyyymmdd"; a two-digit year lies in the hundred years that end with the clock's year. The empty
/// date for anything else.
Date importedDate(const QString& text, const Clock& clock);
/// The characters laid into the digit places of a picture such as "99999999-9-99".
QString laidInto(const QString& text, const QString& picture);

} // namespace zan::service
