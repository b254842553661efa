/*
 * Gives the caption and the value of the identifier that opens a payslip PDF, and builds for each
 * employee a file name part that no other employee shares.
 */
#include "payroll/lists/payslip_files.h"

#include "core/safe_file.h"
#include "core/text.h"
#include "rows/zantovar.h"
#include "store/database.h"

#include <QSet>

namespace zan::lists {

QString captionOf(PdfKey key)
{
    switch (key) {
    case PdfKey::PersonId: return "Szem. azon.1-7 jegye";
    case PdfKey::SocialSecurityNumber: return "TAJ-szám";
    case PdfKey::TaxId: return "Adóazonosító";
    default: return {};
    }
}

QString pdfPassword(const Zantovar& person, PdfKey key)
{
    switch (key) {
    // Seven characters, as the caption tells the reader.
    case PdfKey::PersonId: return person.zan11.left(7).trimmed();
    case PdfKey::SocialSecurityNumber: return person.zan137.trimmed();
    case PdfKey::TaxId: return person.zan138.trimmed();
    default: return {};
    }
}

QHash<QString, QString> documentParts(const Database& db, Month month, QChar delimiter)
{
    QHash<QString, QString> parts;
    QSet<QString> taken; // Without case, which some file systems ignore.
    for (const Zantovar& person : db.from<Zantovar>().only(&Zantovar::zan11, &Zantovar::zan12).all()) {
        const QString name = safeFileName(trimRight(person.zan12)).replace(u' ', delimiter);
        QString stem = name;
        // Every candidate is checked, because a numbered stem may equal another person's real
        // name. With "_" as delimiter, a third "Kiss_Pál" finds the plain stem and "Kiss_Pál_2"
        // taken and becomes "Kiss_Pál_3".
        for (int serial = 2; taken.contains(stem.toCaseFolded()); ++serial)
            stem = name + delimiter + QString::number(serial);
        taken.insert(stem.toCaseFolded());
        parts.insert(person.zan11, stem + delimiter + month.toDigits());
    }
    return parts;
}

} // namespace zan::lists
