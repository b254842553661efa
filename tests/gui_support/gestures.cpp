#include "gui_support/gestures.h"

#include "kit/button.h"
#include "kit/input.h"
#include "kit/panel.h"
#include "kit/racs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <deque>
#include <gtest/gtest.h>

namespace zan::test {
namespace {

QWidget* focusOf(QWidget& window)
{
    return window.focusWidget() ? window.focusWidget() : &window;
}

/// The steps that wait for a dialog, first come first served.
class DialogQueue : public testing::EmptyTestEventListener {
public:
    static DialogQueue& instance()
    {
        static DialogQueue* const queue = [] {
            auto* made = new DialogQueue;
            testing::UnitTest::GetInstance()->listeners().Append(made);
            return made;
        }();
        return *queue;
    }

    void add(std::function<void(QWidget&)> steps)
    {
        m_waiting.push_back({std::move(steps), QApplication::activeModalWidget()});
        lookSoon();
    }

private:
    struct Waiting {
        std::function<void(QWidget&)> steps;
        QPointer<QWidget> notIn;
    };

    void lookSoon()
    {
        QTimer::singleShot(0, qApp, [this] { look(); });
    }

    void look()
    {
        if (m_waiting.empty())
            return;
        const QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == m_waiting.front().notIn || dialog->objectName() == "folyamat"
            || m_served.contains(dialog))
            return lookSoon();
        const Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_served << dialog;
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_NO_THROW(next.steps(*dialog));
        m_served.removeLast();
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "The dialog was left open: " << dialog->objectName().toStdString();
            if (!dialog->close())
                std::exit(EXIT_FAILURE); // Otherwise the test would wait for ever.
        }
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        if (!std::exchange(m_waiting, {}).empty())
            ADD_FAILURE() << "An expected dialog never opened";
    }

    std::deque<Waiting> m_waiting;
    QList<QPointer<QWidget>> m_served;
};

/// The widget that the mouse meets: a grid's rows, a tick box's own square.
void mouseOn(QWidget& window, const QString& name, const std::function<void(QWidget*, QPoint)>& action)
{
    QWidget* widget = &widgetNamed(window, name);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        widget = view->viewport();
    action(widget, qobject_cast<QCheckBox*>(widget) ? QPoint(8, widget->height() / 2) : widget->rect().center());
}

} // namespace

QWidget& widgetNamed(QWidget& window, const QString& name)
{
    const Window* owner = Window::of(&window);
    const Control* known = owner ? owner->control(name) : nullptr;
    QWidget* found = known ? known->widget() : window.findChild<QWidget*>(name);
    if (!found)
        throw Error("No such control: " + name);
    return *found;
}

void click(QWidget& window, const QString& name)
{
    mouseOn(window, name, [](QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); });
}

void rightClick(QWidget& window, const QString& name)
{
    mouseOn(window, name, [](QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::RightButton, {}, at); });
}

void doubleClick(QWidget& window, const QString& name)
{
    mouseOn(window, name, [](QWidget* widget, QPoint at) { QTest::mouseDClick(widget, Qt::LeftButton, {}, at); });
}

bool isPressable(QWidget& window, const QString& button)
{
    return control<Button>(window, button).isPressable();
}

void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focusOf(window), key, modifiers);
}

void keys(QWidget& window, const QString& text)
{
    for (const QChar character : text) {
        if (character == '\n' || character == '\t') {
            press(window, character == '\n' ? Qt::Key_Return : Qt::Key_Tab);
        } else {
            const auto key = character.unicode() < 0x80 ? Qt::Key(character.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, focusOf(window), key, QString(character), {});
        }
    }
}

void pressUntil(QWidget& window, Qt::Key key, const QString& name)
{
    for (int step = 0; step < 60 && focusedName(window) != name; ++step)
        press(window, key);
    ASSERT_EQ(focusedName(window), name);
}

void type(QWidget& window, const QString& name, const QString& text)
{
    QWidget& field = widgetNamed(window, name);
    if (const Window* owner = Window::of(&window); owner && owner->control(name))
        owner->control(name)->focus();
    else
        field.setFocus();
    if (focusOf(window) != &field && !field.isAncestorOf(focusOf(window)))
        throw Error(QString("%1 does not take the focus; it is on %2").arg(name, focusedName(window)));
    press(window, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty() || text == "\n")
        press(window, Qt::Key_Delete);
    keys(window, text);
}

void choose(QWidget& window, const QString& name, const QString& text)
{
    QWidget& field = widgetNamed(window, name);
    for (QAbstractButton* button : field.findChildren<QAbstractButton*>()) {
        if (button->text().contains(text))
            return QTest::mouseClick(button, Qt::LeftButton, {}, {8, button->height() / 2});
    }
    if (!control<Control>(window, name).focus())
        throw Error(name + " does not take the focus");
    auto& list = dynamic_cast<QComboBox&>(field);
    const int line = list.findText(text) >= 0 ? list.findText(text) : list.findText(text, Qt::MatchContains);
    if (line < 0)
        throw Error(QString("%1 does not offer %2").arg(name, text));
    list.setCurrentIndex(line);
    Q_EMIT list.activated(line);
}

