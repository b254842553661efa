#pragma once

#include "kit/window.h"

namespace zan {

/// A pocket calculator: a sum is typed or clicked together, and Enter or "=" works it out exactly.
class Calculator : public Window {
public:
    explicit Calculator(const WindowContext& context);

    /// The calculator that is on the screen; null if there is none.
    static Calculator* shown();
    /// Puts a number into it, and opens one over `owner` if need be.
    static void takeOver(const Number& number, Window& owner);

    /// The last result.
    const Number& result() const { return m_result; }

private:
    void press(const QString& key);
    void evaluate();
    void setResult(const Number& number);

    TextInput& m_display;
    Number m_result;
};

} // namespace zan
