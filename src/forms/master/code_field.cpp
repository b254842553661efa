/*
 * Gives a code input its list: a check against expired codes, a button with a picking dialog, a
 * key filter and a label with the code's name. The list is moved into one shared, constant copy
 * that the check, the button and the label hold together. A choice in the dialog travels back as
 * an optional code and is entered into the input, which the label reads again by itself. The tax
 * year is fixed when the field is built.
 */
#include "forms/master/code_field.h"

#include "kit/look.h"
#include "kit/racs.h"
#include "kit/table_rows.h"

#include <QKeyEvent>

namespace zan::master {
namespace {

// Returns the chosen code, or nothing when the dialog is cancelled. The dialog takes its title
// from the input's label, so "FEOR :" becomes "FEOR". It needs a list with at least one row, which
// the visibility of the button ensures.
std::optional<QString> pickCode(const Window& parent, const Input& input, const CodeList& codes, int year)
{
    Window dialog(parent.context(), "kodlista", QString(input.labelText()).remove(':').trimmed());
    dialog.setPreferredSize(620, 440);
    auto& rows = dialog.make<ValueRows<Code>>(codes);
    Input& search = dialog.textField("edtIntSearch").label("Keresés:").wide();
    search.onTyping([&] {
        const QString text = search.typedValue().text();
        // Moves to a match and hides no rows. The code must begin with the text, while the name
        // may contain it anywhere and in any case.
        rows.seek([&](const Code& c) { return c.code.startsWith(text) || c.name.contains(text, Qt::CaseInsensitive); });
    });

    // A code that ended before the year stays in the list, greyed by colourBy, but cannot be
    // accepted.
    Button& ok = dialog.okButton().asDefault().enabledIf([&] { return !rows.row()->hasEndedBefore(year); });
    Racs& grid = dialog.racs("codes", rows).readOnly().onChoose([&ok] { ok.press(); });
    grid.columns(dialog.textField(rows.column("code", &Code::code)).label("Kód").width(7),
                 dialog.textField(rows.column("name", &Code::name)).label("Megnevezés").wide());
    // The column of end dates appears only if at least one code has such a date.
    if (std::ranges::any_of(codes, [](const Code& code) { return !code.validUntil.isEmpty(); }))
        grid.addColumn(dialog.dateField(rows.column("until", &Code::validUntil)).label("Érvényes eddig"));
    grid.colourBy([&](int row) { return rows.at(row).hasEndedBefore(year) ? colour::locked : QColor(); });

    dialog.body().row(search).fill(grid).buttons(ok, dialog.cancelButton());
    rows.seek([&](const Code& code) { return code.code == input.text(); });
    return dialog.exec() ? std::optional(rows.row()->code) : std::nullopt;
}

/// Opens the list on the key that opens a drop-down list.
class PickKey : public QObject {
public:
    // The field is the QObject parent, so the filter is deleted together with it.
    PickKey(QWidget* field, Button& pick) : QObject(field), m_pick(pick) { field->installEventFilter(this); }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Anything but Alt+Down goes on to the field; Alt+Down is consumed here.
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (!key || key->key() != Qt::Key_Down || !key->modifiers().testFlag(Qt::AltModifier))
            return false;
        m_pick.press();
        return true;
    }

    Button& m_pick;
};

} // namespace

CodeField codeField(Window& window, Input& input, CodeList list, int year)
{
    // The callbacks below run long after this function has returned, so they share ownership of
    // the list.
    const auto codes = std::make_shared<const CodeList>(std::move(list));
    input.check([&input, codes, year]() -> Verdict {
        const Code* code = findCode(*codes, input.text());
        // An expired code is refused only when it is newly entered. A record that already holds it
        // can still be saved unchanged.
        if (code && code->hasEndedBefore(year) && input.value() != input.oldValue())
            return Refusal{QString("Ez a kód csak %1 napjáig volt érvényes.").arg(code->validUntil.toString())};
        return {};
    });

    Button& pick = window.button("cmd_" + input.objectName(), "...", [&window, &input, codes, year] {
        if (const std::optional<QString> code = pickCode(window, input, *codes, year))
            input.enterValue(*code);
    });
    pick.small().skipChecks().tip("Választás a kódlistából (Alt+Le)");
    pick.visibleIf([&input, codes] { return input.isWanted() && !codes->empty(); });
    pick.enabledIf([&input] { return input.takesInput(); });
    new PickKey(input.widget(), pick);

    Label& name = window.label([&input, codes] {
        const Code* code = findCode(*codes, input.text());
        const QString text = code ? code->name : QString();
        // The label may be elided, so the full name is also put in the input's tip; an unknown
        // code clears it.
        input.tip(text);
        return text;
    });
    return {input, pick, name.elided().visibleIf([&input] { return input.isWanted(); })};
}

} // namespace zan::master
