#include "kit/look.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QHash>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QTabBar>
#include <QTextEdit>
#include <QToolTip>
#include <QTranslator>

namespace zan {
namespace {

constexpr int focusFrameWidth = 2;

/// Fusion, set closer so that a form of sixty fields fits a small screen, with one focus frame for every control.
class DenseStyle : public QProxyStyle {
public:
    DenseStyle() : QProxyStyle("Fusion") {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin: return 8;
        case PM_LayoutHorizontalSpacing: return 6;
        case PM_LayoutVerticalSpacing: return 4;
        case PM_FocusFrameHMargin:
        case PM_FocusFrameVMargin: return focusFrameWidth;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element != CE_FocusFrame) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colour::accent, focusFrameWidth));
        painter->setBrush(Qt::NoBrush);
        const qreal inset = focusFrameWidth / 2.0;
        painter->drawRoundedRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset), 3, 3);
        painter->restore();
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        switch (hint) {
        case SH_ComboBox_Popup: // a list that drops down and scrolls, not a menu as tall as the screen
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText: return 0;
        case SH_DialogButtonLayout:
            return 0; // Yes, No, Cancel from left to right
        // A maximised form keeps its own title bar, and the main window's title, with the company, stays whole.
        case SH_Workspace_FillSpaceOnMaximize: return 1;
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }
};

bool showsFocusFrame(const QWidget* widget)
{
    return widget && !widget->isWindow()
           && (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
               || qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
               || qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QTextEdit*>(widget)
               || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTabBar*>(widget));
}

/// Draws the same frame around whatever control has the focus, whose own style may show it faintly or not at all.
class FocusFrames : public QObject {
public:
    explicit FocusFrames(QApplication& application) : QObject(&application)
    {
        connect(&application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    }

private:
    void follow(QWidget* now)
    {
        if (!showsFocusFrame(now)) {
            if (m_frame)
                m_frame->setWidget(nullptr);
            return;
        }
        // The frame lives among the control's siblings, so it goes when they go.
        if (!m_frame)
            m_frame = new QFocusFrame(now);
        m_frame->setWidget(now);
    }

    QPointer<QFocusFrame> m_frame;
};

QPalette calmPalette()
{
    QPalette palette(QColor(0xf4, 0xf6, 0xf8), colour::window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf9, 0xfb));
    palette.setColor(QPalette::Highlight, colour::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, colour::accent);
    palette.setColor(QPalette::ToolTipBase, colour::notice);
    palette.setColor(QPalette::PlaceholderText, colour::faintText);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, colour::text);
        palette.setColor(QPalette::Disabled, role, colour::faintText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, colour::locked);
    return palette;
}

/// The words of Qt's file dialog that its Hungarian catalogue lacks: the type of a folder, a drive or a link.
class FileDialogWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const QHash<QByteArray, QString> words = {{"Drive", "Meghajtó"},    {"Folder", "Mappa"},
                                                         {"File Folder", "Mappa"}, {"Shortcut", "Parancsikon"},
                                                         {"Alias", "Parancsikon"}, {"Unknown", "Ismeretlen"}};
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return words.value(sourceText);
    }
};

} // namespace

void prepareLocale()
{
    // Qt's system locale takes the dates from LC_TIME and its language, which names a file's size in the file dialog,
    // from LC_MESSAGES, unless LC_ALL overrides every category. A list of languages in LANGUAGE that begins with
    // another one, as a desktop set to English leaves it, outweighs LC_MESSAGES in turn.
    qputenv("LC_TIME", "hu_HU.UTF-8");
    qputenv("LC_MESSAGES", "hu_HU.UTF-8");
    for (const char* overriding : {"LC_ALL", "LANGUAGE"}) {
        if (!qEnvironmentVariableIsEmpty(overriding) && !qEnvironmentVariable(overriding).startsWith("hu"))
            qunsetenv(overriding);
    }
}

void applyLook(QApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QApplication::installTranslator(new FileDialogWords(&application));

    QApplication::setStyle(new DenseStyle);
    new FocusFrames(application);
    QApplication::setPalette(calmPalette());
    QToolTip::setPalette(calmPalette());

    QFont font(QStringList{"Segoe UI", "Liberation Sans"});
    font.setPixelSize(13);
    QApplication::setFont(font);

    QIcon::setThemeSearchPaths(
        QIcon::themeSearchPaths()
        + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");
}

QIcon themeIcon(const QString& name)
{
    return QIcon::fromTheme(name);
}

QFont fixedPitchFont(const QFont& beside)
{
    QFont fixed("DejaVu Sans Mono");
    fixed.setPixelSize(QFontInfo(beside).pixelSize());
    fixed.setStyleHint(QFont::Monospace);
    return fixed;
}

} // namespace zan
