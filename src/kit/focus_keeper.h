#pragma once

#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

class QKeyEvent;

namespace zan {

class Control;
class Input;
class Racs;
class Window;

/// The keyboard and focus rules of one window: Enter moves on, Esc closes, and no field is left without its checks.
///
/// The checks may open message boxes, which is unsafe in the middle of Qt's own focus change. So keys and clicks are
/// caught before they reach their widget, and the field is left first.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(Window& window);

    /// While one lives, changes of the focus are not the user's.
    class Pause {
    public:
        explicit Pause(FocusKeeper& keeper) : m_paused(keeper.m_paused, true) {}

    private:
        QScopedValueRollback<bool> m_paused;
    };

    bool commit();
    void drop();
    bool hasTyping() const;
    bool hasBeenPlaced() const { return m_moves > 0; }

    bool moveTo(QWidget* widget);
    bool moveInto(QWidget* container);
    enum class Step { Tab, Enter };
    void moveBeyond(QWidget* widget, bool forward, Step step = Step::Tab);
    /// Moves on from a field that has filled up. An Enter that follows at once ends that field, so it moves no further.
    void advanceBeyond(QWidget* widget);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusArrived(QWidget* widget, Qt::FocusReason reason);
    bool mousePressed(QWidget* widget, const QMouseEvent& event);
    bool keyPressed(QKeyEvent& event);
    bool windowKey(QKeyEvent& event);
    bool moveByKey(QWidget* from, const QKeyEvent& event);
    bool claims(const QKeyEvent& event) const;

    bool follow();
    void place(QWidget* widget);
    bool isStop(QWidget* widget, Step step = Step::Tab) const;

    /// The nearest control of a class that is the widget or holds it.
    template <class T>
    T* around(QWidget* widget) const;
    template <class T, class Test>
    T* firstControl(Test test) const;

    Window& m_window;
    /// The input that has been entered and not yet left.
    Input* m_input = nullptr;
    Racs* m_grid = nullptr;
    QPointer<QWidget> m_placed;
    /// Where a field that filled up has sent the focus, until the next key or click.
    QPointer<QWidget> m_advancedTo;
    int m_moves = 0;
    int m_dialogs = 0;
    bool m_paused = false;
};

} // namespace zan
