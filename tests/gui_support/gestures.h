#pragma once

#include "core/error.h"
#include "kit/window.h"

#include <QLineEdit>
#include <QTest>

// What a user does to a window, whose controls are found by their object names. An input bound to a column bears the
// column's name.
namespace zan::test {

/// Of several with one name, the one that takes input.
QWidget& widgetNamed(QWidget& window, const QString& name);

template <class T = QWidget>
T& child(QWidget& window, const QString& name)
{
    auto* found = dynamic_cast<T*>(&widgetNamed(window, name));
    if (!found)
        throw Error("Control of another kind: " + name);
    return *found;
}

template <class T = Input>
T& control(QWidget& window, const QString& name)
{
    Window* owner = Window::of(&window);
    auto* found = owner ? dynamic_cast<T*>(owner->control(name)) : nullptr;
    if (!found)
        throw Error("No such control: " + name);
    return *found;
}

void click(QWidget& window, const QString& name);
void rightClick(QWidget& window, const QString& name);
void doubleClick(QWidget& window, const QString& name);
bool isPressable(QWidget& window, const QString& button);

/// Keys go to the control that has the focus. In a text, '\n' is Enter and '\t' is Tab.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void keys(QWidget& window, const QString& text);
/// Presses the key, a few dozen times at most, until the focus is on the control of the name.
void pressUntil(QWidget& window, Qt::Key key, const QString& name);
/// Goes to the field, on whichever page or in whichever grid it stands, and types over its text.
void type(QWidget& window, const QString& name, const QString& text);
/// Picks the line of a drop-down list, or the radio button, that holds the text.
void choose(QWidget& window, const QString& name, const QString& text);

/// What an input or a label shows.
QString shown(QWidget& window, const QString& name);
QString focusedName(QWidget& window);
/// One column of a grid, from top to bottom.
QStringList columnTexts(QWidget& window, const QString& grid, int column);

/// Takes these steps in the next modal window, which they must close. Call it before what opens that window. The test
/// fails if none has opened by its end.
void inNextDialog(std::function<void(QWidget& dialog)> steps);
/// Answers the next file or folder picker.
void pickNext(const QString& path);

/// Walks the window by Tab from where its focus stands, and fails the test, under `name`, where the walk goes wrong:
/// an input that Tab and Shift+Tab do not reach, a hidden or disabled widget that takes the focus, a widget that holds
/// it, or stops out of reading order.
void checkTabOrder(QWidget& window, const QString& name);

/// Saves a picture of the window as `name`.png in the folder that ZANTOVAR_PICTURES names, if it names one.
void picture(QWidget& window, const QString& name);
/// The same for the first page of every PDF below the folder, as report-LAYOUT.png, beside a copy of the PDF.
void picturesOfReports(const QString& folder);

} // namespace zan::test
