#pragma once

#include "core/month.h"

#include <QHash>

namespace zan {
class Database;
struct Zantovar;
} // namespace zan

// The name and the password of one person's payslip PDF.
namespace zan::lists {

/// Which of the person's identifiers opens the PDF (`npdfsec`).
enum class PdfKey { None, PersonId, SocialSecurityNumber, TaxId };

QString captionOf(PdfKey key);
/// Empty without a key, and for a person who lacks that identifier.
QString pdfPassword(const Zantovar& person, PdfKey key);

/// Every employee's part of the file name, by `zan11`: "Kiss_Pál_202503", and "Kiss_Pál_2_202503" for a namesake.
/// Namesakes are numbered over the whole company in stored order, so no selection changes whose file is whose.
QHash<QString, QString> documentParts(const Database& db, Month month, QChar delimiter);

} // namespace zan::lists
