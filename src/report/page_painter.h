#pragma once

#include "report/document.h"
#include "report/font_book.h"

#include <span>

class QPagedPaintDevice;
class QPainter;
class QPageLayout;

namespace zan::report {

/// Paints pages on the screen, on a printer or into a PDF.
class PagePainter {
public:
    /// The corner of the paper is the painter's origin.
    void paint(QPainter& painter, const Page& page, qreal pixelsPerMillimetre);

    /// Paints each page on a sheet of the device, shrunk if the sheet is smaller. False if the device fails.
    bool print(QPagedPaintDevice& device, const Paper& paper, std::span<const Page> pages,
               const std::function<void(int pagesDone)>& progress = {});

private:
    const QFont& qtFont(const Font& font);

    FontBook m_widths;
    QHash<int, QFont> m_fonts;
};

/// The size and orientation of the paper, without margins.
QPageLayout pageLayoutOf(const Paper& paper);

} // namespace zan::report
