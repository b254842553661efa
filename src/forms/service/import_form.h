#pragma once

#include "forms/service/folder_list.h"
#include "forms/workspace.h"

namespace zan {
class MoverLists;
}

namespace zan::service {

/// Brings the older edition's tables, another payroll system's files or another company's tables into the open
/// company, then validates and reindexes it. Only the administrator may open it.
class ImportForm : public Window {
public:
    static bool mayOpen(Workspace& workspace);
    explicit ImportForm(Workspace& workspace);

private:
    void folderChanged();
    void run();
    void closeEvent(QCloseEvent* event) override;

    Workspace& m_workspace;
    FolderList m_folders;
    MoverLists* m_files = nullptr;
    bool m_validate = true;
    bool m_rebuild = true;
    bool m_zap = true;
    bool m_closing = false;
};

} // namespace zan::service
