#include "app/calendar_window.h"

#include "core/clock.h"
#include "payroll/rules/public_holidays.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTextCharFormat>

namespace zan {
namespace {

/// Paints the public holidays of the year in view red, as a printed calendar does.
void markHolidays(QCalendarWidget& calendar, int year)
{
    QTextCharFormat holiday;
    holiday.setForeground(Qt::red);
    calendar.setDateTextFormat({}, {});
    for (const int shown : {year - 1, year, year + 1}) {
        for (const Date day : publicHolidays(shown))
            calendar.setDateTextFormat(day.toQDate(), holiday);
    }
}

} // namespace

CalendarWindow::CalendarWindow(const WindowContext& context) : Window(context, "naptar", "Öröknaptár")
{
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName("calendar");
    calendar->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    calendar->setFirstDayOfWeek(Qt::Monday);
    connect(calendar, &QCalendarWidget::currentPageChanged, this,
            [calendar](int year, int) { markHolidays(*calendar, year); });
    const auto goToToday = [this, calendar] { calendar->setSelectedDate(this->context().clock.today().toQDate()); };
    goToToday();
    markHolidays(*calendar, calendar->yearShown());
    // The day grid takes Esc for itself and does nothing with it.
    calendar->findChild<QAbstractItemView*>()->installEventFilter(this);
    body().fill(calendar).buttons(button("cmdMa", "&Ma", goToToday).icon("go-jump-today"), cancelButton("Bezár"));
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
                        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
                        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
    if (!escape)
        return Window::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        dismiss();
    event->accept();
    return true;
}

} // namespace zan
