#pragma once

#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace zan {

/// Lets the user choose one of the printers. Nothing if they cancel.
/// `settingsOf` gives the printer whose properties the user may set, or null for one that has none.
std::optional<QString> askForPrinter(QWidget* parent, const QStringList& names, const QString& current,
                                     const std::function<QPrinter*(const QString&)>& settingsOf);

} // namespace zan
