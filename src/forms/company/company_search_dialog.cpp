#include "forms/company/company_search_dialog.h"

#include "core/safe_file.h"
#include "expr/expression.h"
#include "forms/workspace.h"
#include "kit/text_viewer.h"
#include "payroll/company/company_search.h"

namespace zan {
namespace {

Options companyTables(int year)
{
    Options lines;
    for (const RowType* type : allRowTypes()) {
        if (!type->table().inRegistry && type->table().since <= year)
            lines.push_back({type->name(), type->name() + " – " + type->table().caption});
    }
    return lines;
}

Verdict checkFilter(const QString& filter)
{
    try {
        expr::Expression{filter};
        return {};
    } catch (const expr::SyntaxError& error) {
        return Refusal{error.message()};
    }
}

} // namespace

void runCompanySearch(Workspace& workspace, const Registry& registry, int year)
{
    Window dialog(workspace.windowContext(), "cegkereses", "Keresés az év minden cégében");
    dialog.setHelpTopic("login");
    Input& table = dialog.combo("cboTabla", companyTables(year)).setValue("zantovar").label("Tábla:");
    Input& filter = dialog.textField("txtSzuro").label("Szűrő:").width(50).tip("Például: zan12 = \"Kovács\"");
    filter.check([&filter] { return checkFilter(filter.text()); });
    dialog.body().row(table).row(filter).buttons(dialog.okButton().asDefault(), dialog.cancelButton());
    if (!dialog.exec() || filter.value().isBlank())
        return;

    Prompter& prompter = workspace.prompter();
    const auto hits = FindAll(registry, year, *rowTypeNamed(table.text()), filter.text(), workspace.clock(), prompter);
    prompter.notice(hits ? "" : "Nincsenek találatok");
    if (hits)
        TextViewer(workspace.windowContext(), QFileInfo(*hits).fileName(), QString::fromUtf8(readFile(*hits))).exec();
}

} // namespace zan
