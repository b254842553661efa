#include "app/running_program.h"
#include "forms/employees/leaver_dialogs.h"
#include "gui_support/gestures.h"
#include "kit/data_form.h"
#include "kit/printing.h"
#include "payroll/company/company_maintenance.h"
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

/// Where the Tab key stops for a widget that has the focus: the grid for its editor, the control for one of its parts.
QWidget* stopOf(const Window& form, QWidget* widget)
{
    for (QWidget* outer = widget; outer && outer != &form; outer = outer->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(outer) && !qobject_cast<QHeaderView*>(outer))
            return outer;
    }
    for (QWidget* outer = widget; outer && outer != &form; outer = outer->parentWidget()) {
        const Control* control = form.controlOf(outer);
        if (control && !dynamic_cast<const Panel*>(control) && !dynamic_cast<const Pages*>(control))
            return outer;
    }
    QWidget* parent = widget->parentWidget();
    return qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent) ? parent : widget;
}

/// A plain widget that the user works with, and so should reach by Tab.
bool isPlainInput(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(widget->parentWidget())
               && !qobject_cast<QComboBox*>(widget->parentWidget());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractButton*>(widget)
           || (qobject_cast<const QAbstractItemView*>(widget) && !qobject_cast<const QHeaderView*>(widget));
}

/// Every control that the user can work with just now, each as its Tab stop.
QList<QWidget*> inputsOf(const Window& form)
{
    QList<QWidget*> inputs;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&form) || !widget->isEnabled() || widget->window() != form.window()
            || qobject_cast<QTabBar*>(widget->parentWidget()))
            continue;
        const Control* control = form.controlOf(widget);
        const QWidget* stop = stopOf(form, widget);
        if (stop != widget)
            continue; // an editor in a grid, or a part of a control
        if (const auto* input = dynamic_cast<const Input*>(control); input ? input->admits() : false)
            inputs << widget;
        else if (const auto* button = dynamic_cast<const Button*>(control))
            button->isPressable() && !button->hasKey() ? void(inputs << widget) : void();
        else if (const auto* grid = dynamic_cast<const Racs*>(control))
            grid->isReachable() ? void(inputs << widget) : void();
        else if (!control && !qobject_cast<QTabBar*>(widget) && isPlainInput(widget))
            inputs << widget;
    }
    return inputs;
}

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return QString("%1 \"%2\"").arg(widget->metaObject()->className(), button ? button->text() : QString());
}

/// The page of a tab widget that the widget stands on; null outside pages.
const QWidget* pageOf(const QWidget* widget)
{
    for (; widget && widget->parentWidget(); widget = widget->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(widget->parentWidget())
            && qobject_cast<const QTabWidget*>(widget->parentWidget()->parentWidget()))
            return widget;
    }
    return nullptr;
}

/// Whether b stands after a in reading order: further right in the same line, lower down, or in a column to the right.
bool readsAfter(const QRect& a, const QRect& b)
{
    constexpr int tolerance = 8;
    const bool sameLine =
        std::abs(a.center().y() - b.center().y()) <= std::max(tolerance, std::min(a.height(), b.height()) / 2);
    if (sameLine)
        return b.center().x() > a.center().x();
    return b.center().y() > a.center().y() || b.left() >= a.right() - tolerance;
}

/// The stops that Tab reaches from the first focus, once round the window, in their order.
QList<QWidget*> walk(Window& form, QStringList& faults)
{
    QWidget* first = stopOf(form, form.focusWidget());
    QList<QWidget*> stops = {first};
    for (int presses = 0; presses < 500; ++presses) {
        const QWidget* before = form.focusWidget();
        press(form, Qt::Key_Tab);
        QWidget* focused = form.focusWidget();
        if (!focused || !focused->isVisibleTo(&form) || !focused->isEnabled()) {
            faults << "the focus goes to " + (focused ? "the hidden or disabled " + nameOf(focused) : "nothing")
                          + " after " + nameOf(stops.last());
            break;
        }
        QWidget* stop = stopOf(form, focused);
        if (focused == before && stop == focused) {
            faults << "the focus stays on " + nameOf(focused);
            break;
        }
        if (stop == stops.last())
            continue; // from cell to cell in a grid
        if (const qsizetype again = stops.indexOf(stop); again >= 0) {
            if (again > 0)
                faults << "Tab does not come back to the first focus, " + nameOf(first);
            stops.remove(0, again);
            break;
        }
        stops << stop;
    }
    return stops;
}

