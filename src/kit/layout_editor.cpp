/*
 * Edits a layout file as coloured plain text and lets it reach the disk only if it parses. Each
 * step rests on the one before: mayClose() closes after a Yes only if save() succeeds, and save()
 * writes only if check() does. The outcome goes through tell() into two members that the message
 * label reads by callback. The document's modified flag, cleared after a successful write, decides
 * whether closing asks a question.
 */
#include "kit/layout_editor.h"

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
        // Later patterns paint over earlier ones, so the order matters: a bar inside braces takes
        // the colour of the braces, and a line that begins with # takes the comment's colour
        // throughout. Being static, the patterns are built only once.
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

LayoutEditor::LayoutEditor(const WindowContext& context, const QString& path, const LayoutFolder& layouts)
    : Window(context, "frmListakep", "Listakép módosítása - " + QFileInfo(path).fileName()),
      m_path(path),
      m_layouts(layouts),
      m_text(new QPlainTextEdit)
{
    setPreferredSize(1000, 640);
    m_text->setObjectName("edtLayout");
    m_text->setFont(QFont(QStringList{"Liberation Mono", "Courier New"}, 10));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabStopDistance(m_text->fontMetrics().horizontalAdvance("    "));
    // Loading leaves the document unmodified, so closing without an edit asks nothing.
    m_text->setPlainText(readLayoutFile(path));
    // The document becomes the highlighter's parent and deletes it.
    new LayoutHighlighter(m_text->document());
    connect(m_text, &QPlainTextEdit::cursorPositionChanged, this, [this] { refresh(); });

    body().fill(m_text);
    body().fill(
        label([this] { return m_message; }).named("lblMessage").wrapped().alertIf([this] { return m_isMistake; }), 0);
    body().buttons(label([this] { return position(); }).named("lblPosition"), gap,
                   button("cmdCheck", "&Ellenőrzés", [this] { check(); }),
                   button("cmdSave", "&Mentés", [this] { save(); }).key(QKeySequence::Save),
                   button("cmdExit", "&Bezárás", [this] { dismiss(); }).icon("window-close"));
}

void LayoutEditor::focusStart()
{
    focusOn(m_text);
}

QString LayoutEditor::position() const
{
    const QTextCursor cursor = m_text->textCursor();
    return QString("%1. sor, %2. oszlop").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1);
}

void LayoutEditor::tell(const QString& text, bool isMistake)
{
    m_message = text;
    m_isMistake = isMistake;
    focusOn(m_text);
}

bool LayoutEditor::check()
{
    const QString fileName = QFileInfo(m_path).fileName();
    try {
        // Parses the text in the editor, not the file on disk, under the file's own name so that a
        // mistake can be matched to it below.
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
    // Reached only when the write has succeeded; after a failure the text still counts as modified
    // and mayClose() goes on asking.
    m_text->document()->setModified(false);
    tell("A listakép mentése kész.", false);
    return true;
}

// The raw text separates its blocks with U+2029, which has to become a line feed for the parser
// and the file.
QString LayoutEditor::currentText() const
{
    // The plain text of a document would lose its no-break spaces.
    return m_text->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

bool LayoutEditor::mayClose()
{
    if (!m_text->document()->isModified())
        return true;
    const Answer answer = prompter().askYesNoCancel("A listakép megváltozott. Mentsük a módosításokat?");
    // No discards the changes. Yes closes only if the text passes the check and is written;
    // Cancel, or a failed save, keeps the window open.
    return answer == Answer::No || (answer == Answer::Yes && save());
}

} // namespace zan
