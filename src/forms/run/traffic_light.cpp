/*
 * Paints a three-lamp picture for a batch state and shows it on a button. The button holds a
 * reference to the state of its owner, which must outlive it. Its refresh() compares that state
 * with the one last shown and repaints only on a difference.
 */
#include "forms/run/traffic_light.h"

#include "kit/look.h"

#include <QPainter>
#include <QPushButton>

namespace zan::run {
namespace {

constexpr QSize iconSize(62, 20);
constexpr QRect housing(0, 0, 56, 20);

QIcon pictureOf(BatchState state)
{
    const QColor lamps[] = {{0xf0, 0x44, 0x38}, {0xfd, 0xc8, 0x22}, {0x32, 0xd5, 0x6b}};
    // Lamps count from the left: 0 red, 1 yellow, 2 green. Ready and Finished share the yellow
    // one.
    const int lit = state == BatchState::Paused ? 0 : state == BatchState::Running ? 2 : 1;

    constexpr int sharpness = 2;
    // The pixmap has 124 by 40 pixels, but the ratio of 2 lets the drawing below use the 62 by 20
    // coordinates.
    QPixmap picture(iconSize * sharpness);
    picture.setDevicePixelRatio(sharpness);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::text);
    painter.drawRoundedRect(housing, 10, 10);
    for (int lamp = 0; lamp < 3; ++lamp) {
        painter.setBrush(lamp == lit ? lamps[lamp] : colour::text.lighter(200));
        painter.drawEllipse(QPoint(11 + lamp * 17, 10), 7, 7);
    }
    painter.end();
    return picture;
}

} // namespace

TrafficLight::TrafficLight(Window& window, const BatchState& state, Action action)
    : Button(window, "szemafor", "Folytatás (F5)", std::move(action)), m_state(state)
{
    tip("Bérszámfejtés indítása/megállítása").key(Qt::Key_F5);
    auto* button = static_cast<QPushButton*>(widget());
    button->setIconSize(iconSize);
    button->setIcon(pictureOf(state));
    // Measured with "Folytatás (F5)", the longest of the three captions, so the button keeps its
    // size when the text changes.
    button->setFixedSize(button->sizeHint() + QSize(12, 4));
}

void TrafficLight::refresh()
{
    Button::refresh();
    if (std::exchange(m_shown, m_state) == m_state)
        return;
    static_cast<QPushButton*>(widget())->setIcon(pictureOf(m_state));
    caption(m_state == BatchState::Running  ? "Szünet (F5)"
            : m_state == BatchState::Paused ? "Folytatás (F5)"
                                            : "Indítás (F5)");
}

} // namespace zan::run
