/*
 * Prints one payslip, either as a character list or as the report. The employee, the month's
 * payslip row and the month's parameters must all be found before anything is laid out; if one is
 * not, a message comes up and nothing is printed.
 */
#include "forms/run/payslip_print.h"

#include "forms/lists/character_output.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/lists/payslip_files.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"

namespace zan::run {

void printPayslip(Workspace& workspace, const QString& zan11, Month month, const PayslipOutput& output)
{
    const Rulebook rules(workspace.company());
    const auto employee = findEmployee(rules.db(), zan11);
    const auto row = findPayslip(rules.db(), zan11, month.number());
    if (!employee || !row)
        return workspace.prompter().notice("Nem listázható");
    if (!rules.parm_tolt(month.number()))
        return workspace.prompter().stop("Paraméter betöltési hiba!");

    const lists::Payslip payslip{*employee, *row};
    const lists::PayslipPrint print{month.number(), output.withYear};
    const auto list = [&](const lists::CharacterJob& job) {
        return lists::characterPayslip(rules, payslip, print, job);
    };
    // The character list is tried only when asked for. If it returns false, control falls through
    // to the report, so a call ends with one of the two, not both.
    if (output.characterPrinter && lists::printCharacterList(workspace, "zanber1.lst", {}, list))
        return;
    // Saved from the preview, the PDF bears the person and the month, as the payslip mailing names it.
    const QString part = lists::documentParts(rules.db(), month, u'_').value(zan11);
    workspace.printing().run("zanber1", lists::payslipReport(rules, {&payslip, 1}, print),
                             {.preview = output.preview, .documentPart = part});
}

} // namespace zan::run
