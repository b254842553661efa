#include "forms/company_printing.h"

#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/company/installation.h"
#include "payroll/company/login.h"
#include "payroll/company/program.h"
#include "payroll/rules/expression_functions.h"
#include "rows/zanparm.h"

namespace zan {
namespace {

ReportData commonData(Workspace& workspace)
{
    ReportData data;
    data.set("rendszer", systemTitle(workspace.installation())).set("verzio", programVersion());
    if (!workspace.hasCompany())
        return data;
    Company& company = workspace.company();
    data.setAll(company.employer()).setAll(openingParameters(company));
    data.set("eveleje", Date(company.ev(), 1, 1)).set("evvege", Date(company.ev(), 12, 31));
    data.addFunctions(companyFunctions(company));
    return data;
}

} // namespace

std::unique_ptr<Printing> makePrinting(Workspace& workspace, QWidget* mainWindow)
{
    auto printing = std::make_unique<Printing>(workspace.installation().shippedFolder("reports"), mainWindow,
                                               workspace.prompter(), workspace.clock());
    printing->commonData = [&workspace] { return commonData(workspace); };
    return printing;
}

} // namespace zan
