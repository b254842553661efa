#pragma once

#include <QStringList>

namespace zan::test {

/// The text of a PDF as pdftotext reads it, line by line, with every run of blanks (no-break ones too) as one blank.
/// Throws if the file cannot be opened with that password.
QString pdfText(const QString& path, const QString& password = {});
/// The same, page by page.
QStringList pdfPages(const QString& path, const QString& password = {});

} // namespace zan::test
