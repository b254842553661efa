#include "app/desktop_panel.h"

#include "app/command_table.h"
#include "kit/look.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace zan {
namespace {

// Places are given on a diagram of this size, which is stretched over the panel.
constexpr QSize diagramSize{964, 604};
constexpr QSize buttonSize{150, 52};
constexpr QSize runButtonSize{48, 546};
constexpr QSize storeSize{150, 66};

enum Trait {
    Plain = 0,
    GuardsFocus = 1, ///< hands the focus on to its window while that is open
    NoTabStop = 2,
    Tall = 4, ///< the payroll run: one letter under the other, pressed only with the mouse
};

struct ButtonPlan {
    const char* command;
    const char* caption; ///< null: the menu's prompt
    int top;
    int left;
    int traits;
    const char* status = nullptr; ///< null: the menu's text
};

/// In the order of the Tab key.
const ButtonPlan buttonPlans[] = {
    {"zanhofel", "Bérszámfejtés", 24, 275, GuardsFocus | Tall},
    {"zantovar", "Főállásúak adatai", 24, 59, GuardsFocus},
    {"zanalk", nullptr, 107, 59, GuardsFocus,
     "Megbízottak, egyszerűsitett munkaviszonyúak törzsadatainak áttekintése, karbantartása"},
    {"zanber", nullptr, 196, 59, GuardsFocus, "Tárgyhavi kifizetés és munkanap felhasználás rögzítése"},
    {"berjogcm", nullptr, 360, 59, Plain},
    {"zanparm", nullptr, 510, 59, GuardsFocus},
    {"adatlap", "Be-/kilépési adatlap", 24, 359, Plain},
    {"berrogz", nullptr, 72, 575, Plain},
    {"zanjov", nullptr, 156, 575, GuardsFocus},
    {"zanber1", "Bérjegyzékek", 246, 575, GuardsFocus},
    {"berkonyv", nullptr, 330, 575, Plain},
    {"berkart", nullptr, 414, 575, Plain},
    {"berjar", "Járulék lap", 204, 359, Plain},
    {"zanberj", nullptr, 402, 359, GuardsFocus},
    {"zanatut", nullptr, 504, 575, GuardsFocus},
    {"adobev", nullptr, 330, 755, Plain},
    {"zanevjov", nullptr, 232, 755, GuardsFocus},
    {"beropen", "Új év nyitása", 135, 755, GuardsFocus | NoTabStop},
    {"addzip", "Adatbázis szerviz", 414, 755, GuardsFocus | NoTabStop},
    {"zanber2", "Eseti kif. jegyzékek", 285, 59, GuardsFocus},
    {"zankod", nullptr, 436, 59, GuardsFocus, ""},
    {"login", nullptr, 24, 755, Plain},
    {"exit", nullptr, 518, 755, Plain},
};

struct StorePlan {
    const char* name;
    const char* caption;
    int top;
};

constexpr int storeLeft = 359;
const StorePlan storePlans[] = {
    {"shape1", "Éves gyűjtött adatok", 108},
    {"shape2", "Havi bérjegyzék állomány", 306},
    {"shape3", "Levonási adatok", 504},
};

enum class Flow { In, Out };

struct Arrow {
    QLine line;
    Flow flow;
    bool head = true;
};

const Arrow arrows[] = {
    // The master data and the month's entries feed the run.
    {{213, 50, 271, 50}, Flow::In},
    {{134, 163, 134, 192}, Flow::In},
    {{213, 222, 271, 222}, Flow::In},
    {{134, 252, 134, 281}, Flow::Out},
    {{134, 357, 134, 340}, Flow::In},
    {{213, 386, 271, 386}, Flow::In},
    {{213, 462, 271, 462}, Flow::In},
    {{213, 536, 271, 536}, Flow::In},
    {{355, 50, 327, 50}, Flow::In},
    // The run reads and writes the three stores.
    {{355, 128, 327, 128}, Flow::In},
    {{327, 154, 355, 154}, Flow::Out},
    {{355, 326, 327, 326}, Flow::In},
    {{327, 352, 355, 352}, Flow::Out},
    {{355, 524, 327, 524}, Flow::In},
    {{327, 550, 355, 550}, Flow::Out},
    // The year's collected data.
    {{571, 116, 513, 116}, Flow::In},
    {{513, 165, 571, 165}, Flow::Out},
    {{434, 178, 434, 200}, Flow::Out},
    // The payslips.
    {{434, 302, 434, 260}, Flow::Out},
    {{434, 398, 434, 376}, Flow::In},
    {{539, 272, 539, 440}, Flow::Out, false},
    {{539, 272, 571, 272}, Flow::Out},
    {{513, 356, 571, 356}, Flow::Out},
    {{539, 440, 571, 440}, Flow::Out},
    {{729, 356, 751, 356}, Flow::Out},
    // The deductions.
    {{513, 530, 571, 530}, Flow::Out},
};

const QColor inColour(0x2e, 0x8b, 0x57);
const QColor outColour(0xc0, 0x39, 0x2b);
const QColor deadColour(172, 168, 153);

const char* const panelStyle = R"(
    QToolButton { background: white; border: 1px solid #b9c6d6; border-radius: 7px; padding: 2px 8px; color: #1f2d3d; }
    QToolButton:hover { background: #eef5fd; border-color: #3f7fc4; }
    QToolButton:focus { border: 2px solid #3f7fc4; padding: 1px 7px; }
    QToolButton:pressed { background: #d9e8f9; }
    QToolButton:disabled { background: #eef1f5; border-color: #d3dae3; color: #97a1ad; }
    #cmdzanhofel { background: #2f6aa8; border-color: #285a8f; color: white; font-size: 15pt; font-weight: bold; }
    #cmdzanhofel:hover { background: #3a7bbf; }
    #cmdzanhofel:pressed { background: #285a8f; }
    #cmdzanhofel:disabled { background: #b7c4d3; border-color: #b7c4d3; color: #eef1f5; }
    QLabel[store="true"] { background: #fdf6e0; border: 1px dashed #c4a955; border-radius: 7px; color: #5d4e1d; }
    QLabel[store="true"]:disabled { background: #f0f0ec; border-color: #cfccc0; color: #97a1ad; }
)";

QString oneUnderTheOther(const QString& word)
{
    return word.split("", Qt::SkipEmptyParts).join('\n');
}

/// Qt shows a status text by itself only under the mouse.
void showStatus(QWidget& panel, const QString& text)
{
    QStatusTipEvent event(text);
    QCoreApplication::sendEvent(&panel, &event);
}

void drawArrow(QPainter& painter, QLineF line, const QColor& colour, bool head)
{
    constexpr qreal headLength = 10;
    const QPointF tip = line.p2();
    if (head)
        line.setLength(line.length() - headLength);
    painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line);
    if (!head)
        return;
    const QLineF across = line.normalVector().unitVector();
    const QPointF wing = QPointF(across.dx(), across.dy()) * 6;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({tip, line.p2() + wing, line.p2() - wing}));
}

} // namespace

DesktopPanel::DesktopPanel(const CommandTable& commands, QWidget* parent)
    : QWidget(parent), m_commands(commands), m_version(new QLabel(this)), m_preview(new QLabel(this))
{
    setObjectName("zanmenu");
    setStyleSheet(panelStyle);
    m_version->setObjectName("labelver");
    m_preview->setObjectName("labelprev");
    addButtons();
    addStores();
    setEnabled(false);
}

void DesktopPanel::addButtons()
{
    for (const ButtonPlan& plan : buttonPlans) {
        const Command& command = m_commands.at(plan.command);
        const bool tall = plan.traits & Tall;
        auto* button = new QToolButton(this);
        button->setObjectName(QString("cmd") + plan.command);
        button->setProperty("ownCaption", plan.caption != nullptr);
        button->setText(tall ? oneUnderTheOther(plan.caption) : QString(plan.caption));
        button->setStatusTip(plan.status ? QString(plan.status) : command.status);
        button->setFocusPolicy(plan.traits & NoTabStop ? Qt::ClickFocus : Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        if (!tall)
            button->setIcon(themeIcon(command.icon));
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, &command] { m_commands.press(command); });
        const QRect place(QPoint(plan.left, plan.top), tall ? runButtonSize : buttonSize);
        m_buttons.push_back({button, &command, place, (plan.traits & GuardsFocus) != 0});
    }
}

void DesktopPanel::addStores()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setBold(true);
    for (const StorePlan& plan : storePlans) {
        auto* label = new QLabel(plan.caption, this);
        label->setObjectName(plan.name);
        label->setProperty("store", true);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        m_stores.emplace_back(label, QRect(QPoint(storeLeft, plan.top), storeSize));
    }
}

void DesktopPanel::setLive(bool live)
{
    setEnabled(live);
    refresh();
}

void DesktopPanel::refresh()
{
    for (const Button& button : m_buttons) {
        if (!button.widget->property("ownCaption").toBool())
            button.widget->setText(button.command->caption().remove('&'));
        button.widget->setEnabled(m_commands.canPress(*button.command));
    }
}

void DesktopPanel::setVersion(const QString& version, bool highlighted)
{
    m_version->setText("Verzió: " + version);
    m_version->setStyleSheet(highlighted ? "color: red" : "color: black");
    placeCornerLabels();
}

void DesktopPanel::setPreviewText(const QString& text)
{
    m_preview->setText(text);
    placeCornerLabels();
}

void DesktopPanel::setPicture(const QString& file)
{
    m_picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    update();
}

bool DesktopPanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto button = std::ranges::find(m_buttons, watched, &Button::widget);
    if (button == m_buttons.end())
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return button->place.size() == runButtonSize && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (event->type() == QEvent::FocusOut)
        showStatus(*this, {});
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        if (button->guardsFocus && m_commands.bringForward(*button->command))
            return true;
        showStatus(*this, button->widget->statusTip());
    }
    return false;
}

