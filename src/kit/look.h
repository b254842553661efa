#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QApplication;

namespace zan {

/// Before the application object: the dates that Qt's own dialogs show, such as a file's in the file dialog, are
/// written the Hungarian way, with Hungarian month names, and a file's size in Hungarian, whatever the language of
/// the system.
void prepareLocale();

/// Gives the program its style, colours, font and icon theme, and makes Qt's own dialogs speak Hungarian.
void applyLook(QApplication& application);

/// An icon of the theme by its name, such as "document-save".
QIcon themeIcon(const QString& name);

/// A font whose letters are all equally wide, as large as the one given, for texts whose columns are made by blanks.
QFont fixedPitchFont(const QFont& beside);

namespace colour {
inline constexpr QColor accent{0x2b, 0x6c, 0xa3};
inline constexpr QColor window{0xf2, 0xf4, 0xf6};
inline constexpr QColor text{0x1f, 0x29, 0x33};
inline constexpr QColor faintText{0x8a, 0x94, 0x9e};
/// Behind a value that can be read but not changed just now.
inline constexpr QColor locked{0xe9, 0xed, 0xf1};
inline constexpr QColor currentRow{0xd3, 0xe5, 0xf5};
inline constexpr QColor notice{0xff, 0xf6, 0xd6};
inline constexpr QColor alert{0xb4, 0x23, 0x18};
} // namespace colour

} // namespace zan
