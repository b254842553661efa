#pragma once

#include "core/error.h"

#include <QStringList>

#include <exception>
#include <functional>

namespace zan {

class Clock;
class Installation;
class Prompter;

/// The state of the run at the moment of a failure. It is written to files that leave the house, so it is a fixed
/// list of harmless facts and never holds a password.
struct Circumstances {
    bool administrator = false;
    QString companyName = {};
    QString database = {};                 ///< Empty when no company is open.
    QStringList windows = {};              ///< In the order of opening.
    QString control = {};                  ///< "form.control" of the focus.
    std::optional<QString> editState = {}; ///< Only where the active form has an editing bar.
    int lastKey = 0;
    QStringList variables = {}; ///< "name = value"
};

/// Where every unexpected failure ends up: it tells the user, logs real faults, and says how to go on.
class ErrorHandler {
public:
    enum class Outcome { Abandon, Retry, ShutDown };

    ErrorHandler(const Installation& installation, const Clock& clock, Prompter& prompter);

    Outcome handle(const std::exception& failure, const Circumstances& circumstances);
    /// Overwrites the two dump files, as far as they can be written.
    void writeDumps(const Circumstances& circumstances) const;

    /// Shows the administrator the block that was just logged.
    std::function<void(const QString& block)> showLogged;

private:
    QString report(const Error& error, const QString& message, const Circumstances& circumstances) const;
    QString status(const Circumstances& circumstances) const;
    Outcome log(const QString& report, bool administrator);

    const Installation& m_installation;
    const Clock& m_clock;
    Prompter& m_prompter;
};

} // namespace zan
