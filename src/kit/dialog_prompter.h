#pragma once

#include "core/prompter.h"

#include <memory>

namespace zan {

class Clock;

/// Speaks to the user in message boxes and dialogs over the active window.
class DialogPrompter : public Prompter {
public:
    explicit DialogPrompter(const Clock& clock);
    ~DialogPrompter() override;

    /// The transient notice on the screen; empty if there is none.
    QString shownNotice() const;

protected:
    Answer showMessage(const Message& message) override;
    void showNotice(const QString& text, Duration time) override;
    int showChoice(const Choice& choice) override;
    std::optional<Value> showInput(const QString& prompt, const Value& value, bool masked) override;
    void beep() override;

private:
    class Notice;

    const Clock& m_clock;
    std::unique_ptr<Notice> m_notice;
};

} // namespace zan
