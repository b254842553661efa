/*
 * Runs an action inside an event handler by sending a private QObject a user event synchronously,
 * and tells from a flag set after the action whether it came to its end.
 */
#include "kit/guard.h"

#include <QCoreApplication>
#include <QEvent>

namespace zan {
namespace {

class Runner : public QObject {
public:
    explicit Runner(const Action& action) : m_action(action) {}

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_action();
        finished = true;
        return true;
    }

    bool finished = false;

private:
    const Action& m_action;
};

} // namespace

bool guarded(const Action& action)
{
    // Calling an empty std::function would throw, so having nothing to do counts as success.
    if (!action)
        return true;
    Runner runner(action);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&runner, &event);
    return runner.finished;
}

} // namespace zan
