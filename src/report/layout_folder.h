#pragma once

#include <QStringList>

#include <memory>

namespace zan {

namespace report {
struct Layout;
}

/// The folder of the layouts. A layout is named without folder and extension ("zanber1"); both may be given.
class LayoutFolder {
public:
    static constexpr auto extension = ".rpt";

    explicit LayoutFolder(QString folder) : m_folder(std::move(folder)) {}

    const QString& folder() const { return m_folder; }
    QString pathOf(const QString& layout) const;
    bool exists(const QString& layout) const;
    /// The layouts whose names begin with the prefix, in order of name.
    QStringList names(const QString& prefix = {}) const;

    /// Throws if the layout is missing or wrong; the message names the file and the line.
    std::shared_ptr<const report::Layout> load(const QString& layout) const;
    /// The same for a text that is not saved yet. What it includes comes from this folder.
    std::shared_ptr<const report::Layout> parse(const QString& fileName, const QString& text) const;

private:
    QString m_folder;
};

/// The text of a layout file, also if another editor saved it in code page 1250 or with carriage returns.
QString readLayoutFile(const QString& path);

/// Turns the `printer` lines of a layout file into comments.
void removePrinterSettings(const QString& path);

} // namespace zan
