#pragma once

#include "kit/table_rows.h"

#include <QDateTime>
#include <QDir>

#include <functional>

namespace zan {
class Racs;
}

namespace zan::service {

/// A grid of a folder's subfolders, with a line up, and of its files of some kinds: the service's archives, the
/// import's tables. Enter or a double click on a folder goes into it.
class FolderList {
public:
    struct Entry {
        QString name;
        bool isFolder = false;
        QDateTime modified = {};
        qint64 size = 0;
    };

    /// `accepts` tells which files of the patterns are shown; all of them without it.
    FolderList(Window& window, QStringList patterns, std::function<bool(const QFileInfo&)> accepts = {});

    /// The grid, under this name and with this caption over the names.
    Racs& grid(const QString& name, const QString& caption);
    void show(const QString& path);

    const QDir& folder() const { return m_folder; }
    /// Null when the folder shows nothing.
    const Entry* current() const { return m_entries.row(); }
    const std::vector<Entry>& entries() const { return m_entries.values(); }

    /// After each move of the bar, and after each change of folder.
    std::function<void()> onRowChange;
    std::function<void()> onFolderChange;

private:
    Window& m_window;
    QStringList m_patterns;
    std::function<bool(const QFileInfo&)> m_accepts;
    ValueRows<Entry>& m_entries;
    QDir m_folder;
};

} // namespace zan::service