QString shown(QWidget& window, const QString& name)
{
    QWidget& widget = widgetNamed(window, name);
    if (const auto* line = qobject_cast<QLineEdit*>(&widget); line && !line->isHidden())
        return line->text();
    if (const auto* label = qobject_cast<QLabel*>(&widget))
        return label->text();
    const Input& input = control(window, name);
    return input.display(input.value());
}

QString focusedName(QWidget& window)
{
    return focusOf(window)->objectName();
}

QStringList columnTexts(QWidget& window, const QString& grid, int column)
{
    const Racs& racs = control<Racs>(window, grid);
    QStringList texts;
    for (int row = 0; row < racs.rows().count(); ++row)
        texts << racs.cellText(row, column);
    return texts;
}

void inNextDialog(std::function<void(QWidget& dialog)> steps)
{
    DialogQueue::instance().add(std::move(steps));
}

void pickNext(const QString& path)
{
    inNextDialog([path](QWidget& picker) {
        child<QLineEdit>(picker, "fileNameEdit").setText(path);
        dynamic_cast<QDialog&>(picker).accept();
    });
}

void picturesOfReports(const QString& pdfFolder)
{
    const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    for (QDirIterator files(pdfFolder, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QFileInfo pdf = files.nextFileInfo();
        // The layout's name without what the PDF naming adds, but with a year that names one of a yearly set.
        const QStringList parts = pdf.baseName().split('_');
        const bool yearly = parts.size() > 1 && parts[1].size() == 4 && parts[1].toInt() > 0;
        const QString target = folder + "/report-" + parts[0] + (yearly ? "_" + parts[1] : QString());
        QProcess::execute("pdftoppm", {"-q", "-png", "-r", "90", "-singlefile", pdf.filePath(), target});
        // The whole PDF too, for its further pages and a closer look.
        QFile::remove(target + ".pdf");
        QFile::copy(pdf.filePath(), target + ".pdf");
    }
}

void picture(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QCoreApplication::sendPostedEvents();
    window.grab().save(QString("%1/%2.png").arg(folder, name));
}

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

/// A text box that is none of the window's inputs and takes Tab as a character is left by Ctrl+Tab.
Qt::KeyboardModifiers leavingModifiers(const Window& form, QWidget* focused)
{
    const auto* text = qobject_cast<const QPlainTextEdit*>(focused);
    if (!text || text->isReadOnly() || text->tabChangesFocus())
        return Qt::NoModifier;
    for (const QWidget* outer = focused; outer && outer != &form; outer = outer->parentWidget()) {
        if (dynamic_cast<const Input*>(form.controlOf(outer)))
            return Qt::NoModifier;
    }
    return Qt::ControlModifier;
}

/// The stops that Tab reaches from the first focus, once round the window, in their order.
QList<QWidget*> walk(Window& form, QStringList& faults)
{
    QWidget* first = stopOf(form, form.focusWidget());
    QList<QWidget*> stops = {first};
    for (int presses = 0; presses < 500; ++presses) {
        const QWidget* before = form.focusWidget();
        press(form, Qt::Key_Tab, leavingModifiers(form, form.focusWidget()));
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

} // namespace

/// Walks the window by Tab from where its focus stands. Every input that the user can work with must be reached by Tab
/// and Shift+Tab from there, no hidden or disabled widget may take the focus, nothing may hold the focus, and the stops
/// must follow reading order: once round the window, the order may turn back only once, where it starts again at the
/// top. A form may go on to another page; that page's order starts afresh.
void checkTabOrder(QWidget& window, const QString& name)
{
    Window* owner = Window::of(&window);
    ASSERT_NE(owner, nullptr) << name.toStdString() << " is no window of ours";
    Window& form = *owner;
    // The walk leaves the window as it found it, so that a test goes on from where it stood.
    auto* tabs = form.findChild<QTabWidget*>();
    const int page = tabs ? tabs->currentIndex() : -1;
    const QPointer<QWidget> focused = form.focusWidget();
    auto* const view = focused ? qobject_cast<QAbstractItemView*>(stopOf(form, focused)) : nullptr;
    auto* const grid = view ? dynamic_cast<Racs*>(form.controlOf(view)) : nullptr;
    const int row = grid ? view->currentIndex().row() : -1;
    const int column = grid ? grid->currentColumn() : -1;
    const auto restore = qScopeGuard([&] {
        if (tabs && tabs->currentIndex() != page) {
            tabs->setCurrentIndex(page);
            form.focusFirstIn(tabs->currentWidget()) || form.focusFirstIn(&form);
        } else if (grid) {
            grid->goTo(row, column);
            grid->focus();
        } else if (focused && form.focusWidget() != focused) {
            form.focusOn(focused);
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
            press(form, key, leavingModifiers(form, form.focusWidget()));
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

} // namespace zan::test
