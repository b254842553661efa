#include "kit/calculator.h"

#include "expr/expression.h"

#include <QLineEdit>

namespace zan {

Calculator::Calculator(const WindowContext& context)
    : Window(context, "kalkulator", "Kalkulátor"), m_display(textField("txtDisplay"))
{
    m_display.wide();
    m_display.lineEdit()->setAlignment(Qt::AlignRight);
    body().row(m_display);
    for (const QString line : {"789/C", "456*(", "123-)", "0,%+="}) {
        std::vector<Item> keys;
        for (const QString key : line) {
            Button& made = button("cmd" + key, key, [this, key] { press(key); }).small();
            made.widget()->setFixedSize(44, 32);
            keys.emplace_back(key == "=" ? made.asDefault() : made);
        }
        body().addRow(keys);
    }
}

void Calculator::press(const QString& key)
{
    if (key == "=")
        evaluate();
    else
        m_display.setValue(key == "C" ? QString() : m_display.text() + key);
    m_display.focus();
    m_display.lineEdit()->end(false);
}

void Calculator::evaluate()
{
    constexpr int shownDecimals = 8;
    const QString sum = m_display.text().replace(',', '.').replace('%', "/100").remove(' ').remove('=');
    try {
        m_result = expr::Expression(sum).evaluate(expr::Variables()).number();
        m_display.setValue(round(m_result, shownDecimals).toString().replace('.', ','));
    } catch (const Error&) {
        prompter().notice("Hibás művelet!", Prompter::refusalTime);
    }
}

} // namespace zan
