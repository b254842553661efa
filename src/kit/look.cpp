#include "kit/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QToolTip>
#include <QTranslator>

namespace zan {
namespace {

/// Fusion, set closer so that a form of sixty fields fits a small screen.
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
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        switch (hint) {
        case SH_ComboBox_Popup: // a list that drops down and scrolls, not a menu as tall as the screen
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText: return 0;
        case SH_DialogButtonLayout: return 0; // Yes, No, Cancel from left to right
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }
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

} // namespace

void applyLook(QApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QApplication::setStyle(new DenseStyle);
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

} // namespace zan
