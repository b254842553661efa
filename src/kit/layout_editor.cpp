#include "kit/layout_editor.h"

#include "core/prompter.h"
#include "core/safe_file.h"
#include "report/layout_source.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

namespace zan {
namespace {

class LayoutHighlighter final : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& line) override
    {
        static const std::pair<QRegularExpression, QColor> colours[] = {
            {QRegularExpression(R"(\|)"), QColor(0x8a, 0x94, 0x9e)},
            {QRegularExpression(R"(\{[^}]*\})"), QColor(0x1d, 0x5f, 0xa8)},
            {QRegularExpression(R"(^\s*#.*)"), QColor(0x4c, 0x7a, 0x3d)},
        };
        for (const auto& [pattern, colour] : colours) {
            for (const QRegularExpressionMatch& match : pattern.globalMatch(line))
                setFormat(int(match.capturedStart()), int(match.capturedLength()), colour);
        }
    }
};

} // namespace

LayoutEditor::LayoutEditor(const QString& path, const LayoutFolder& layouts, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      m_path(path),
      m_layouts(layouts),
      m_prompter(prompter),
      m_text(new QPlainTextEdit(this)),
      m_message(new QLabel(this)),
      m_position(new QLabel(this))
{
    setObjectName("frmListakep");
    setWindowTitle("Listakép módosítása - " + QFileInfo(path).fileName());
    resize(1000, 640);

    m_text->setObjectName("edtLayout");
    m_text->setFont(QFont(QStringList{"Liberation Mono", "Courier New"}, 10));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabStopDistance(m_text->fontMetrics().horizontalAdvance("    "));
    m_text->setPlainText(readLayoutFile(path));
    new LayoutHighlighter(m_text->document());
    m_message->setObjectName("lblMessage");
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    connect(m_text, &QPlainTextEdit::cursorPositionChanged, this, [this] { showPosition(); });
    showPosition();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_position, 1);
    const auto addButton = [&](const QString& name, const QString& caption, const std::function<void()>& run) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, run);
        buttons->addWidget(button);
    };
    addButton("cmdCheck", "&Ellenőrzés", [this] { check(); });
    addButton("cmdSave", "&Mentés", [this] { save(); });
    addButton("cmdExit", "&Bezárás", [this] { reject(); });
    addAction("Mentés", QKeySequence::Save, this, [this] { save(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
}

void LayoutEditor::showPosition()
{
    const QTextCursor cursor = m_text->textCursor();
    m_position->setText(QString("%1. sor, %2. oszlop").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
}

void LayoutEditor::tell(const QString& text, bool isMistake)
{
    m_message->setStyleSheet(isMistake ? "color: #b42318" : "");
    m_message->setText(text);
    m_text->setFocus();
}

bool LayoutEditor::check()
{
    const QString fileName = QFileInfo(m_path).fileName();
    try {
        m_layouts.parse(fileName, currentText());
    } catch (const report::LayoutError& mistake) {
        if (mistake.origin().file == fileName)
            m_text->setTextCursor(QTextCursor(m_text->document()->findBlockByNumber(mistake.origin().line - 1)));
        tell(mistake.message(), true);
        return false;
    }
    tell("A listaképben nincs formai hiba.", false);
    return true;
}

bool LayoutEditor::save()
{
    if (!check())
        return false;
    try {
        writeFile(m_path, currentText().toUtf8());
    } catch (const Error& error) {
        // Told here, so that the window stays open with the user's work in it.
        tell(error.message(), true);
        return false;
    }
    m_text->document()->setModified(false);
    tell("A listakép mentése kész.", false);
    return true;
}

QString LayoutEditor::currentText() const
{
    // The plain text of a document would lose its no-break spaces.
    return m_text->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

void LayoutEditor::reject()
{
    if (m_text->document()->isModified()) {
        const Answer answer = m_prompter.askYesNoCancel("A listakép megváltozott. Mentsük a módosításokat?");
        if (answer == Answer::Cancel || (answer == Answer::Yes && !save()))
            return;
    }
    QDialog::reject();
}

} // namespace zan
