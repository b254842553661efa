#pragma once

#include <QString>

namespace zan {

// Each gives an empty text when the user cancels. A filter reads "Archívum (*.zip);;Minden fájl (*)".

QString pickFolder(const QString& title, const QString& start);
QString pickFile(const QString& title, const QString& start, const QString& filter = {});
/// The same with the captions of the file name's box and of the button that opens.
QString pickFile(const QString& title, const QString& start, const QString& filter, const QString& nameCaption,
                 const QString& openCaption);
QString pickSaveFile(const QString& title, const QString& proposal, const QString& filter = {});

} // namespace zan
