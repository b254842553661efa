#pragma once

#include "kit/window.h"
#include "payroll/company/registry.h"

namespace zan {

/// The fields of one registry row, on a panel of the login.
class EmployerEditor : public QObject {
public:
    EmployerEditor(Window& window, Panel& panel, Registry& registry);

    /// An unstored row is a new company, whose folder can be typed.
    void load(const Alkalmazo& row);
    const Alkalmazo& row() const { return m_row; }
    const Alkalmazo& loadedRow() const { return m_loaded; }

private:
    Binding bound(ColumnRef column);
    Input& field(ColumnRef column, const QString& label);
    Input& list(ColumnRef column, const QString& label, std::function<Options()> lines);
    int year() const { return m_row.ev.toInt(); }

    void addFirmData(Panel& panel);
    void addReportingData(Panel& panel);
    Input& folderField();
    Input& abevFolderField();
    Verdict checkFolder(TextInput& input);
    Verdict checkAbevFolder();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Window& m_window;
    Registry& m_registry;
    Alkalmazo m_loaded;
    Alkalmazo m_row;
    Input* m_abevFolder = nullptr;
    std::vector<Input*> m_lists;
};

} // namespace zan
