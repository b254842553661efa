/*
 * Turns exceptions into errors and errors into the text shown to the user.
 */
#include "forms/error_text.h"

namespace zan {

Error asError(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return *error;
    return Error(QString::fromUtf8(failure.what()), std::source_location());
}

int errorCode(const Error& error)
{
    return 100 + static_cast<int>(error.kind());
}

QString procedureOf(const Error& error)
{
    QString signature = error.location().function_name();
    // "void zan::entry::F::g(int)" becomes "entry::F::g": the namespace prefix goes, then the
    // parameters, then everything up to the last space.
    return signature.remove("{anonymous}::").remove("zan::").section('(', 0, 0).section(' ', -1);
}

QString describeError(const Error& error)
{
    return QString("%1\nHibakód: %2\nEljárás: %3\nSorszám: %4")
        .arg(error.message(), QString::number(errorCode(error)), procedureOf(error),
             QString::number(error.location().line()));
}

} // namespace zan
