#pragma once

#include "core/date.h"

#include <QDateTime>

namespace zan {

/// The only source of the present time, so that a test can choose it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Local time.
    virtual QDateTime now() const = 0;
    Date today() const { return Date::fromQDate(now().date()); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(Date today, QTime time = QTime(12, 0)) { set(today, time); }

    void set(Date today, QTime time = QTime(12, 0)) { m_now = QDateTime(today.toQDate(), time); }
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

} // namespace zan
