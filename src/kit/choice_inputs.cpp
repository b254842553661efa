#include "kit/choice_inputs.h"

#include "core/format.h"
#include "core/text.h"
#include "kit/look.h"
#include "kit/window.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>

namespace zan {
namespace {

constexpr int arrowWidth = 22;

int wholeNumberOf(const Value& value)
{
    return (value.isText() ? Number::parseLeading(value.text()) : value.number()).toInt();
}

} // namespace

ChoiceInput::ChoiceInput(Window& window, QWidget* widget, Binding binding, FieldType type)
    : Input(window, widget, std::move(binding), type)
{
    widget->installEventFilter(this);
}

bool ChoiceInput::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress: return isLocked();
    case QEvent::Wheel: return !isActive(); // scrolling over a form must not change its data
    default: return false;
    }
}

Combo::Combo(Window& window, Binding binding, std::function<Options()> lines)
    : ChoiceInput(window, new QComboBox, std::move(binding), FieldType::Number), m_read(std::move(lines))
{
    comboBox()->setMaxVisibleItems(20);
    comboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboBox()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A value that the list does not offer shows as the placeholder, and it is a value all the same, not a hint.
    QPalette palette = comboBox()->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::PlaceholderText, palette.color(group, QPalette::Text));
    comboBox()->setPalette(palette);
    connect(comboBox(), &QComboBox::activated, this, [this] { chosen(); });
}

QComboBox* Combo::comboBox() const
{
    return static_cast<QComboBox*>(widget());
}

Combo& Combo::narrow(std::function<bool(const Option&)> offered)
{
    m_offered = std::move(offered);
    return *this;
}

Combo& Combo::firstLineIfUnknown()
{
    m_firstLineIfUnknown = true;
    return *this;
}

Combo& Combo::onLockedWheel(Action action)
{
    m_onLockedWheel = std::move(action);
    return *this;
}

const Options& Combo::lines() const
{
    if (!m_lines)
        m_lines = binding().exists ? m_read() : Options();
    return *m_lines;
}

void Combo::reload()
{
    m_lines.reset();
    if (m_listed)
        fill();
}

const Option* Combo::lineOf(const Value& value) const
{
    const auto found = std::ranges::find(lines(), value, &Option::value);
    return found == lines().end() ? nullptr : &*found;
}

QString Combo::display(const Value& value) const
{
    if (const Option* line = lineOf(value))
        return line->text;
    if (m_firstLineIfUnknown && !lines().empty())
        return lines().front().text;
    return value.isBlank() ? QString() : formatValue(value);
}

bool Combo::wantsKey(const QKeyEvent& event) const
{
    return !isEnterKey(event) && !isInGrid();
}

void Combo::fill()
{
    auto* model = static_cast<QStandardItemModel*>(comboBox()->model());
    comboBox()->clear();
    m_listed.emplace();
    QList<QStandardItem*> items;
    int widest = 0;
    for (const Option& line : lines()) {
        if (m_offered && !m_offered(line))
            continue;
        m_listed->push_back(line.value);
        items << new QStandardItem(line.text);
        items.back()->setEnabled(line.enabled);
        widest = std::max(widest, int(line.text.size()));
    }
    model->invisibleRootItem()->appendRows(items);
    comboBox()->view()->setMinimumWidth(widthOfCharacters(std::min(widest, 100)) + arrowWidth);
    show(value());
}

void Combo::show(const Value& value)
{
    if (m_listed) {
        const auto found = std::ranges::find(*m_listed, value);
        comboBox()->setPlaceholderText(display(value));
        comboBox()->setCurrentIndex(found == m_listed->end() ? -1 : int(found - m_listed->begin()));
    } else if (const QString text = display(value); comboBox()->count() != 1 || comboBox()->currentText() != text) {
        comboBox()->clear();
        comboBox()->addItem(text);
        comboBox()->setCurrentIndex(0);
    }
    if (const Option* line = lineOf(value); !lines().empty() && !lines().back().tip.isEmpty())
        comboBox()->setToolTip(line ? line->tip : QString());
}

std::optional<Value> Combo::read() const
{
    const int index = comboBox()->currentIndex();
    return m_listed && index >= 0 ? (*m_listed)[index] : value();
}

int Combo::naturalWidth() const
{
    if (m_width == 0) {
        int widest = widthOfCharacters(4);
        for (const Option& line : lines() | std::views::take(100))
            widest = std::max(widest, widget()->fontMetrics().horizontalAdvance(line.text) + widthOfCharacters(0));
        m_width = std::min(widest, widthOfCharacters(28)) + arrowWidth;
    }
    return m_width;
}

