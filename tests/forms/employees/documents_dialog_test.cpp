#include "forms/employees/employee_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "support/pdf_text.h"

#include <QDir>

namespace zan::test {
namespace {

class EmployeeDocuments : public testing::Test {
protected:
    EmployeeDocuments()
    {
        Zantovar employee = workspace.data.plainEmployee("Május Mária");
        employee.zan43 = {2020, 1, 1};
        employee.zan115 = {2025, 5, 10};
        db.insert(employee);
    }
    QString printed(const QString& layout)
    {
        const QString path = workspace.pdfFolder() + "/" + layout + ".pdf";
        return QFileInfo::exists(path) ? pdfText(path) : QString();
    }

    TestWorkspace workspace;
    Database& db = workspace.db();
};

TEST_F(EmployeeDocuments, TheCardAndTheMonthsAttendanceSheetOfThePerson)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([this](QWidget& dialog) {
        EXPECT_EQ(workspace.state().ho, 5) << "a pay change in May moves the month merely by opening";
        EXPECT_EQ(control(dialog, "txtDatum").date(), Date(2025, 5, 10));
        picture(dialog, "zanvalaszt");
        click(dialog, "chkKarton");
        click(dialog, "chkJeliv");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    EXPECT_TRUE(printed("zantovar").contains("Május Mária"));
    const QString sheet = printed("jelhavia");
    EXPECT_TRUE(sheet.contains("2025. Május") && sheet.contains("31.")) << sheet.left(300).toStdString();
}

TEST_F(EmployeeDocuments, CancelPrintsNothing)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkKarton");
        press(dialog, Qt::Key_Escape);
    });
    press(form, Qt::Key_F9);
    EXPECT_TRUE(QDir(workspace.pdfFolder()).isEmpty());
}

} // namespace
} // namespace zan::test
