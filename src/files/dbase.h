#pragma once

#include "core/code_page.h"
#include "core/data_table.h"

// dBase table files. Every failure is an Error that names the file.
namespace zan {

/// The two differ in their memo file: .dbt for III PLUS, .fpt for the 2.x generation.
enum class DbaseFormat { ThreePlus, TwoX };

struct DbaseFile {
    DataTable table;           ///< Every record, so that positions are record numbers less one.
    std::vector<bool> deleted; ///< The delete mark of each.
    CodePage codePage = CodePage::Cp1250;
    /// Whole records that the file holds after those that its header counts: a header that lost its count.
    qint64 uncounted = 0;
};

/// The records without a delete mark. Field names come in lower case and texts without trailing blanks.
/// `unmarked` is the code page of a file whose header names none, as those of DOS programs do not.
DataTable readDbase(const QString& path, CodePage unmarked = CodePage::Cp1250);
DbaseFile readDbaseWithDeleted(const QString& path, CodePage unmarked = CodePage::Cp1250);

/// The same from memory. `name` is for the messages.
DbaseFile parseDbase(QByteArrayView table, QByteArrayView memo, const QString& name, CodePage unmarked);

/// Writes the table and, if it has memo fields, the memo file beside it. Names are cut to ten characters and kept
/// distinct; a text field wider than 254 becomes a memo. A value that does not fit its field is an error, never cut.
void writeDbase(const QString& path, const DataTable& table, DbaseFormat format = DbaseFormat::ThreePlus,
                CodePage codePage = CodePage::Cp1250, Date lastUpdate = Date(2000, 1, 1));

/// The bytes of a dBase III table without memo fields, as writeDbase() writes them; `name` is for the messages.
QByteArray dbaseBytes(const QString& name, const DataTable& table, CodePage codePage = CodePage::Cp1250,
                      Date lastUpdate = Date(2000, 1, 1));

} // namespace zan