void Combo::entered()
{
    fill();
}

void Combo::left()
{
    m_listed.reset();
}

bool Combo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && isLocked() && m_onLockedWheel)
        window().perform(m_onLockedWheel);
    return ChoiceInput::eventFilter(watched, event);
}

IgenNem::IgenNem(Window& window, Binding binding)
    : ChoiceInput(window, new QCheckBox, std::move(binding), FieldType::Logical)
{
    connect(checkBox(), &QCheckBox::clicked, this, [this] { chosen(); });
}

QCheckBox* IgenNem::checkBox() const
{
    return static_cast<QCheckBox*>(widget());
}

IgenNem& IgenNem::captions(const QString& yes, const QString& no)
{
    m_yes = yes;
    m_no = no;
    return *this;
}

IgenNem& IgenNem::withNull(const QString& caption)
{
    m_null = caption;
    checkBox()->setTristate(true);
    return *this;
}

void IgenNem::toggle()
{
    checkBox()->click();
}

QString IgenNem::display(const Value& value) const
{
    if (value.isNull() && checkBox()->isTristate())
        return m_null;
    return value.logical() ? m_yes : m_no;
}

void IgenNem::serveGrid(Control& grid, QWidget* viewport)
{
    Input::serveGrid(grid, viewport);
    captions({}, {});
    widget()->setAutoFillBackground(true);
}

void IgenNem::show(const Value& value)
{
    const bool third = value.isNull() && checkBox()->isTristate();
    checkBox()->setCheckState(third ? Qt::PartiallyChecked : value.logical() ? Qt::Checked : Qt::Unchecked);
    checkBox()->setText(display(value));
}

std::optional<Value> IgenNem::read() const
{
    return checkBox()->checkState() == Qt::PartiallyChecked ? Value() : Value(checkBox()->isChecked());
}

int IgenNem::naturalWidth() const
{
    constexpr int boxWidth = 26;
    const QFontMetrics metrics = widget()->fontMetrics();
    return boxWidth
           + std::max(
               {metrics.horizontalAdvance(m_yes), metrics.horizontalAdvance(m_no), metrics.horizontalAdvance(m_null)});
}

// The group takes the focus as a whole, like any other input, and the arrows choose within it.
OptionGroup::OptionGroup(Window& window, Binding binding, const QStringList& captions, Qt::Orientation orientation)
    : ChoiceInput(window, new QWidget, std::move(binding), FieldType::Number), m_buttons(new QButtonGroup(this))
{
    auto* layout =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, widget());
    layout->setContentsMargins({});
    for (const QString& caption : captions) {
        auto* button = new QRadioButton(caption);
        button->installEventFilter(this);
        m_buttons->addButton(button, layout->count() + 1);
        layout->addWidget(button);
    }
    if (!this->binding().source && value().isBlank() && this->binding().set)
        this->binding().set(1);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this] { chosen(); });
}

OptionGroup& OptionGroup::optionEnabledIf(int number, Condition condition)
{
    m_conditions.emplace_back(number, std::move(condition));
    return *this;
}

OptionGroup& OptionGroup::optionCaption(int number, std::function<QString()> caption)
{
    m_buttons->button(number)->setText(caption());
    m_captions.emplace_back(number, std::move(caption));
    return *this;
}

OptionGroup& OptionGroup::optionTips(const QStringList& tips)
{
    for (int number = 1; number <= tips.size(); ++number)
        if (QAbstractButton* button = m_buttons->button(number))
            button->setToolTip(tips[number - 1]);
    return *this;
}

OptionGroup& OptionGroup::optionCaption(int number, const QString& caption)
{
    if (QAbstractButton* button = m_buttons->button(number))
        button->setText(caption);
    return *this;
}

QString OptionGroup::display(const Value& value) const
{
    const QAbstractButton* button = m_buttons->button(wholeNumberOf(value));
    return button ? button->text() : QString();
}

bool OptionGroup::keyPressed(QKeyEvent& event)
{
    const bool forward = event.key() == Qt::Key_Down || event.key() == Qt::Key_Right;
    if (isLocked() || (!forward && event.key() != Qt::Key_Up && event.key() != Qt::Key_Left))
        return false;
    const int step = forward ? 1 : -1;
    for (int id = std::max(m_buttons->checkedId(), 0) + step; QAbstractButton* button = m_buttons->button(id);
         id += step) {
        if (button->isEnabled()) {
            button->setFocus();
            button->click();
            break;
        }
    }
    return true;
}

