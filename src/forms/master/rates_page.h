#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "payroll/master/parameters.h"

namespace zan::master {

/// The rates and limits of one validity row, and their sheet.
class RatesPage {
public:
    RatesPage(Workspace& workspace, DataForm& form, Panel& page);

    Rows<Zanparm>& rows() { return m_rows; }
    void print();

private:
    void addGroup(Panel& side, const ParameterGroup& group);
    Input& input(const ParameterBox& box);

    Workspace& m_workspace;
    DataForm& m_form;
    Rows<Zanparm>& m_rows;
    QHash<RecNo, EarlierValues> m_earlier;
};

} // namespace zan::master
