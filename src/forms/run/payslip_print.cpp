#include "forms/run/payslip_print.h"

#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"

namespace zan::run {

void printPayslip(Workspace& workspace, const QString& zan11, Month month, const PayslipOutput& output)
{
    const Rulebook rules(workspace.company());
    const auto employee = findEmployee(rules.db(), zan11);
    if (!employee || !findPayslip(rules.db(), zan11, month.number()))
        return workspace.prompter().notice("Nem listázható");
    if (!rules.parm_tolt(month.number()))
        return workspace.prompter().stop("Paraméter betöltési hiba!");
    workspace.printing().run("zanber1", {"zantovar", *employee}, {.preview = output.preview});
}

} // namespace zan::run
