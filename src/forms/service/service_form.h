#pragma once

#include "forms/service/folder_list.h"
#include "forms/workspace.h"

namespace zan::service {

struct ServiceChoices;

/// The extra argument with which the service runs by itself. Only the first is slow enough to read.
enum class Pace { Slow = 0, Fast = 1, FastToTheEnd = 6 };

/// Structure check, pack, reindex, backup and restore of the open company, which it holds exclusively meanwhile.
class ServiceForm : public Window {
public:
    static bool mayOpen(Workspace& workspace);
    ServiceForm(Workspace& workspace, const FormArguments& arguments);
    /// Only the restore, and the service functions after it, for a company whose database cannot be opened. The
    /// caller holds it exclusively.
    ServiceForm(Workspace& workspace, Company& damaged);

private:
    ServiceForm(Workspace& workspace, Company& company, bool repair);

    void addFunctions(Panel& panel);
    void addStructureTools(Panel& panel);
    void addArchiveChoice(Panel& panel);
    void addButtons();
    void showFolder(const QString& path);
    void proposePath();
    void showArchive();
    /// The administrator's tools: the data dictionary report, and the structure files of the tables.
    void printDataDictionary();
    void writeStructureFiles();

    ServiceChoices choices() const;
    void run();
    bool runSteps();
    void mailArchive();

    void opened() override;
    void refreshing() override;
    bool mayClose() override { return !m_running; }
    void closed() override;

    Workspace& m_workspace;
    Company& m_company;
    const bool m_repair;
    std::optional<Pace> m_unattended;
    bool m_offersSubfolders;
    FolderList m_folders;
    IgenNem* m_rebuildBox = nullptr;
    Input* m_mail = nullptr;
    QString m_path;
    int m_work = 1;
    bool m_validate = false;
    bool m_rebuild = true;
    bool m_pack = false;
    bool m_withSubfolders = false;
    bool m_running = false;
    bool m_preview = true;
};

} // namespace zan::service
