#pragma once

#include "measuring.h"
#include "report/document.h"

#include <QPainter>
#include <QPdfWriter>

namespace zan::test {

/// How long drawing the texts of the pages into a PDF takes, in one font and without any rule or frame.
inline double paintBareTexts(const report::Document& document, const QString& pdf)
{
    return milliseconds([&] {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        const double dotsPerMillimetre = writer.resolution() / 25.4;
        for (const report::Page& page : document.pages) {
            if (&page != &document.pages.front())
                writer.newPage();
            for (const report::TextRun& run : page.drawing.texts)
                painter.drawText(QPointF(run.x, run.baseline) * dotsPerMillimetre, page.textOf(run));
        }
    });
}

} // namespace zan::test
