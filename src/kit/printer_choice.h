#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;

namespace zan {

struct WindowContext;

/// Lets the user choose one of the printers (`frmNyomtato`). Nothing if they cancel.
/// `settingsOf` gives the printer whose properties the user may set, or null for one that has none.
std::optional<QString> askForPrinter(const WindowContext& context, const QStringList& names, const QString& current,
                                     const std::function<QPrinter*(const QString&)>& settingsOf);

} // namespace zan
