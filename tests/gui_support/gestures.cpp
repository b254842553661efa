#include "gui_support/gestures.h"

#include "kit/racs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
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

} // namespace zan::test
