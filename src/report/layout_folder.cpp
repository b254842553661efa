/*
 * Finds layout files in one folder and turns them into parsed layouts. A name is reduced to its
 * last part, so a folder given with it is ignored. load() reads a file and hands its text to
 * parse(), which takes includes from the same folder.
 */
#include "report/layout_folder.h"

#include "core/code_page.h"
#include "core/safe_file.h"
#include "report/layout.h"

#include <QRegularExpression>

namespace zan {
namespace {

QString withoutFolder(const QString& name)
{
    return QString(name).replace(u'\\', u'/').section(u'/', -1);
}

} // namespace

QString readLayoutFile(const QString& path)
{
    return decodeUtf8Or(readFile(path), CodePage::Cp1250).remove(u'\r');
}

QString LayoutFolder::pathOf(const QString& layout) const
{
    // Lower case lets different spellings reach one file: "x\ZANBER1" and "zanber1.RPT" both give
    // zanber1.rpt.
    const QString name = withoutFolder(layout).toLower();
    return QDir(m_folder).filePath(name.endsWith(extension) ? name : name + extension);
}

bool LayoutFolder::exists(const QString& layout) const
{
    return QFileInfo(pathOf(layout)).isFile();
}

QStringList LayoutFolder::names(const QString& prefix) const
{
    QStringList found;
    for (const QFileInfo& file : QDir(m_folder).entryInfoList({prefix + '*' + extension}, QDir::Files))
        found << file.completeBaseName();
    found.sort();
    return found;
}

std::shared_ptr<const report::Layout> LayoutFolder::load(const QString& layout) const
{
    const QString path = pathOf(layout);
    return parse(withoutFolder(path), readLayoutFile(path));
}

std::shared_ptr<const report::Layout> LayoutFolder::parse(const QString& fileName, const QString& text) const
{
    const auto readInclude = [this](const QString& name) -> std::optional<QString> {
        const QString path = QDir(m_folder).filePath(withoutFolder(name));
        // Null only says that there is no such file; readSource() accepts that for the common file
        // and throws for an include.
        return QFileInfo(path).isFile() ? std::optional(readLayoutFile(path)) : std::nullopt;
    };
    return std::make_shared<const report::Layout>(
        report::parseLayout(QFileInfo(fileName).completeBaseName(), report::readSource(fileName, text, readInclude)));
}

void removePrinterSettings(const QString& path)
{
    // Matches at the very start of a line only, so an indented printer line stays. Without a match
    // the file is not written at all.
    static const QRegularExpression printerLine(R"(^(printer\s*\|))", QRegularExpression::MultilineOption);
    QString text = readLayoutFile(path);
    if (text.contains(printerLine))
        writeFile(path, text.replace(printerLine, "# \\1").toUtf8());
}

} // namespace zan
