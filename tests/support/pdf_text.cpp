/*
 * Turns a PDF into text that is easy to compare, by way of pdftotext. pdfText joins the result of
 * pdfPages, so a page break becomes a plain line end.
 */
#include "support/pdf_text.h"

#include "support/outside_program.h"

namespace zan::test {

QStringList pdfPages(const QString& path, const QString& password)
{
    QStringList pages = outputOf("pdftotext", {"-layout", "-enc", "UTF-8", "-upw", password, path, "-"}).split('\f');
    pages.removeLast(); // Every page ends with a form feed.
    for (QString& page : pages) {
        QStringList lines = page.split('\n');
        for (QString& line : lines)
            line = line.simplified();
        // Drops blank lines, so vertical spacing does not matter. A page without text stays in the
        // list as an empty string, which keeps page numbers right.
        lines.removeAll(QString());
        page = lines.join('\n');
    }
    return pages;
}

QString pdfText(const QString& path, const QString& password)
{
    return pdfPages(path, password).join('\n');
}

} // namespace zan::test
