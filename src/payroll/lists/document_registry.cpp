/*
 * Records a written PDF as a row of a table and shows the user the outcome. registerDocument fills
 * the row, enter stores it unless the same month, name and file are there already, and the text
 * that enter returns ends the notice.
 */
#include "payroll/lists/document_registry.h"

#include "core/prompter.h"
#include "rows/feladas.h"
#include "store/database.h"

namespace zan::lists {
namespace {

QString enter(Database& db, Feladas document)
{
    try {
        Transaction transaction(db);
        if (db.from<Feladas>()
                .where(&Feladas::evho, document.evho)
                .where(&Feladas::megnev, document.megnev)
                .where(&Feladas::pdf_fajl, document.pdf_fajl)
                .exists())
            return "már korábban feladva";
        db.insert(document);
        transaction.commit();
        return "feladásra előkészítve";
    } catch (const Error&) {
        return "feladása sikertelen"; // The print itself is done all the same.
    }
}

} // namespace

void registerDocument(Database& db, Prompter& prompter, Month period, const QString& name, const QString& pdfFile,
                      const QString& connectingWords)
{
    if (pdfFile.isEmpty() || !db.has<Feladas>())
        return;
    Feladas document;
    document.evho = QString::number(period.year()) + period.text();
    // The fitted name is both stored and compared, so that a second print finds the first one; the
    // notice shows the full name.
    document.megnev = db.fitted(&Feladas::megnev, name);
    document.pdf_fajl = pdfFile;
    prompter.notice(document.evho + connectingWords + name + "\n(" + pdfFile + ")\n" + enter(db, document),
                    std::chrono::seconds(5));
}

} // namespace zan::lists
