/*
 * Lists the Markdown pages of a folder by title and shows the chosen one as rich text. A page is
 * reached through its row: showTopic() and clicked links only pick a row, and the list's change
 * signal loads the file and restyles it. The list is filled once, in the constructor, while a
 * page's text is read again at each change of row.
 */
#include "kit/help_viewer.h"

#include "core/text.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

#include <algorithm>

namespace zan {
namespace {

const QString introduction = "index";
constexpr int topicRole = Qt::UserRole;

/// Markdown comes out cramped; headings and paragraphs get some air.
void spaceOut(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() == 0)
            continue;
        // A heading that opens the page already has the document margin above it and needs no
        // more.
        format.setTopMargin(block == document.begin() ? 0 : 16);
        format.setBottomMargin(6);
        QTextCursor(block).setBlockFormat(format);
    }
}

/// Markdown's tables have a double border and no room around their texts.
void tidyTables(QTextDocument& document)
{
    // Only the frames directly under the root are visited.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorder(0);
            format.setCellPadding(4);
            format.setTopMargin(8);
            format.setBottomMargin(8);
            table->setFormat(format);
        }
    }
}

} // namespace

HelpViewer::HelpViewer(const QString& folder, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_topics(new QListWidget), m_page(new QTextBrowser)
{
    setObjectName("frmSugo");
    setWindowTitle("Zantovar Súgó");
    resize(920, 600);
    m_topics->setObjectName("lstTemak");
    m_topics->setFixedWidth(260);
    m_topics->setWordWrap(true);
    m_page->setObjectName("edtSugo");
    // The browser must not follow links itself; the anchorClicked handler turns them into a choice
    // in the list.
    m_page->setOpenLinks(false);
    m_page->document()->setDocumentMargin(16);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_topics);
    layout->addWidget(m_page, 1);

    listTopics();
    connect(m_topics, &QListWidget::currentItemChanged, this, [this](const QListWidgetItem* item) {
        if (!item)
            return;
        m_page->setMarkdown(pageText(item->data(topicRole).toString()));
        // setMarkdown() replaces the whole content and its formats, so both passes are needed
        // after every load.
        spaceOut(*m_page->document());
        tidyTables(*m_page->document());
    });
    connect(m_page, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { showTopic(QFileInfo(link.path()).completeBaseName()); });
}

void HelpViewer::showTopic(const QString& topic)
{
    // An unknown topic falls back to row 0, which listTopics() gives to the introduction if there
    // is one.
    int wanted = 0;
    for (int row = 0; row < m_topics->count(); ++row)
        if (m_topics->item(row)->data(topicRole).toString() == topic)
            wanted = row;
    // The change signal loads the page. It does not come when the row is already current, nor from
    // an empty list, which is why the message below is written directly.
    m_topics->setCurrentRow(wanted);
    if (m_topics->count() == 0)
        m_page->setPlainText("A súgó nem található: " + QDir::toNativeSeparators(m_folder.path()));
    show();
    raise();
    activateWindow();
}

void HelpViewer::listTopics()
{
    struct Page {
        QString topic;
        QString title;
    };
    std::vector<Page> pages;
    for (const QFileInfo& file : m_folder.entryInfoList({"*.md"}, QDir::Files)) {
        const QString topic = file.completeBaseName();
        pages.push_back({topic, pageText(topic).section('\n', 0, 0).remove('#').trimmed()});
    }
    std::ranges::sort(pages, [](const Page& a, const Page& b) {
        // If just one of the two is the introduction, it goes first whatever its title; otherwise
        // the titles decide.
        if ((a.topic == introduction) != (b.topic == introduction))
            return a.topic == introduction;
        return compareHungarian(a.title, b.title) < 0;
    });
    for (const Page& page : pages)
        (new QListWidgetItem(page.title, m_topics))->setData(topicRole, page.topic);
}

QString HelpViewer::pageText(const QString& topic) const
{
    QFile file(m_folder.filePath(topic + ".md"));
    // An unreadable file yields a message in place of its text, which listTopics() then also takes
    // as its title.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "A lap nem olvasható: " + topic;
}

} // namespace zan
