#pragma once

#include "core/prompter.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace zan {

/// A user who gives the answers queued beforehand and remembers all that was said.
/// A question for which no answer is queued fails the test; a message with only an OK button needs none.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter& willAnswer(Answer answer) { return queue(m_answers, answer); }
    /// For valasz(); counted from 1.
    ScriptedPrompter& willChoose(int caption) { return queue(m_choices, caption); }
    /// For egyinput(); nothing stands for Esc.
    ScriptedPrompter& willType(std::optional<Value> value) { return queue(m_inputs, std::move(value)); }

    bool hasAnswersLeft() const { return !m_answers.empty() || !m_choices.empty() || !m_inputs.empty(); }

    /// Whether any text so far contains `part`.
    bool said(const QString& part) const { return !texts.filter(part).isEmpty(); }
    QString lastText() const { return texts.isEmpty() ? QString() : texts.last(); }

    /// The texts so far; everything is then forgotten.
    QStringList takeTexts()
    {
        messages.clear();
        notices.clear();
        choices.clear();
        return std::exchange(texts, {});
    }

    QStringList texts; ///< Of every kind, in order.
    std::vector<Message> messages;
    QStringList notices;
    std::vector<Choice> choices;
    int beeps = 0;

protected:
    Answer showMessage(const Message& message) override
    {
        texts << message.text;
        messages.push_back(message);
        return message.buttons == Buttons::Ok ? Answer::Ok : next(m_answers, Answer::Cancel);
    }

    void beep() override { ++beeps; }

    void showNotice(const QString& text, Duration) override
    {
        texts << text;
        notices << text;
    }

    int showChoice(const Choice& choice) override
    {
        texts << choice.question;
        choices.push_back(choice);
        return next(m_choices, 0);
    }

    std::optional<Value> showInput(const QString& prompt, const Value&, bool) override
    {
        texts << prompt;
        return next(m_inputs, std::optional<Value>());
    }

private:
    template <typename T>
    ScriptedPrompter& queue(std::deque<T>& script, T answer)
    {
        script.push_back(std::move(answer));
        return *this;
    }

    template <typename T>
    T next(std::deque<T>& script, T refusal)
    {
        if (script.empty()) {
            ADD_FAILURE() << "No answer is scripted for: " << lastText().toStdString();
            return refusal;
        }
        T answer = std::move(script.front());
        script.pop_front();
        return answer;
    }

    std::deque<Answer> m_answers;
    std::deque<int> m_choices;
    std::deque<std::optional<Value>> m_inputs;
};

} // namespace zan
