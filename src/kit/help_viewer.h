#pragma once

#include <QDialog>
#include <QDir>

class QListWidget;
class QTextBrowser;

namespace zan {

/// Shows the help pages, `<topic>.md` in one folder, beside a list of their titles.
class HelpViewer : public QDialog {
public:
    HelpViewer(const QString& folder, QWidget* parent);

    /// A topic without a page opens the introduction.
    void showTopic(const QString& topic);

private:
    void listTopics();
    QString pageText(const QString& topic) const;

    QDir m_folder;
    QListWidget* m_topics;
    QTextBrowser* m_page;
};

} // namespace zan
