#pragma once

#include "core/error.h"

#include <QLineEdit>
#include <QTest>

// What a user does to a window, whose controls are found by their object names.
namespace zan::test {

template <class T = QWidget>
T& child(QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        throw Error("No such control: " + name);
    return *found;
}

inline void click(QWidget& window, const QString& name)
{
    QTest::mouseClick(&child(window, name), Qt::LeftButton);
}

inline void rightClick(QWidget& window, const QString& name)
{
    QTest::mouseClick(&child(window, name), Qt::RightButton);
}

inline void press(QWidget& window, Qt::Key key)
{
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
}

/// Clicks into the field and types over its text.
inline void type(QWidget& window, const QString& name, const QString& text)
{
    click(window, name);
    auto& field = child<QLineEdit>(window, name);
    field.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&field, Qt::Key_Delete);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(character), {});
}

} // namespace zan::test
