#pragma once

#include "core/value.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace zan {

enum class Icon { Stop, Exclamation, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

/// The title that goes with an icon: "Kritikus hibaüzenet", "Figyelmeztető üzenet", and so on.
QString titleOf(Icon icon);

struct Message {
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer preselected = Answer::Ok; ///< The first button, if this is none of them.
    QString title = {};              ///< Empty for the icon's own.
};

/// A question with a button for each of its answers.
struct Choice {
    QString question;
    QStringList captions;
    int preselected = 1; ///< Counted from 1.
    Icon icon = Icon::Question;
    QString title = {}; ///< Empty for the icon's own.
};

/// How the business speaks to the user: dialogs in the program, a script in a test.
class Prompter {
public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration refusalTime{1000};
    static constexpr Duration noticeTime{3000};
    /// The notice stays until the next key, click or notice.
    static constexpr Duration untilKey{0};

    virtual ~Prompter() = default;

    void stop(const QString& text) { ask({text, Icon::Stop}); }
    void warn(const QString& text) { ask({text, Icon::Exclamation}); }
    void inform(const QString& text) { ask({text, Icon::Information}); }

    /// A yes/no question; true for yes.
    bool confirm(const QString& question, Answer preselected = Answer::Yes, Icon icon = Icon::Question);
    Answer askYesNoCancel(const QString& question, Answer preselected = Answer::Yes);
    /// Any other message box.
    Answer ask(Message message);

    /// A short text that goes away by itself and does not hold up the work.
    void notice(const QString& text, Duration time = noticeTime) { showNotice(text, time); }
    /// A notice that something was refused, with the warning sound before it.
    void refuse(const QString& text, Duration time = refusalTime)
    {
        beep();
        showNotice(text, time);
    }

    /// The chosen caption, counted from 1; 0 if the user leaves without choosing.
    int valasz(Choice choice);

    /// Asks for one value of the type of `value`, which is also the answer if the user leaves with Esc.
    Value egyinput(const QString& prompt, const Value& value, bool masked = false)
    {
        return showInput(prompt, value, masked).value_or(value);
    }

protected:
    // The titles are filled in by the time these are called.
    virtual Answer showMessage(const Message& message) = 0;
    virtual void showNotice(const QString& text, Duration time) = 0;
    virtual int showChoice(const Choice& choice) = 0;
    virtual std::optional<Value> showInput(const QString& prompt, const Value& value, bool masked) = 0;
    virtual void beep() {}
};

} // namespace zan