QTransform DesktopPanel::diagramToPanel() const
{
    const qreal across = std::clamp(qreal(width()) / diagramSize.width(), 0.8, 1.5);
    const qreal down = std::clamp(qreal(height()) / diagramSize.height(), 0.8, 1.3);
    const qreal left = std::max(0.0, (width() - diagramSize.width() * across) / 2);
    const qreal top = std::max(0.0, (height() - diagramSize.height() * down) / 2);
    return QTransform::fromTranslate(left, top).scale(across, down);
}

void DesktopPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient sky(rect().topLeft(), rect().bottomLeft());
    sky.setColorAt(0, QColor(0xf1, 0xf5, 0xfa));
    sky.setColorAt(1, QColor(0xd9, 0xe3, 0xef));
    painter.fillRect(rect(), sky);
    if (!m_picture.isNull())
        painter.drawPixmap(rect().center() - m_picture.rect().center(), m_picture);

    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform toPanel = diagramToPanel();
    for (const Arrow& arrow : arrows) {
        const QColor& liveColour = arrow.flow == Flow::In ? inColour : outColour;
        drawArrow(painter, toPanel.map(QLineF(arrow.line)), isEnabled() ? liveColour : deadColour, arrow.head);
    }
}

void DesktopPanel::resizeEvent(QResizeEvent*)
{
    const QTransform toPanel = diagramToPanel();
    const bool roomy = toPanel.m11() >= 1.3;
    for (const Button& button : m_buttons) {
        button.widget->setGeometry(toPanel.mapRect(button.place));
        button.widget->setIconSize(roomy ? QSize(48, 32) : QSize(22, 22));
        if (!button.widget->icon().isNull())
            button.widget->setToolButtonStyle(roomy ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
    }
    for (const auto& [label, place] : m_stores)
        label->setGeometry(toPanel.mapRect(place));
    placeCornerLabels();
}

void DesktopPanel::placeCornerLabels()
{
    constexpr int margin = 10;
    m_version->adjustSize();
    m_preview->adjustSize();
    m_version->move(width() - m_version->width() - margin, height() - m_version->height() - margin);
    m_preview->move(1, height() - m_preview->height() - margin);
}

} // namespace zan
