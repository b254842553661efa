/*
 * Fills a grid with the entries of one folder and lets the user move through the folder tree in
 * it. Choosing a folder calls show(), which reads the new folder, replaces the rows and then tells
 * the owner through the two callbacks. Both callbacks are optional and are tested before use.
 */
#include "forms/service/folder_list.h"

#include "core/format.h"
#include "kit/racs.h"
#include "kit/window.h"

namespace zan::service {

FolderList::FolderList(Window& window, QStringList patterns, std::function<bool(const QFileInfo&)> accepts)
    : m_window(window),
      m_patterns(std::move(patterns)),
      m_accepts(std::move(accepts)),
      m_entries(window.make<ValueRows<Entry>>())
{
}

Racs& FolderList::grid(const QString& name, const QString& caption)
{
    const auto shownName = [](const Entry& entry) { return entry.isFolder ? '[' + entry.name + ']' : entry.name; };
    const auto shownDate = [](const Entry& entry) {
        return entry.isFolder ? QString() : entry.modified.toString("yyyy.MM.dd hh:mm");
    };
    const auto shownSize = [](const Entry& entry) {
        // Rounds up to whole kilobytes: 1 byte gives 1, 1024 bytes give 1 and 1025 give 2, while
        // an empty file shows 0.
        return entry.isFolder ? QString() : formatNumber((entry.size + 1023) / 1024) + " KB";
    };
    return m_window.racs(name, m_entries)
        .columns(m_window.textField(m_entries.column("name", shownName)).label(caption).wide(),
                 m_window.textField(m_entries.column("date", shownDate)).label("Dátum").width(16),
                 m_window.textField(m_entries.column("size", shownSize)).label("Méret").width(11))
        .readOnly()
        .fixedOrder()
        .onRowChange([this] {
            if (onRowChange)
                onRowChange();
        })
        .onChoose([this] {
            if (const Entry* entry = m_entries.row(); entry && entry->isFolder)
                show(m_folder.filePath(entry->name));
            else if (onRowChange)
                onRowChange();
        });
}

void FolderList::show(const QString& path)
{
    // Choosing ".." in /a/b arrives here as /a/b/.., which cleanPath() shortens to /a.
    m_folder.setPath(QDir::cleanPath(path));
    std::vector<Entry> entries;
    // AllDirs lists folders whatever the name patterns say, and NoDot leaves out "." but keeps
    // "..", the line that leads up.
    for (const QFileInfo& file : m_folder.entryInfoList(m_patterns, QDir::AllDirs | QDir::Files | QDir::NoDot,
                                                        QDir::DirsFirst | QDir::IgnoreCase)) {
        if (file.isDir() || !m_accepts || m_accepts(file))
            entries.push_back({file.fileName(), file.isDir(), file.lastModified(), file.size()});
    }
    // The rows are replaced before the callbacks run, so that current() and entries() already
    // describe the new folder.
    m_entries.setValues(std::move(entries));
    if (onFolderChange)
        onFolderChange();
    if (onRowChange)
        onRowChange();
}

} // namespace zan::service
