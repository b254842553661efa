#include "app/calendar_window.h"

#include "core/clock.h"

#include <QCalendarWidget>

namespace zan {

CalendarWindow::CalendarWindow(const WindowContext& context) : Window(context, "naptar", "Öröknaptár")
{
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    calendar->setFirstDayOfWeek(Qt::Monday);
    const auto goToToday = [this, calendar] { calendar->setSelectedDate(this->context().clock.today().toQDate()); };
    goToToday();
    body().fill(calendar).buttons(button("cmdMa", "&Ma", goToToday).icon("go-jump-today"), cancelButton("Bezár"));
}

} // namespace zan
