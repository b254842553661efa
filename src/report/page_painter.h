#pragma once

#include "report/document.h"
#include "report/font_book.h"

#include <QPainter>

#include <memory>
#include <span>

class QPagedPaintDevice;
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

    /// The same one page at a time: begin(), then add() for each page, then end(). Each is false if the device fails.
    bool begin(QPagedPaintDevice& device, const Paper& paper);
    bool add(const Page& page);
    bool end();

private:
    const QFont& qtFont(const Font& font);

    FontBook m_widths;
    QHash<int, QFont> m_fonts;
    std::unique_ptr<QPainter> m_sheet; ///< While a device is being printed on.
    QPagedPaintDevice* m_device = nullptr;
    qreal m_scale = 1;
    int m_printed = 0;
};

/// The size and orientation of the paper, without margins.
QPageLayout pageLayoutOf(const Paper& paper);

} // namespace zan::report
