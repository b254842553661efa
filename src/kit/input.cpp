/*
 * Carries a value between a widget, which subclasses fill and read with show() and read(), and a
 * binding, and decides when input is open and what is accepted. enter() begins a visit, typed()
 * marks text not yet written, and leave() commits it; chosen() commits at once. The checks see the
 * field through value(), so commit() writes first, checks afterwards and writes the earlier value
 * back on a refusal. refresh() brings the widget in line with the current state but spares text
 * still being typed.
 */
#include "kit/input.h"

#include "core/format.h"
#include "core/text.h"
#include "kit/look.h"
#include "kit/row_source.h"
#include "kit/window.h"

namespace zan {

Input::Input(Window& window, QWidget* widget, Binding binding, FieldType type)
    : ControlOf(window, widget), m_binding(std::move(binding))
{
    // An input bound to nothing keeps its value in m_own, so the rest of the class can use get and
    // set either way. A setter that came without a getter is replaced too.
    if (!m_binding.get) {
        m_binding.column.type = type;
        m_own = blankValue(type);
        m_binding.get = [this](int) { return m_own; };
        m_binding.set = [this](const Value& value) { m_own = value; };
    }
    m_exists = m_binding.exists;
    m_gated = m_binding.source != nullptr;
    setName(m_binding.column.name);
    // "Név" becomes "Név:", while a caption that ends in a question mark or a colon stays as it
    // is.
    if (const QString& caption = m_binding.column.caption; !caption.isEmpty())
        setLabel(caption.endsWith('?') || caption.endsWith(':') ? caption : caption + ':');
}

Value Input::value() const
{
    return m_binding.get(m_binding.source ? m_binding.source->currentItem() : -1);
}

Input& Input::setValue(const Value& value)
{
    if (m_binding.set)
        m_binding.set(value);
    m_typed = false;
    // Read back through the binding, so the widget shows what the setter made of the value.
    show(this->value());
    return *this;
}

void Input::enterValue(const Value& value)
{
    show(value);
    chosen();
}

Input& Input::mask(const QString& mask)
{
    m_binding.column.mask = mask;
    maskChanged();
    return *this;
}

Input& Input::width(int characters)
{
    return set(m_characters, characters);
}

Input& Input::browsingOnly()
{
    m_gated = false;
    return set(m_browsingOnly, true);
}

Input& Input::range(const Value& lowest, const Value& highest)
{
    // The bounds are copied because the rule outlives this call. Both belong to the range: with 1
    // and 99, 99 passes and 100 is refused.
    const auto inRange = [this, lowest, highest]() -> Verdict {
        if (compare(value(), lowest) >= 0 && compare(value(), highest) <= 0)
            return {};
        return Refusal{QString("Megengedett érték: %1 – %2").arg(formatValue(lowest), formatValue(highest))};
    };
    return check(inRange, Told::Notice);
}

Input& Input::check(Check check, Told told)
{
    m_rules.push_back({std::move(check), told});
    return *this;
}

int Input::widthOfCharacters(int count) const
{
    constexpr int frameAndCursor = 14;
    return widget()->fontMetrics().horizontalAdvance('0') * count + frameAndCursor;
}

int Input::pixelWidth() const
{
    return m_characters > 0 ? widthOfCharacters(m_characters) : naturalWidth();
}

bool Input::takesInput() const
{
    // Edit mode shuts out browsingOnly() fields, and browsing shuts out gated ones.
    if (m_readOnly || !m_binding.set || (window().isEditing() ? m_browsingOnly : m_gated))
        return false;
    if (const RowSource* source = m_binding.source;
        source && (!source->hasRow() || source->isDeleted(source->current())))
        return false;
    return isWanted() && isAllowed();
}

void Input::serveGrid(Control& grid, QWidget* viewport)
{
    m_grid = &grid;
    widget()->setParent(viewport);
    widget()->hide();
    // Only the label the constructor made from the caption loses its colon; one set otherwise is
    // kept.
    if (labelText() == m_binding.column.caption + ':')
        setLabel(m_binding.column.caption);
}

void Input::refresh()
{
    if (m_maskFrom) {
        if (const QString wanted = m_maskFrom(); wanted != currentMask())
            mask(wanted);
    }
    if (m_grid) {
        if (m_labelFrom)
            setLabel(m_labelFrom());
    } else {
        showIfWanted();
        // A wide field may shrink to twelve characters, or to its own width if that is less, and
        // grows without limit.
        widget()->setMinimumWidth(m_wide ? std::min(pixelWidth(), widthOfCharacters(12)) : pixelWidth());
        widget()->setMaximumWidth(m_wide ? QWIDGETSIZE_MAX : pixelWidth());
    }
    if (!m_exists || (m_grid && widget()->isHidden()))
        return;
    // m_locked starts out empty, which differs from both true and false, so the first refresh
    // always sets the look and focus policy.
    if (const bool locked = !takesInput(); locked != m_locked) {
        m_locked = locked;
        setLocked(locked);
    }
    if (!m_typed)
        show(value());
}

void Input::setLocked(bool locked)
{
    widget()->setFocusPolicy(locked && !m_focusableReadOnly ? Qt::NoFocus
                             : m_skippedByTab               ? Qt::ClickFocus
                                                            : Qt::StrongFocus);
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Base, locked ? colour::locked : QColor(Qt::white));
    palette.setColor(QPalette::Button, locked ? colour::locked : QColor(Qt::white));
    widget()->setPalette(palette);
}

