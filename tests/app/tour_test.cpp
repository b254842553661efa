#include "app/running_program.h"
#include "forms/employees/leaver_dialogs.h"
#include "gui_support/gestures.h"
#include "kit/data_form.h"
#include "kit/printing.h"
#include "payroll/company/registry.h"
#include "payroll/install/sample_company.h"
#include "rows/zanparm.h"
#include "support/further_company.h"
#include "support/month_end.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

namespace zan::test {
namespace {

/// Every work window and page in the real main window, over the sample company with January paid, posted and closed and
/// February paid.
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
        checkTabOrder(form, name);
        // A data form's fields take input in edit mode only.
        if (!form.isEditing() && form.control("cmdEdit") && isPressable(form, "cmdEdit")) {
            press(form, Qt::Key_F4); // A page with nothing to change says so.
            if (form.isEditing()) {
                picture(app->mainWindow(), name + "-edit");
                // A field may refuse to be entered while editing, with a word to say why; Tab then goes on past it.
                const std::size_t told = user.messages.size();
                checkTabOrder(form, name + " in edit mode");
                user.messages.resize(told);
                press(form, Qt::Key_F4);
                EXPECT_FALSE(form.isEditing()) << name.toStdString();
            }
        }
    }

    /// Pictures and walks each page of the window, and leaves it by Esc.
    void visitPages(Window& form, const QString& name)
    {
        // Walking a month's grid by Tab chooses its months; the next window starts where the tour stands.
        const RunState before = app->state();
        const auto restore = qScopeGuard([&] { app->state() = before; });
        auto* tabs = form.findChild<QTabWidget*>();
        visit(form, name);
        // Pages without tabs are turned by the window's actions alone, which the window's own tests take.
        for (int page = 1; tabs && !tabs->tabBar()->isHidden() && page < tabs->count(); ++page) {
            press(form, Qt::Key_PageDown, Qt::ControlModifier);
            visit(form, QString("%1-%2").arg(name).arg(page + 1));
        }
        EXPECT_FALSE(app->installation().shippedFile("help/" + form.helpTopic() + ".md").isEmpty())
            << name.toStdString();
        press(form, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(app->mainWindow().workArea().windows().empty()) << name.toStdString() << " stays open";
    }

    /// The same for the window that the bar opens, pictured as `name`.
    void visitPages(const QString& barId, const QString& name = {})
    {
        ASSERT_NE(bar(barId), nullptr) << barId.toStdString();
        visitOpened(name.isEmpty() ? barId : name, [&] { bar(barId)->trigger(); });
    }

    void visitOpened(const QString& name, const std::function<void()>& step)
    {
        step();
        auto* opened = dynamic_cast<Window*>(app->mainWindow().workArea().activeWindow());
        ASSERT_NE(opened, nullptr) << name.toStdString() << " did not open: " << user.lastText().toStdString();
        visitPages(*opened, name);
    }

    /// Pictures and walks the dialog that the step opens, and leaves it by Esc.
    void visitDialog(const QString& name, const std::function<void()>& step)
    {
        bool seen = false;
        inNextDialog([&, name](QWidget& dialog) {
            seen = true;
            auto* window = dynamic_cast<Window*>(&dialog);
            ASSERT_NE(window, nullptr) << name.toStdString();
            EXPECT_EQ(window->helpTopic(), name);
            picture(dialog, name);
            EXPECT_LE(dialog.frameGeometry().width(), 1366) << name.toStdString();
            EXPECT_LE(dialog.frameGeometry().height(), 768 - 30) << name.toStdString();
            EXPECT_LE(dialog.minimumSizeHint().width(), dialog.width()) << name.toStdString();
            EXPECT_LE(dialog.minimumSizeHint().height(), dialog.height()) << name.toStdString();
            EXPECT_FALSE(app->installation().shippedFile("help/" + window->helpTopic() + ".md").isEmpty())
                << name.toStdString();
            checkTabOrder(*window, name);
            press(dialog, Qt::Key_Escape);
        });
        step();
        EXPECT_TRUE(seen) << name.toStdString() << " did not open: " << user.lastText().toStdString();
    }
};

TEST_F(Tour, EveryWorkWindowFitsTheScreenHasHelpAndClosesOnEsc)
{
    install::addSamplePersons(data.db(), 2025, 40);
    // Before 2016 the labour statistics had another window.
    const Alkalmazo earlier = addYear(data, 2015);
    // The database service and the year opening want the company for the program alone.
    const QString folder = data.company().folder();
    const Alkalmazo employer = data.company().employer();
    data.close();
    // January paid, posted and closed, so that its returns and statistics have figures; February paid.
    install::paySampleMonths(data.installation(), employer, 1);
    {
        Company company(data.installation(), employer);
        runMonth(company, 2);
    }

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
    user.willAnswer(Answer::Yes); // to opening the next year before December is closed
    for (const char* name : {"import", "addzip", "beropen", "nevjegy", "email"})
        visitDialog(name, [&] { bar(name)->trigger(); });
    // The year opening asks before it opens.
    EXPECT_EQ(std::erase_if(user.messages,
                            [](const Message& asked) { return asked.text.startsWith("A december havi zárás"); }),
              1u);

    // The dialogs that other windows open.
    Window& employees = open("zantovar");
    visitDialog("zanvalaszt", [&] { press(employees, Qt::Key_F9); });
    leave(employees);
    Window& contractors = open("zanalk");
    visitDialog("zanalkval", [&] { press(contractors, Qt::Key_F9); });
    leave(contractors);
    Window& posting = open("berkonyv");
    visitDialog("feladas", [&] { click(posting, "cmdPreview"); });
    leave(posting);
    // No window of the program opens these two yet.
    employees::LeaverDocuments documents{.datum = clock.today()};
    visitDialog("kivalaszt", [&] { employees::LeaverDocumentsDialog(*app, documents).exec(); });
    lists::PersonFilter filter;
    visitDialog("zanfilter", [&] { employees::NameRangeDialog(*app, filter).exec(); });

    Printing& printing = app->printing();
    printing.setPreview(false);
    printing.setPrinter(Printing::builtInPdfPrinter());
    printing.setPdfNaming(PdfNaming::WithDocumentPart);
    for (const char* name : {"zantovar_karton", "zanalk_karton"})
        bar(name)->trigger();
    picturesOfReports(folder);

    // Without a private pension fund the contribution sheets have their other window.
    app->db().setAll(app->db().from<Zanparm>(), &Zanparm::par_nyug2, 0);
    visitPages("berjar", "berjar2");
    app->switchCompany(earlier);
    app->state().ho = 2; // another year proposes its own month, December for 2015: the walk stays on February
    visitPages("zankul", "zankul10");
    openSoleProprietorship();
    ASSERT_TRUE(app->worksAlone());
    visitOpened("atalkot", [&] { click(app->mainWindow(), "cmdadobev"); });
    EXPECT_TRUE(user.messages.empty()) << user.lastText().toStdString();
}

} // namespace
} // namespace zan::test
