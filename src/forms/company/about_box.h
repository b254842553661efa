#pragma once

#include "forms/workspace.h"

namespace zan {

/// `nevjegy`: the program's version, and the two switches of the installation.
class AboutBox : public Window {
public:
    explicit AboutBox(Workspace& workspace);

private:
    void opened() override;

    const Installation& m_installation;
};

} // namespace zan
