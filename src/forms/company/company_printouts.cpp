#include "forms/company/company_printouts.h"

#include "core/safe_file.h"
#include "files/table_export.h"
#include "kit/printing.h"
#include "payroll/company/company_statistics.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "payroll/company/registration_sheets.h"
#include "payroll/company/registry.h"

namespace zan {

void printCompanyStatistics(Workspace& workspace, const FormArguments& arguments)
{
    constexpr int textWidth = 200;
    constexpr int linesAroundRows = 20;
    const int year = arguments.key.number().toInt();
    const Installation& installation = workspace.installation();
    const DataTable table = companyStatistics(Registry(installation), year, workspace.prompter());
    ReportData data("zanlibs", table);
    data.set("ev", QString::number(year));
    workspace.printing().run("zanlibs", data, {.preview = true});

    const QString workstation = installation.resolve(QSysInfo::machineHostName() + " # " + userName());
    writeExport(table, {QString("%1%2.xls").arg(workstation).arg(year), ExportType::Excel5});
    const int lines = int(table.rows.size()) + linesAroundRows;
    writeFile(workstation + ".txt", workspace.printing().renderText("zanlibs", data, textWidth, lines).toUtf8());
}

void printRegistrationSheets(Workspace& workspace, const FormArguments& arguments)
{
    Printing& printing = workspace.printing();
    const auto exists = [&printing](const QString& layout) { return printing.layoutExists(layout); };
    for (RegistrationSheet& sheet :
         registrationSheets(Registry(workspace.installation()), arguments.key.number().toInt(),
                            arguments.extra.at(0).number().toInt64(), exists, workspace.prompter()))
        printing.run(sheet.layout, std::move(sheet.data));
}

} // namespace zan
