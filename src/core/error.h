#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <source_location>
#include <string>

namespace zan {

/// What the error handler tells apart when it words a message and decides whether to log it.
enum class ErrorKind {
    General,
    FileMissing,
    FileAccess, ///< Denied, or the place cannot be reached.
    FileInUse,  ///< Another program holds the file.
    DiskFull,
    Damaged,  ///< A file or database is not what it should be.
    Busy,     ///< Another user holds the company or the table.
    Conflict, ///< Another user changed the row meanwhile.
    Overflow, ///< A number does not fit where it must go.
    Rule,     ///< A field's validation rule is broken.
    Duplicate,
    DivisionByZero,
    Printer,
    PrinterDriver,
    Expression,
    Refused, ///< What was asked is not allowed; the message says why.
};

/// A failure of a file or a database as a whole rather than of what was being written to it: anything else written
/// there would meet it too (not writable, the disk full, busy, damaged, missing).
bool isFaultOfTheFile(ErrorKind kind);

/// A failure that ends the running operation. Its message is Hungarian and names the thing that failed.
class Error : public std::exception {
public:
    Error(ErrorKind kind, QString message, std::source_location location = std::source_location::current());
    explicit Error(QString message, std::source_location location = std::source_location::current());

    ErrorKind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const std::source_location& location() const { return m_location; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    ErrorKind m_kind;
    QString m_message;
    std::string m_utf8;
    std::source_location m_location;
};

/// Something that the user can mend: what to tell them, and the field to put them on, if any.
struct Refusal {
    QString text;
    QString field = {};

    bool operator==(const Refusal&) const = default;
};

/// The outcome of a check: nothing if all is well.
using Verdict = std::optional<Refusal>;

} // namespace zan
