#pragma once

#include "kit/window.h"

namespace zan {

/// A pocket calculator: a sum is typed or clicked together, and Enter or "=" works it out exactly.
class Calculator : public Window {
public:
    explicit Calculator(const WindowContext& context);

    /// The last result.
    const Number& result() const { return m_result; }

private:
    void press(const QString& key);
    void evaluate();

    TextInput& m_display;
    Number m_result;
};

} // namespace zan
