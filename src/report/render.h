#pragma once

#include "report/document.h"
#include "report/report_data.h"

namespace zan {
class Clock;
}

// Layout and data become pages, or plain text. Mistakes throw a LayoutError that names the file and the line.
namespace zan::report {

struct Layout;

struct RenderOptions {
    bool summaryOnly = false;
    int pageCount = 0;
    /// Called whenever the document has a page more. It may throw to stop the run.
    std::function<void()> pageDone = {};
    /// Takes each page, in order, once it is finished, so that the document need not hold them all: what stays in
    /// the document are empty pages.
    std::function<void(const Page&)> takePage = {};
    /// The number of pages that each page counts with, as `countPages` found them: a page that shows it is then
    /// handed over at once too.
    std::vector<int> pageTotals = {};
};

/// Fills an empty document page by page, so that the first ones can be shown while the rest are made.
void render(const Layout& layout, const ReportData& data, const Clock& clock, Document& into,
            const RenderOptions& options = {});

/// Makes the pages only to count them, letting each go at once, and returns what `pageTotals` takes. `takePage` is
/// not called.
std::vector<int> countPages(const Layout& layout, const ReportData& data, const Clock& clock,
                            const RenderOptions& options = {});

/// The same as text in pages of so many characters and lines, with a form feed before each further page. Lines end in
/// a carriage return and a line feed. A line grows beyond the width rather than lose a digit.
QString renderText(const Layout& layout, const ReportData& data, const Clock& clock, int columns, int lines,
                   const RenderOptions& options = {});

} // namespace zan::report
