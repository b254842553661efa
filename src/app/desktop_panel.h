#pragma once

#include <QWidget>

#include <vector>

class QLabel;
class QToolButton;

namespace zan {

class CommandTable;
struct Command;

/// The buttons behind the work windows, drawn as a diagram of the monthly payroll cycle.
class DesktopPanel : public QWidget {
public:
    DesktopPanel(const CommandTable& commands, QWidget* parent);

    /// Greys out the whole panel, as while the login is up, or brings it back to life.
    void setLive(bool live);
    /// Takes each button's state from its command again.
    void refresh();
    void setVersion(const QString& version, bool highlighted);
    void setPreviewText(const QString& text);
    /// The company's background picture; none when the file cannot be read.
    void setPicture(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Button {
        QToolButton* widget;
        const Command* command;
        QRect place;
        bool guardsFocus;
    };

    void addButtons();
    void addStores();
    QTransform diagramToPanel() const;
    void placeCornerLabels();

    const CommandTable& m_commands;
    std::vector<Button> m_buttons;
    std::vector<std::pair<QLabel*, QRect>> m_stores;
    QLabel* m_version;
    QLabel* m_preview;
    QPixmap m_picture;
};

} // namespace zan