void Input::enter()
{
    m_active = true;
    m_typed = false;
    m_checkedThisVisit = false;
    // Taken before m_onEnter runs, so restore() goes back to the value from before that action.
    m_oldValue = value();
    if (m_onEnter)
        window().perform(m_onEnter);
    entered();
}

void Input::typed()
{
    m_typed = true;
    m_checkedThisVisit = false;
    if (m_onTyping)
        window().perform(m_onTyping);
}

void Input::chosen()
{
    // A choice made in a closed field is not written; the refresh at the end puts the stored value
    // back in the widget.
    m_typed = takesInput();
    if (m_typed)
        guarded([this] { commit(); });
    m_typed = false;
    // Keeps leave() from repeating the checks until enter() or typed() clears the flag. With
    // m_checkedOnLeaving they are still due then.
    m_checkedThisVisit = !m_checkedOnLeaving;
    window().refresh();
}

bool Input::leave()
{
    const bool open = takesInput();
    if (open && !m_checkedThisVisit && !commit())
        return false;
    // Comes before m_onLeave, so that action finds the field no longer active.
    abandon();
    if (open && m_onLeave)
        m_onLeave();
    return true;
}

void Input::abandon()
{
    m_active = false;
    m_typed = false;
    left();
}

bool Input::commit()
{
    const Value before = value();
    if (m_typed) {
        const std::optional<Value> entry = read();
        if (!entry) {
            const bool isDate = m_binding.column.type == FieldType::Date;
            window().tell({isDate ? "Érvénytelen dátum!" : "Érvénytelen érték!"}, Told::Notice);
            // m_typed stays true on this path, so a refresh does not overwrite the text the user
            // has to correct.
            return false;
        }
        if (const Verdict refusal = checkEntry(*entry)) {
            window().tell(*refusal, Told::Warning);
            return false;
        }
        m_binding.set(tidied(*entry));
    }
    // Say the field holds 5, its range is 1 to 99 and the user types 120. By now 120 is written,
    // the rule reads it through value() and refuses, and 5 is written back; m_typed stays true, so
    // the box still shows 120. A choice with m_checkedOnLeaving skips this step until leave()
    // calls with m_typed false.
    if (!(m_typed && m_checkedOnLeaving) && !passesChecks(value() != before)) {
        if (m_typed) // otherwise the check has put in a value of its own
            m_binding.set(before);
        return false;
    }
    m_typed = false;
    // Compared again after the checks, since a check may itself have changed the value.
    if (m_onChange && value() != before)
        m_onChange();
    return true;
}

QString Input::fieldName() const
{
    QString name = labelText().simplified();
    if (name.endsWith(':'))
        name.chop(1);
    return name.trimmed();
}

Verdict Input::checkRequired() const
{
    if (!m_required || !value().isBlank())
        return {};
    const QString name = fieldName();
    return Refusal{name.isEmpty() ? "A mező kitöltése kötelező!" : name + ": a mező kitöltése kötelező!", objectName()};
}

bool Input::passesChecks(bool changed)
{
    const auto refuses = [this](const Verdict& verdict, Told told) {
        if (verdict)
            window().tell({verdict->text}, told);
        return verdict.has_value();
    };
    // The first refusal ends the checking, so the user gets one message at a time. The binding's
    // check runs only for a changed value, the field's own rules even for an unchanged one.
    if (refuses(checkRequired(), Told::Notice))
        return false;
    if (changed && m_binding.check && refuses(m_binding.check(), Told::Warning))
        return false;
    return std::ranges::none_of(m_rules, [&](const Rule& rule) { return refuses(rule.check(), rule.told); });
}

Value Input::tidied(const Value& value) const
{
    if (!value.isText())
        return value;
    const QString text = m_ltrim ? trimLeft(value.text()) : value.text();
    return m_proper ? zan::proper(text) : text;
}

} // namespace zan
