#pragma once

#include <QString>

namespace zan {

// Each gives an empty text when the user cancels. A filter reads "Archívum (*.zip);;Minden fájl (*)".

QString pickFolder(const QString& title, const QString& start);
QString pickFile(const QString& title, const QString& start, const QString& filter = {});
QString pickSaveFile(const QString& title, const QString& proposal, const QString& filter = {});

} // namespace zan
