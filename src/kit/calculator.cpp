#include "kit/calculator.h"

#include "expr/expression.h"

#include <QApplication>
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

Calculator* Calculator::shown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* calculator = dynamic_cast<Calculator*>(widget); calculator && calculator->isVisible())
            return calculator;
    }
    return nullptr;
}

void Calculator::takeOver(const Number& number, Window& owner)
{
    Calculator* calculator = shown();
    if (!calculator) {
        calculator = new Calculator(owner.context());
        calculator->setParent(&owner, Qt::Tool);
        calculator->setAttribute(Qt::WA_DeleteOnClose);
    }
    calculator->setResult(number);
    calculator->show();
    calculator->activateWindow();
    calculator->m_display.lineEdit()->end(false);
}

void Calculator::setResult(const Number& number)
{
    constexpr int shownDecimals = 8;
    m_result = number;
    m_display.setValue(round(number, shownDecimals).toString().replace('.', ','));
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
    const QString sum = m_display.text().replace(',', '.').replace('%', "/100").remove(' ').remove('=');
    try {
        setResult(expr::Expression(sum).evaluate(expr::Variables()).number());
    } catch (const Error&) {
        prompter().notice("Hibás művelet!", Prompter::refusalTime);
    }
}

} // namespace zan
