/*
 * Draws finished pages with a QPainter, first the coloured patches and then the texts over them.
 * print() is begin(), one add() for each page and end(); all of them paint through paint(), which
 * can also serve a painter of the caller's own. The scale and the page count set by begin() hold
 * until end(), so add() needs a begin() that succeeded.
 */
#include "report/page_painter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace zan::report {
namespace {

constexpr qreal unitsPerMillimetre = FontBook::unitsPerPoint / millimetresPerPoint;

} // namespace

const QFont& PagePainter::qtFont(const Font& font)
{
    // Family, bold and italic fill the part below 16: family 1 in bold gives 6. Colour is left
    // out, since the pen carries it. The reference returned points into the hash and should be
    // used before another font is inserted.
    const int key =
        qRound(font.size * FontBook::unitsPerPoint) * 16 + int(font.family) * 4 + font.bold * 2 + font.italic;
    auto found = m_fonts.find(key);
    if (found == m_fonts.end())
        found = m_fonts.insert(key, FontBook::qtFont(font));
    return *found;
}

void PagePainter::paint(QPainter& painter, const Page& page, qreal pixelsPerMillimetre)
{
    constexpr qreal unit = unitsPerMillimetre;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates are multiplied by the unit and the scale divides by it again, so 20 mm at 4
    // pixels per millimetre lands on pixel 80. Without save() and restore() the scale would build
    // up from page to page.
    painter.scale(pixelsPerMillimetre / unit, pixelsPerMillimetre / unit);

    painter.setPen(Qt::NoPen);
    std::optional<Colour> brush;
    for (const Patch& patch : page.drawing.patches) {
        // The brush is empty at first, so the first patch always sets it; later ones do so only
        // when the colour changes.
        if (std::exchange(brush, patch.colour) != patch.colour)
            painter.setBrush(QColor(patch.colour));
        painter.drawRect(QRectF(patch.x * unit, patch.y * unit, patch.width * unit, patch.height * unit));
    }

    std::optional<Font> font;
    for (const TextRun& run : page.drawing.texts) {
        if (font != run.font) {
            painter.setFont(qtFont(run.font));
            if (!font || font->colour != run.font.colour)
                painter.setPen(QColor(run.font.colour));
            font = run.font;
        }
        const QString text = page.textOf(run);
        float x = run.x;
        // The drawing starts at the left edge of the text. With x at 100 and a width of 30,
        // centred text starts at 85 and right-aligned text at 70.
        if (run.align != Align::Left)
            x -= m_widths.width(text, run.font) / (run.align == Align::Centre ? 2.f : 1.f);
        painter.drawText(QPointF(x * unit, run.baseline * unit), text);
    }
    painter.restore();
}

bool PagePainter::print(QPagedPaintDevice& device, const Paper& paper, std::span<const Page> pages,
                        const std::function<void(int)>& progress)
{
    if (!begin(device, paper))
        return false;
    for (const Page& page : pages) {
        if (!add(page))
            return false;
        if (progress)
            progress(m_printed);
    }
    return end();
}

bool PagePainter::begin(QPagedPaintDevice& device, const Paper& paper)
{
    m_sheet = std::make_unique<QPainter>();
    if (!m_sheet->begin(&device))
        return false;
    m_device = &device;
    m_printed = 0;
    const QSizeF sheet = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Paper of 210 x 297 mm on a sheet of 148 x 210 mm gives about 0.70. A larger sheet gives more
    // than 1, which is cut to 1, so pages are never enlarged.
    const qreal fitting = std::min(sheet.width() / paper.width, sheet.height() / paper.height);
    // Sheet sizes are kept in whole points, and pre-printed forms must not shrink for that.
    m_scale = device.logicalDpiX() / 25.4 * (fitting > 0.99 ? 1 : fitting);
    return true;
}

bool PagePainter::add(const Page& page)
{
    // The device already has its first page open after begin().
    if (m_printed > 0 && !m_device->newPage())
        return false;
    paint(*m_sheet, page, m_scale);
    ++m_printed;
    return true;
}

bool PagePainter::end()
{
    const bool ended = m_sheet->end();
    m_sheet.reset();
    m_device = nullptr;
    return ended;
}

QPageLayout pageLayoutOf(const Paper& paper)
{
    // The page size is given upright and the orientation turns it: 297 x 210 becomes 210 x 297 in
    // landscape.
    const QSizeF upright(std::min(paper.width, paper.height), std::max(paper.width, paper.height));
    return {QPageSize(upright, QPageSize::Millimeter),
            paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

} // namespace zan::report
