#pragma once

#include <QMdiArea>
#include <QPointer>

#include <functional>
#include <memory>

namespace zan {

/// The space in which the work windows float, over a backdrop that fills it.
class WorkArea : public QMdiArea {
public:
    enum class Corner { Left, Right };

    WorkArea();

    void setBackdrop(QWidget* backdrop);

    /// Shows a window under its form's name, and deletes it when it is closed.
    void add(const QString& formName, std::unique_ptr<QWidget> window);

    /// In the order of opening.
    std::vector<QWidget*> windows() const;
    QWidget* activeWindow() const;
    bool isOpen(const QString& formName) const;
    /// False when the form is not open.
    bool bringForward(const QString& formName);
    void bringForward(QWidget* window);

    /// Closes the windows from the last to the first. False when one of them stays, for the sake of an edit.
    bool closeAll();
    /// Deletes the closed windows now, so that none outlives the company that it shows.
    void deleteClosed();

    /// Steps the windows down from an upper corner.
    void cascade(Corner from);
    /// Lays the windows out beside and under one another.
    void tile();

    /// A window has opened or closed.
    std::function<void()> onChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Slot {
        QString formName;
        QPointer<QWidget> window;
        QPointer<QMdiSubWindow> frame;
        /// The frame's size that shows the whole window without scrolling.
        QSize needed;
    };

    QWidget* windowOf(const QMdiSubWindow* frame) const;

    void place(QMdiSubWindow& frame, QSize wanted) const;
    void release(QObject* window);

    std::vector<Slot> m_open;
    QList<QPointer<QMdiSubWindow>> m_closed;
    QWidget* m_backdrop = nullptr;
};

} // namespace zan
