/*
 * Asks for the target of an export and writes a table there. ExportDialog keeps the folder and the
 * full path side by side: picking a folder in the list or a file through the "..." button goes
 * through moveTo, which sets both and refreshes the list. The path can also be typed, and target()
 * reads the path, not the folder. exportTable checks the table against the chosen type before it
 * writes, and gives an empty text if the user cancels or the type refuses the table.
 */
#include "kit/export_dialog.h"

#include "core/clock.h"
#include "core/text.h"
#include "kit/pickers.h"
#include "kit/racs.h"
#include "kit/table_rows.h"
#include "kit/window.h"

#include <QApplication>
#include <QDir>

namespace zan {
namespace {

/// The folder last chosen with "..." is kept for the run, beside the windows' sizes.
constexpr const char* lastFolderProperty = "wpref_dir";

struct FolderEntry {
    QString name;
    bool isFolder = false;

    // Only the display has the brackets, so a folder "adat" shows as "[adat]" while name stays fit
    // for building a path.
    QString shown() const { return isFolder ? u'[' + name + u']' : name; }
};

/// The way up, the sub-folders, and the files with the extension.
std::vector<FolderEntry> entriesOf(const QDir& folder, const QString& extension)
{
    std::vector<FolderEntry> entries;
    if (!folder.isRoot())
        entries.push_back({"..", true});
    // Two passes put the folders before the files, each group sorted on its own. The way up was
    // added before them and stays on top.
    for (const bool folders : {true, false}) {
        QStringList names = folders ? folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                    : folder.entryList({"*." + extension}, QDir::Files);
        std::sort(names.begin(), names.end(), HungarianLess());
        for (const QString& name : names)
            entries.push_back({name, folders});
    }
    return entries;
}

Options typeOptions()
{
    Options options;
    for (const ExportFormat& format : exportFormats())
        options.push_back({static_cast<int>(format.type), format.label});
    return options;
}

QDir startFolder()
{
    const QString last = qApp->property(lastFolderProperty).toString();
    // The remembered folder may have been deleted or unplugged since; then the current directory
    // is used.
    return !last.isEmpty() && QDir(last).exists() ? QDir(last) : QDir::current();
}

class ExportDialog : public Window {
public:
    ExportDialog(const WindowContext& context, const QString& title, const QString& fileName)
        : Window(context, "export", (title + " File export paraméterek").trimmed())
    {
        setPreferredSize(620, 460);
        body().row(combo(variable("cboTipus", m_type), typeOptions()).label("Tipus:").onChange([this] { list(); }));
        body().fill(racs("lstHova", m_entries)
                        .columns(field(m_entries.column("nev", &FolderEntry::shown)).label("Hová:").wide())
                        .readOnly()
                        .fixedOrder()
                        .onChoose([this] { chooseEntry(); }));
        body().row(textField(variable("txtFile", m_path)).label(QString()).wide(),
                   button("cmdBrowse", "...", [this] { browse(); }).small().tip("Mappa kiválasztása"));
        body()
            .group(" Adatok kódlapja ")
            .row(options(variable("optKodlap", m_codePage), {"1250 (Windows)", "852 (DOS)"}).label(QString()));
        body().buttons(button("cmdOk", "&OK", [this] { accept(); }).tip("Exportálás indítása"),
                       cancelButton("&Mégse").tip("Kilépés müveletvégzés nélkül"));
        // This has to come after the members are set up, since it fills m_path and m_entries. The
        // rows are created by the member's own initializer, which runs before this body, so the
        // list above can already bind to them.
        moveTo(startFolder(), fileName);
    }

    ExportTarget target() const
    {
        // Code page 1 is the first choice offered, 1250; any other value means 852.
        return {QDir::fromNativeSeparators(m_path.trimmed()), static_cast<ExportType>(m_type),
                m_codePage == 1 ? CodePage::Cp1250 : CodePage::Cp852};
    }

private:
    // The files shown are those with the extension of the type now chosen, so a change of type has
    // to list again.
    void list() { m_entries.setValues(entriesOf(m_folder, formatOf(target().type).extension())); }

    void moveTo(const QDir& folder, const QString& fileName)
    {
        // cleanPath resolves the way up: from "C:/a/b" the entry ".." gives "C:/a/b/..", which
        // becomes "C:/a". Without it the path would grow with each step.
        m_folder = QDir(QDir::cleanPath(folder.absolutePath()));
        m_path = QDir::toNativeSeparators(m_folder.filePath(fileName));
        list();
    }

    void chooseEntry()
    {
        // There may be no current row. Choosing a file does nothing; choosing a folder moves there
        // and keeps the file name from the path field, even if the user has retyped it.
        const FolderEntry* entry = m_entries.row();
        if (entry && entry->isFolder)
            moveTo(m_folder.filePath(entry->name), QFileInfo(target().path).fileName());
    }

    void browse()
    {
        QString chosen = pickSaveFile("Mentés beállítása", target().path);
        // Dots at the end are dropped, so "lista." becomes "lista". An empty text ends the loop at
        // once.
        while (chosen.endsWith(u'.'))
            chosen.chop(1);
        const QFileInfo file(chosen);
        // With no choice, or a folder that does not exist, the path, the list and the remembered
        // folder all stay as they were.
        if (chosen.isEmpty() || !file.dir().exists())
            return;
        // Only this way of choosing is remembered; moving about in the list leaves the property
        // alone.
        qApp->setProperty(lastFolderProperty, file.absolutePath());
        moveTo(file.dir(), file.fileName());
    }

    ValueRows<FolderEntry>& m_entries = make<ValueRows<FolderEntry>>();
    QDir m_folder;
    QString m_path;
    int m_type = static_cast<int>(ExportType::Excel5);
    int m_codePage = 1;
};

} // namespace

std::optional<ExportTarget> askExportTarget(const WindowContext& context, const QString& title, const QString& fileName)
{
    ExportDialog dialog(context, title, fileName);
    // The target is read from the dialog's fields, so it must be taken before the dialog is
    // destroyed on return.
    return dialog.exec() ? std::optional(dialog.target()) : std::nullopt;
}

QString exportTable(const WindowContext& context, const DataTable& table, const ExportTarget& target)
{
    // The check comes before the notice and the writing, so a refused table leaves no file behind.
    if (const Verdict refusal = checkExport(table, target.type)) {
        context.prompter.warn(refusal->text);
        return {};
    }
    context.prompter.notice("Exportálás...");
    return writeExport(table, target, context.clock.today());
}

QString exportTable(const WindowContext& context, const DataTable& table, const QString& title, const QString& fileName)
{
    const auto target = askExportTarget(context, title, fileName);
    return target ? exportTable(context, table, *target) : QString();
}

} // namespace zan
