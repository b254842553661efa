#include "kit/dialog_prompter.h"

#include "kit/look.h"
#include "kit/window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace zan {
namespace {

struct AnswerButton {
    Answer answer;
    QMessageBox::StandardButton button;
    const char* caption;
};

constexpr AnswerButton answerButtons[] = {
    {Answer::Ok, QMessageBox::Ok, "OK"},
    {Answer::Cancel, QMessageBox::Cancel, "&Mégsem"},
    {Answer::Yes, QMessageBox::Yes, "&Igen"},
    {Answer::No, QMessageBox::No, "&Nem"},
    {Answer::Abort, QMessageBox::Abort, "&Leállítás"},
    {Answer::Retry, QMessageBox::Retry, "&Ismét"},
    {Answer::Ignore, QMessageBox::Ignore, "&Tovább"},
};

/// The last answer is the one that Esc gives.
std::vector<Answer> answersOf(Buttons buttons)
{
    using enum Answer;
    switch (buttons) {
    case Buttons::OkCancel: return {Ok, Cancel};
    case Buttons::YesNo: return {Yes, No};
    case Buttons::YesNoCancel: return {Yes, No, Cancel};
    case Buttons::RetryCancel: return {Retry, Cancel};
    case Buttons::AbortRetryIgnore: return {Abort, Retry, Ignore};
    default: return {Ok};
    }
}

void prepare(QMessageBox& box, Icon icon, const QString& title, const QString& text)
{
    switch (icon) {
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

/// Qt's box makes room for its title, but not for the buttons of the title bar beside it.
void keepTitleWhole(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box), 0), grid->rowCount(), 0, 1, grid->columnCount());
}

/// Unlike Qt's own box, it can be left with Esc although none of its buttons stands for that.
class ChoiceBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            reject();
        else
            QMessageBox::keyPressEvent(event);
    }
};

/// Gives each caption that has no access letter the first of its letters that no other caption uses, so that the
/// letter alone or with Alt answers.
QStringList withAccessLetters(QStringList captions)
{
    QString taken;
    for (const QString& caption : captions) {
        if (const qsizetype at = caption.indexOf('&'); at >= 0 && at + 1 < caption.size())
            taken += caption[at + 1].toLower();
    }
    for (QString& caption : captions) {
        if (caption.contains('&'))
            continue;
        for (qsizetype at = 0; at < caption.size(); ++at) {
            if (caption[at].isLetter() && !taken.contains(caption[at].toLower())) {
                taken += caption[at].toLower();
                caption.insert(at, '&');
                break;
            }
        }
    }
    return captions;
}

Input& inputFor(Window& dialog, const Value& value, bool masked)
{
    if (value.isNumber())
        return dialog.numberField("value", value.number().isInteger() ? "999,999,999,999" : "999,999,999.9999");
    if (value.isDate())
        return dialog.dateField("value");
    if (value.isLogical())
        return dialog.igenem("value");
    TextInput& text = dialog.textField("value");
    return (masked ? text.password() : text).width(40);
}

/// Where the user is looking: the window of the field in use, down to the form within the work area. A form that
/// fills the work area is the main window's viewport, not the screen.
QRect areaInUse()
{
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget))
            return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
    }
    if (const QWidget* front = frontWindow())
        return front->geometry();
    return QApplication::primaryScreen()->availableGeometry();
}

} // namespace

/// Stands over the window that it speaks of, in the middle of its upper part, and never takes the focus.
class DialogPrompter::Notice : public QLabel {
public:
    Notice() : QLabel(nullptr, Qt::ToolTip)
    {
        setObjectName("notice");
        setTextFormat(Qt::PlainText);
        setFrameShape(QFrame::Box);
        setMargin(10);
        QPalette palette;
        palette.setColor(QPalette::Window, colour::notice);
        setPalette(palette);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
        qApp->installEventFilter(this);
    }

    void say(const QString& text, Duration time)
    {
        setText(text);
        adjustSize();
        const QRect area = areaInUse();
        const QRect screenArea = screen()->availableGeometry();
        const QPoint place(area.center().x() - width() / 2, area.top() + std::min(area.height() / 3, 120));
        move(std::clamp(place.x(), screenArea.left(), std::max(screenArea.left(), screenArea.right() - width())),
             std::clamp(place.y(), screenArea.top(), std::max(screenArea.top(), screenArea.bottom() - height())));
        show();
        repaint(); // the work that it tells of may go on without events
        if (time == untilKey)
            m_timer.stop();
        else
            m_timer.start(time);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the window sees an event once; its widgets may pass on the very key that brought the notice.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) && watched->isWindowType())
            hide();
        return false;
    }

    QTimer m_timer;
};

DialogPrompter::DialogPrompter(const Clock& clock) : m_clock(clock) {}

DialogPrompter::~DialogPrompter() = default;

QString DialogPrompter::shownNotice() const
{
    return m_notice && m_notice->isVisible() ? m_notice->text() : QString();
}

Answer DialogPrompter::showMessage(const Message& message)
{
    QMessageBox box(frontWindow());
    prepare(box, message.icon, message.title, message.text);
    const std::vector<Answer> answers = answersOf(message.buttons);
    for (const Answer answer : answers) {
        const AnswerButton& kind = *std::ranges::find(answerButtons, answer, &AnswerButton::answer);
        QPushButton* button = box.addButton(kind.button);
        button->setText(kind.caption);
        if (answer == answers.front() || answer == message.preselected)
            box.setDefaultButton(button);
        box.setEscapeButton(button);
    }
    keepTitleWhole(box);
    const auto* pressed =
        std::ranges::find(answerButtons, QMessageBox::StandardButton(box.exec()), &AnswerButton::button);
    return pressed == std::end(answerButtons) ? answers.back() : pressed->answer;
}

void DialogPrompter::beep()
{
    QApplication::beep();
}

void DialogPrompter::showNotice(const QString& text, Duration time)
{
    if (!m_notice)
        m_notice = std::make_unique<Notice>();
    if (text.isEmpty())
        m_notice->hide();
    else
        m_notice->say(text, time);
}

int DialogPrompter::showChoice(const Choice& choice)
{
    ChoiceBox box(frontWindow());
    box.setObjectName("valasz");
    prepare(box, choice.icon, choice.title, choice.question);
    QList<QAbstractButton*> buttons;
    for (const QString& caption : withAccessLetters(choice.captions)) {
        QPushButton* button = box.addButton(caption, QMessageBox::ActionRole);
        buttons << button;
        if (buttons.size() == choice.preselected)
            box.setDefaultButton(button);
    }
    keepTitleWhole(box);
    box.exec();
    return int(buttons.indexOf(box.clickedButton())) + 1;
}

std::optional<Value> DialogPrompter::showInput(const QString& prompt, const Value& value, bool masked)
{
    Window dialog({*this, m_clock}, "egyinput", "Adatbevitel");
    Input& input = inputFor(dialog, value, masked).setValue(value);
    dialog.body().row(prompt).row(input).buttons(dialog.okButton().asDefault(), dialog.cancelButton());
    if (!dialog.exec())
        return {};
    return input.value();
}

} // namespace zan
