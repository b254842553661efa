#pragma once

#include "core/code_page.h"
#include "payroll/company/program.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace zan {
class Company;
class Progress;
class Prompter;
struct DataTable;
namespace expr {
class Scope;
}
} // namespace zan

namespace zan::returns {

/// The save dialog of an export.
struct SaveQuestion {
    QString caption;     ///< "Export file:"
    QString folder;      ///< Where the dialog starts.
    QString defaultName; ///< "25T1011.imp"
    QString type;        ///< "IMP"
};

/// What an export asks of the desktop. The form layer answers it; a test scripts it.
struct ExportDesk {
    /// The full path chosen, or empty when the user cancels.
    std::function<QString(const SaveQuestion&)> askFile;
    /// Opens a written file in the read-only viewer and does not wait for it.
    std::function<void(const QString& path, CodePage codePage)> showFile;
    /// Starts a program with exactly these arguments in that working folder, through no shell, and does not wait
    /// for it. False when it cannot be started.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> start;
};

/// Starts a program as ExportDesk::start does.
using zan::startDetached;

/// Everything around an export: the company, what its expressions see besides the rows, and the user.
struct Exporting {
    Company& company;
    const expr::Scope& scope; ///< Usually a CompanyScope.
    Prompter& prompter;
    ExportDesk desk;
    Progress* progress = nullptr;
};

/// The folder in which a save dialog starts when no folder is set: the user's documents.
QString documentsFolder();

/// The definition table's file: the installation's copy before the build's. Empty when there is none.
/// `definition` is given as the callers have it, without extension: `reports\25T1011_mezodef`.
QString definitionFile(const Exporting& exporting, const QString& definition);

/// Tells the user that a definition table is missing.
void tellMissingDefinition(Prompter& prompter, const QString& definition);
/// Tells the user that a definition table has no row, so that no file is made of it.
void tellEmptyDefinition(Prompter& prompter, const QString& definition);
/// The definition as this system writes a path: `reports/25T1011_mezodef` where the callers write a backslash.
QString shownDefinition(const QString& definition);

/// A definition table, read whole. Throws an Error that names the table when it cannot be read or lacks a column.
DataTable readDefinition(const QString& path, const QStringList& requiredColumns);

/// The flags of a definition row's `dinamikus`, which the walks test as parts of the text: filled with blanks to the
/// column's width, as the table stores them, so that a flag written with its blank ("SKIP ") is found at the end too.
QString definitionFlags(const DataTable& table, std::size_t row);

/// The text that an error of a definition row gets: the table, the row and what went wrong.
QString definitionFault(const QString& definition, const QString& row, const QString& reason);

/// A value's line breaks as blanks, so that no value can start a line of its own.
QString withoutLineBreaks(QString text);
bool hasLineBreaks(QStringView text);

/// Writes the lines of an export file in a code page, each without its trailing blanks and ended by CR LF, a piece at
/// a time, so that a file of many lines takes no second copy of itself in memory.
class LineWriter {
public:
    LineWriter(QIODevice& file, CodePage page);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    /// A line made of these parts, one after the other.
    void line(std::initializer_list<QStringView> parts);
    /// A line of bytes that are in the code page already and end in no blank, then a text.
    void line(std::initializer_list<QByteArrayView> lead, QStringView text);
    /// A line of these parts filled up with blanks to `width`, then `end`, which is a character of ASCII but a blank.
    void paddedLine(std::initializer_list<QStringView> parts, qsizetype width, char end);

private:
    /// Makes room for a line of this many bytes.
    void room(qsizetype size)
    {
        if (m_end - m_out < size)
            makeRoom(size);
    }
    void makeRoom(qsizetype size);
    void flush();

    QIODevice& m_file;
    CodePage m_page;
    QByteArray m_piece;
    char* m_out;
    char* m_end; ///< Where m_piece ends.
};

/// What a file name cannot hold, in the way safeFileName() does, and the accents of the letters taken off.
QString plainFileName(const QString& name);

} // namespace zan::returns