/// Walks the window by Tab from where its focus stands. Every input that the user can work with must be reached by Tab
/// and Shift+Tab from there, no hidden or disabled widget may take the focus, nothing may hold the focus, and the stops
/// must follow reading order: once round the window, the order may turn back only once, where it starts again at the
/// top. A form may go on to another page; that page's order starts afresh.
void checkTabOrder(Window& form, const QString& name)
{
    auto* tabs = form.findChild<QTabWidget*>();
    const int page = tabs ? tabs->currentIndex() : -1;
    const auto restorePage = qScopeGuard([&] {
        if (tabs && tabs->currentIndex() != page) {
            tabs->setCurrentIndex(page);
            form.focusFirstIn(tabs->currentWidget()) || form.focusFirstIn(&form);
        }
    });
    const QList<QWidget*> inputs = inputsOf(form);
    if (!form.focusWidget()) {
        EXPECT_TRUE(inputs.isEmpty()) << name.toStdString() << " puts the focus nowhere, though it has "
                                      << nameOf(inputs.value(0)).toStdString();
        return;
    }
    QStringList faults;
    const QList<QWidget*> stops = walk(form, faults);
    // A form may send the focus on past some fields; Shift+Tab from the next one reaches them.
    QList<QWidget*> reached = stops;
    const auto missing = [&] {
        return std::ranges::any_of(inputs, [&](QWidget* input) { return !reached.contains(input); });
    };
    for (qsizetype i = 0; i < reached.size() && missing(); ++i) {
        for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Tab}) {
            if (!form.focusOn(reached[i]))
                break;
            press(form, key);
            if (QWidget* next = form.focusWidget() ? stopOf(form, form.focusWidget()) : nullptr;
                next && !reached.contains(next))
                reached << next;
        }
    }
    for (QWidget* input : inputs) {
        if (!reached.contains(input))
            faults << "Tab does not reach " + nameOf(input);
    }

    const auto place = [&form](const QWidget* widget) { return QRect(widget->mapTo(&form, QPoint()), widget->size()); };
    QStringList turns;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        const QWidget* from = stops[i];
        const QWidget* to = stops[(i + 1) % stops.size()];
        const bool turnsPage = pageOf(from) && pageOf(to) && pageOf(from) != pageOf(to);
        if (!turnsPage && !readsAfter(place(from), place(to)))
            turns << nameOf(from) + " -> " + nameOf(to);
    }
    if (turns.size() > 1)
        faults << "out of reading order: " + turns.join(", ");

    faults.removeDuplicates();
    QStringList names;
    for (const QWidget* stop : stops)
        names << nameOf(stop);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ": " << faults.join("; ").toStdString()
                                  << "\n  stops: " << names.join(" ").toStdString();
}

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
        for (int page = 1; tabs && page < tabs->count(); ++page) {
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

    /// A sole proprietor's company of the year, in which he works alone.
    Alkalmazo soleProprietorship()
    {
        Registry registry(app->installation());
        Alkalmazo sole = completeEmployer(2025, "egyeni", "Vállalkozó Viktor egyéni vállalkozó");
        sole.adotipus = 6;
        createCompany(registry, sole);
        app->switchCompany(sole);
        Zantovar owner = app->db().newRow<Zantovar>();
        owner.zan11 = "17906224911";
        owner.zan12 = "Vállalkozó Viktor";
        owner.zan34 = QString(sole.ado).remove('-').trimmed();
        owner.zan43 = Date(2025, 1, 1);
        app->db().insert(owner);
        return sole;
    }
};

TEST_F(Tour, EveryWorkWindowFitsTheScreenHasHelpAndClosesOnEsc)
{
    install::addSamplePersons(data.db(), 2025, 40);
    runMonth(data.company(), 1);
    closeMonth(data.db(), 1);
    runMonth(data.company(), 2);
    // Before 2016 the labour statistics had another window.
    const Alkalmazo earlier = addYear(data, 2015);
    // The database service and the year opening want the company for the program alone.
    const QString folder = data.company().folder();
    data.close();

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
    visitPages("zankul", "zankul10");
    app->switchCompany(soleProprietorship()); // opened again, it knows him as its only person
    ASSERT_TRUE(app->worksAlone());
    visitOpened("atalkot", [&] { click(app->mainWindow(), "cmdadobev"); });
    EXPECT_TRUE(user.messages.empty()) << user.lastText().toStdString();
}

} // namespace
} // namespace zan::test
