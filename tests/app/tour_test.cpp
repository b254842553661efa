#include "app/running_program.h"
#include "gui_support/gestures.h"
#include "kit/data_form.h"
#include "kit/printing.h"
#include "payroll/install/sample_company.h"
#include "support/month_end.h"

#include <QMdiSubWindow>

namespace zan::test {
namespace {

/// Every work window and page in the real main window, over the sample company after two months' payroll.
class Tour : public RunningProgram {
protected:
    void visit(Window& form, const QString& name)
    {
        form.grab(); // Lays the pages out.
        QCoreApplication::processEvents();
        picture(app->mainWindow(), name);
        const QWidget* frame = form.parentWidget();
        const QSize room = frame->parentWidget()->size();
        EXPECT_TRUE(QRect({}, room).contains(frame->geometry()))
            << name.toStdString() << " does not fit: " << frame->width() << " x " << frame->height();
        EXPECT_TRUE(frame->rect().contains(form.geometry())) << name.toStdString() << " is cut by its frame";
        EXPECT_LE(form.minimumSizeHint().width(), form.width()) << name.toStdString();
        EXPECT_LE(form.minimumSizeHint().height(), form.height()) << name.toStdString();
    }

    void visitPages(const QString& name)
    {
        ASSERT_NE(bar(name), nullptr) << name.toStdString();
        bar(name)->trigger();
        auto* opened = dynamic_cast<Window*>(app->mainWindow().workArea().activeWindow());
        ASSERT_NE(opened, nullptr) << name.toStdString() << " did not open";
        auto& form = *opened;
        auto* tabs = form.findChild<QTabWidget*>();
        visit(form, name);
        for (int page = 1; tabs && page < tabs->count(); ++page) {
            press(form, Qt::Key_PageDown, Qt::ControlModifier);
            visit(form, QString("%1-%2").arg(name).arg(page + 1));
        }
        EXPECT_FALSE(app->installation().shippedFile("help/" + form.helpTopic() + ".md").isEmpty())
            << name.toStdString();
        press(form, Qt::Key_Escape);
        EXPECT_FALSE(app->isOpen(name)) << name.toStdString();
    }
};

TEST_F(Tour, EveryWorkWindowFitsTheScreenHasHelpAndClosesOnEsc)
{
    install::addSamplePersons(data.db(), 2025, 40);
    runMonth(data.company(), 1);
    closeMonth(data.db(), 1);
    runMonth(data.company(), 2);

    ASSERT_TRUE(start([](QWidget& login) {
        type(login, "txtPassword", adminPassword);
        picture(login, "login");
        click(login, "cmdOpen");
    }));
    constexpr int titleBarAndPanel = 60;
    app->mainWindow().showNormal();
    app->mainWindow().resize(1366, 768 - titleBarAndPanel);
    picture(app->mainWindow(), "desktop");
    for (const char* name : {"zantovar", "zanalk",   "zanatucim", "berjogcm", "zankod",  "zanparm",  "zanber",
                             "zanhofel", "zanberj",  "berrogz",   "zanber1",  "zanber2", "zanjov",   "berkart",
                             "berkonyv", "zangelis", "zanatut",   "berjar",   "zankul",  "zanjeliv", "ertesites"})
        visitPages(name);
    inNextDialog([](QWidget& dialog) {
        picture(dialog, "import");
        press(dialog, Qt::Key_Escape);
    });
    ASSERT_NE(bar("import"), nullptr);
    bar("import")->trigger();
    EXPECT_FALSE(app->isOpen("import"));

    Printing& printing = app->printing();
    printing.setPreview(false);
    printing.setPrinter(Printing::builtInPdfPrinter());
    printing.setPdfNaming(PdfNaming::WithDocumentPart);
    for (const char* name : {"zantovar_karton", "zanalk_karton"})
        bar(name)->trigger();
    picturesOfReports(data.company().folder());
    EXPECT_TRUE(user.messages.empty()) << user.lastText().toStdString();
}

} // namespace
} // namespace zan::test
