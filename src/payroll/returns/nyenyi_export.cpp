/*
 * Writes the pension registry's file, as text or as XML, from a definition table and the lists it
 * walks. Both public exports go through exportNyenyi(), which reads the definition, settles the
 * path, walks the lists into lines, merges the blocks and writes them in the code page of the file
 * kind. The folder comes from the employer's settings or from the user, and one the user chose is
 * remembered after a successful write.
 */
#include "payroll/returns/nyenyi_export.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"

#include <QDir>
#include <QFileInfo>

namespace zan::returns {
namespace {

const QString textFileName = "ZAN2NYE.TXT";

/// The registry's folder of the company now, as a path; empty when none is set.
QString nyenyiFolder(const Exporting& exporting)
{
    const QString stored = exporting.company.employer().nyenyi_dir.trimmed();
    return stored.isEmpty() ? QString() : exporting.company.installation().resolve(stored);
}

/// Whether the folder holds the registry's data program.
bool holdsNyenyiProgram(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return !QDir(folder).entryList({"nyenyi*.exe"}, QDir::Files).isEmpty(); // in any letter case
}

QString outputFile(const Exporting& exporting, NyenyiFile kind, const QString& name)
{
    const QString folder = nyenyiFolder(exporting);
    // The text file goes unasked only to a folder that holds the registry's program; for the XML
    // an existing folder is enough. With no folder set, both ask.
    const bool ask = kind == NyenyiFile::Text ? !holdsNyenyiProgram(folder) : !QFileInfo(folder).isDir();
    if (!ask)
        return folder + '/' + name;
    // Without a way to ask, the path stays empty, which exportNyenyi() treats as a file that
    // cannot be opened.
    if (!exporting.desk.askFile)
        return {};
    return exporting.desk.askFile({"Export file:", folder.isEmpty() ? documentsFolder() : folder, name,
                                   kind == NyenyiFile::Text ? "TXT" : "XML"});
}

void rememberFolder(const Exporting& exporting, const QString& file)
{
    // A folder that is already set is never replaced, even when the user has just chosen another.
    if (!exporting.company.employer().nyenyi_dir.trimmed().isEmpty())
        return;
    const Installation& installation = exporting.company.installation();
    const QString folder = QFileInfo(file).absolutePath();
    QString stored = installation.toStored(folder);
    if (!stored.endsWith('\\') && !stored.endsWith('/'))
        stored += '\\';
    // The registry gets the folder only if the program is in it, while the current employer's row
    // below takes it in either case.
    if (holdsNyenyiProgram(folder))
        Registry(installation).fillEmptyFolders(exporting.company.ev(), &Alkalmazo::nyenyi_dir, stored);
    Alkalmazo employer = exporting.company.employer();
    employer.nyenyi_dir = stored;
    exporting.company.setEmployer(employer);
}

NyenyiExport exportNyenyi(const Exporting& exporting, const QString& definition,
                          const std::vector<const RowList*>& lists, NyenyiFile kind)
{
    NyenyiExport result;
    const QString table = definitionFile(exporting, definition);
    // On this and the next early return `written` stays false and the path and lines are empty;
    // the user has been told why.
    if (table.isEmpty()) {
        tellMissingDefinition(exporting.prompter, definition);
        return result;
    }
    const std::vector<NyenyiField> fields = readNyenyiDefinition(table, definition);
    if (fields.empty()) {
        tellEmptyDefinition(exporting.prompter, definition);
        return result;
    }
    const QString name = kind == NyenyiFile::Text
                             ? textFileName
                             : nyenyiXmlName(exporting.company.ev(), exporting.company.employer().fnev);
    result.path = outputFile(exporting, kind, name);
    if (exporting.progress)
        exporting.progress->setText("NYENYI állomány: " + name);
    // Done before the path is tested, so the result carries the lines even when no file could be
    // written.
    result.lines = mergeBlocks(walkNyenyi(fields, kind, definition, lists, exporting.scope, exporting.progress));

    const CodePage codePage = kind == NyenyiFile::Text ? CodePage::Cp852 : CodePage::Cp1250;
    try {
        // Thrown into the handler below, so that a missing path and a failed write end in the same
        // warning and the same unwritten result.
        if (result.path.isEmpty())
            throw Error(ErrorKind::FileAccess, "Nincs állomány.");
        writeFile(result.path, [&](QIODevice& file) { result.lines.write(file, codePage); });
    } catch (const Error&) {
        exporting.prompter.warn(result.path + " file nem nyitható !");
        return result;
    }
    // Reached only after a successful write, so a folder that could not be written to is not
    // remembered.
    rememberFolder(exporting, result.path);
    if (exporting.desk.showFile)
        exporting.desk.showFile(result.path, codePage);
    result.written = true;
    return result;
}

} // namespace

QString nyenyiXmlName(int year, const QString& companyName)
{
    // Full stops go before the ending is added, so the one in ".xml" stays: 2025 and "Példa Kft."
    // give "NYENYI2025_Pelda_Kft.xml".
    QString name = withoutAccents(trim(companyName)).remove('.');
    name.replace('"', '_').replace(' ', '_');
    return "NYENYI" + QString::number(year) + '_' + safeFileName(name) + ".xml";
}

NyenyiExport nyenyi_export(const Exporting& exporting, const QString& definition,
                           const std::vector<const RowList*>& lists)
{
    return exportNyenyi(exporting, definition, lists, NyenyiFile::Text);
}

NyenyiExport nyenyi_to_xml(const Exporting& exporting, const QString& definition,
                           const std::vector<const RowList*>& lists)
{
    return exportNyenyi(exporting, definition, lists, NyenyiFile::Xml);
}

} // namespace zan::returns