void OptionGroup::refresh()
{
    for (const auto& [number, condition] : m_conditions)
        m_buttons->button(number)->setEnabled(condition());
    for (const auto& [number, caption] : m_captions)
        m_buttons->button(number)->setText(caption());
    Input::refresh();
}

void OptionGroup::show(const Value& value)
{
    const int number = wholeNumberOf(value);
    const QAbstractButton* stop = m_buttons->button(m_buttons->button(number) ? number : 1);
    m_buttons->setExclusive(false);
    for (QAbstractButton* button : m_buttons->buttons()) {
        button->setChecked(m_buttons->id(button) == number);
        button->setFocusPolicy(isLocked() ? Qt::NoFocus : button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    m_buttons->setExclusive(true);
}

std::optional<Value> OptionGroup::read() const
{
    const int number = std::max(m_buttons->checkedId(), 0);
    return binding().column.type == FieldType::Text ? Value(QString::number(number)) : Value(number);
}

int OptionGroup::naturalWidth() const
{
    return widget()->sizeHint().width();
}

void OptionGroup::setLocked(bool locked)
{
    Input::setLocked(locked);
    widget()->setFocusPolicy(Qt::NoFocus);
}

class Spinner::Box : public QSpinBox {
public:
    using QSpinBox::lineEdit;

    QString textFromValue(int value) const override { return zeroPadded(value, digits); }
    void stepBy(int steps) override
    {
        if (stopsBeforeWrapping && steps > 0 && remembered == maximum())
            setValue(minimum());
        else if (stopsBeforeWrapping && steps < 0 && remembered == minimum())
            setValue(maximum());
        else
            QSpinBox::stepBy(steps);
        remembered = value();
        stepped();
    }

    /// An arrow at an end still counts, so that the next one can wrap around.
    StepEnabled stepEnabled() const override
    {
        return stopsBeforeWrapping ? StepUpEnabled | StepDownEnabled : QSpinBox::stepEnabled();
    }

    int digits = 1;
    Action stepped;
    bool stopsBeforeWrapping = false;
    std::optional<int> remembered;
};

Spinner::Spinner(Window& window, Binding binding, int lowest, int highest)
    : ChoiceInput(window, new Box, std::move(binding), FieldType::Number)
{
    box()->setRange(lowest, highest);
    box()->setAlignment(Qt::AlignRight);
    box()->stepped = [this] { chosen(); };
    if (!this->binding().source && value().isBlank() && this->binding().set)
        this->binding().set(*read());
    connect(box()->lineEdit(), &QLineEdit::textEdited, this, [this] { typed(); });
}

Spinner::Box* Spinner::box() const
{
    return static_cast<Box*>(widget());
}

Spinner& Spinner::asMonth()
{
    box()->digits = 2;
    box()->setWrapping(true);
    return *this;
}

Spinner& Spinner::wrapsAfterStopping(std::optional<int> remembered)
{
    box()->setWrapping(false);
    box()->stopsBeforeWrapping = true;
    box()->remembered = remembered;
    return *this;
}

Spinner& Spinner::bounds(std::function<std::pair<int, int>()> bounds)
{
    m_bounds = std::move(bounds);
    return *this;
}

QString Spinner::display(const Value& value) const
{
    return box()->textFromValue(wholeNumberOf(value));
}

bool Spinner::wantsKey(const QKeyEvent& event) const
{
    return !isEnterKey(event) && !isInGrid();
}

void Spinner::refresh()
{
    if (m_bounds && !hasTyping()) {
        const auto [lowest, highest] = m_bounds();
        box()->setRange(lowest, highest);
    }
    Input::refresh();
}

void Spinner::show(const Value& value)
{
    if (box()->text() != display(value))
        box()->setValue(wholeNumberOf(value));
}

std::optional<Value> Spinner::read() const
{
    const int number = box()->text().toInt();
    if (number < box()->minimum() || number > box()->maximum())
        return {};
    return binding().column.type == FieldType::Text ? Value(box()->textFromValue(number)) : Value(number);
}

int Spinner::naturalWidth() const
{
    return widthOfCharacters(int(QString::number(box()->maximum()).size())) + arrowWidth;
}

void Spinner::setLocked(bool locked)
{
    Input::setLocked(locked);
    box()->setReadOnly(locked);
}

void Spinner::entered()
{
    box()->selectAll();
}

} // namespace zan
