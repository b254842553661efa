/*
 * Builds a filter expression as text from up to three lines of column, test and value. When OK is
 * pressed, compose turns each line that has a column into a term through termOf, puts AND or OR
 * between the terms and makes an Expression of the whole. A value that does not suit its column
 * brings a warning and leaves the dialog open. Cancelling returns nothing, while OK with no column
 * chosen returns an expression made from an empty text.
 */
#include "kit/find_dialog.h"

#include "core/clock.h"

namespace zan {
namespace {

constexpr int lineCount = 3;

struct Line {
    Input* join;
    Input* column;
    Input* test;
    Input* value;
};

Options columnLines(const Table& table)
{
    // The blank first entry matches no column, which is how a line is left unused.
    Options lines = {{"", ""}};
    for (const Column& column : table.columns)
        lines.push_back({column.name, QString("%1 (%2)").arg(column.caption, column.name)});
    return lines;
}

/// A text constant has no escapes, so a quote is joined in from a constant of the other kind.
QString textConstant(QString text)
{
    // For example a"b becomes ("a"+'"'+"b"). The brackets keep the joined parts together as one
    // operand of the test around them.
    return "(\"" + text.replace('"', "\"+'\"'+\"") + "\")";
}

/// Nothing if what was typed is no value of the column.
std::optional<QString> termOf(const Column& column, const QString& test, const QString& typed, int currentYear)
{
    // The type of the column's blank value decides how the typed text is read and compared.
    const Value blank = column.blank();
    if (blank.isText()) {
        const QString value = QString("UPPER(%1)").arg(column.name);
        const QString sought = textConstant(typed.toUpper());
        // The operands are swapped here, as $ asks whether the left text occurs in the right one.
        // Both sides are in upper case, so case does not matter.
        if (test == "$")
            return sought + " $ " + value;
        // With = meaning "begins with", every text would match an empty one, so an empty box asks
        // for EMPTY instead.
        return typed.isEmpty() ? QString("%1EMPTY(%2)").arg(test == "=" ? "" : "!", column.name)
                               : value + test + sought;
    }
    // "Contains" has no meaning outside texts and is taken as equality.
    const QString comparison = test == "$" ? "=" : test;
    if (blank.isNumber()) {
        const std::optional<Number> number = typed.isEmpty() ? Number() : Number::parse(typed);
        return number ? std::optional(column.name + comparison + " " + number->toString()) : std::nullopt;
    }
    if (blank.isDate()) {
        const std::optional<Date> date = Date::parse(typed, currentYear);
        if (!date)
            return {};
        // Dates are compared as texts of eight characters, year first, so their order is that of
        // the calendar. Padding with blanks keeps that length when there are fewer digits.
        return QString("DTOS(%1)%2\"%3\"").arg(column.name, comparison, date->toDigits().leftJustified(8));
    }
    // What is left is a logical column, and a typed text starting with "i" means true. "i" with =
    // gives the bare column, "i" with # negates it, and "n" with # gives the bare column again.
    return (typed.startsWith('i', Qt::CaseInsensitive) == (comparison != "#") ? "" : "!") + column.name;
}

} // namespace

std::optional<expr::Expression> askCondition(const WindowContext& context, const Table& table)
{
    Window dialog(context, "szures", "Szűrés: " + table.caption);
    const Options tests = {{"=", "egyenlő, így kezdődik"}, {"#", "nem egyenlő"}, {"$", "tartalmazza"}, {"<", "kisebb"},
                           {"<=", "legfeljebb"},           {">", "nagyobb"},     {">=", "legalább"}};
    std::vector<Line> lines;
    for (int i = 1; i <= lineCount; ++i) {
        const QString n = QString::number(i);
        const Line& line = lines.emplace_back(
            Line{&dialog.combo("cboJoin" + n, Options{{" AND ", "és"}, {" OR ", "vagy"}}).setValue(" AND "),
                 &dialog.combo("cboField" + n, columnLines(table)).setValue("").width(38),
                 &dialog.combo("cboTest" + n, tests).setValue("="), &dialog.textField("txtValue" + n).width(22)});
        // Only i is captured: `line` refers into the vector, and the next emplace_back may move
        // its elements.
        line.join->visibleIf([i] { return i > 1; });
        dialog.body().cells(line.join, line.column, line.test, line.value);
    }

    expr::Expression condition;
    const auto compose = [&] {
        QString text;
        for (const Line& line : lines) {
            const Column* column = table.column(line.column->text());
            if (!column)
                continue;
            const auto term = termOf(*column, line.test->text(), line.value->text(), context.clock.today().year());
            if (!term)
                return dialog.tell({"Érvénytelen érték!", line.value->objectName()}, Told::Warning);
            text += (text.isEmpty() ? QString() : line.join->text()) + *term;
        }
        condition = expr::Expression(text);
        dialog.accept();
    };
    dialog.body().buttons(dialog.okButton(compose).asDefault(), dialog.cancelButton());
    return dialog.exec() ? std::optional(condition) : std::nullopt;
}

} // namespace zan
