/*
 * Declares the year opening window, whose integer members hold option numbers counted from 1, and
 * the check asked before it opens.
 */
#pragma once

#include "forms/workspace.h"

namespace zan::service {

class YearOpeningForm : public Window {
public:
    static bool mayOpen(Workspace& workspace);
    explicit YearOpeningForm(Workspace& workspace);

private:
    void open();
    void closed() override;

    Workspace& m_workspace;
    int m_employees = 1;
    int m_contractors = 1;
    int m_raise;
    bool m_service;
};

} // namespace zan::service
