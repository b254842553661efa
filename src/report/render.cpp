/*
 * Runs a layout over its data and collects the result as pages of a document, as page totals, or
 * as plain text. All three public functions go through `compose`, which ties a scope, a composer
 * and a paginator together for one run: the composer fills the body's flow, and the paginator
 * calls back for the head and foot of a page. `renderText` lays the pages out on a grid of
 * character cells and then turns the positions of texts and rules back into rows and columns.
 */
#include "report/render.h"

#include "core/text.h"
#include "report/composer.h"

#include <cmath>

namespace zan::report {
namespace {

void compose(const Layout& layout, const ReportData& data, const Clock& clock, Typesetter& typesetter,
             Document& document, const RenderOptions& options, bool counting = false)
{
    ReportScope scope(layout, data, clock);
    // `page` is only a starting value here: `furnish` sets it anew for the page whose head and
    // foot it composes.
    scope.reportValues = {{"page", 1}, {"summary", options.summaryOnly}, {"pagecount", options.pageCount}};
    // Outside every loop, the first row is the current one and sums cover all rows.
    const ReportScope::Walk everything(scope, 0, scope.rowsOf(0));
    Composer composer(layout, scope, typesetter, options.summaryOnly);

    Style base;
    scope.apply(layout.base, base);
    const auto placeIn = [&](Flow& flow) {
        return Place{&flow, layout.paper.left, layout.paper.contentWidth(), base.text};
    };
    const auto furnish = [&](int page) {
        scope.reportValues["page"] = page;
        Paginator::Furniture furniture;
        composer.run(layout.pageHead, placeIn(furniture.head));
        composer.run(layout.pageFoot, placeIn(furniture.foot));
        return furniture;
    };

    document.paper = layout.paper;
    // The value is dropped. Evaluating it here reports a mistake under the subtitle's own origin,
    // even if nothing prints it.
    atLine(layout.subtitle.origin, [&] { scope.value({"report", "subtitle"}); });
    atLine(layout.title.origin, [&] { document.title = scope.value({"report", "title"})->text(); });
    // An empty `std::function` throws when it is called, so a missing `pageDone` becomes a
    // function that does nothing.
    Paginator paginator(
        document, furnish, options.pageDone ? options.pageDone : [] {}, options.takePage);
    if (counting)
        paginator.countOnly();
    paginator.setTotals(options.pageTotals);
    composer.run(layout.body, placeIn(paginator));
    paginator.finish();
}

// Rows are created only as far down as something is printed, so a short page gives fewer lines
// than the paper holds.
QStringList textLinesOf(const Page& page, const Paper& paper, QSizeF character)
{
    const auto columnAt = [&](float x) { return (x - paper.left) / character.width(); };
    QStringList lines;
    const auto lineAt = [&](float y) -> QString& {
        // The cast drops the fraction: with a top of 36 and a height of 12, a baseline at 70 gives
        // 2.83 and so row 2. Whatever lies above the top goes to row 0.
        const qsizetype index = std::max(0, int((y - paper.top) / character.height()));
        lines.resize(std::max(lines.size(), index + 1));
        return lines[index];
    };

    // Each row is built by appending, so the runs must come from left to right. Sorting a copy
    // leaves the page as it was.
    std::vector<TextRun> runs = page.drawing.texts;
    std::ranges::stable_sort(runs, {}, &TextRun::x);
    for (const TextRun& run : runs) {
        const QString text = page.textOf(run).replace(QChar::Nbsp, u' ');
        // The share of the text that lies to the left of its x. Five right-aligned characters at
        // column 30 start at 30 - 5 = 25; the 0.01 keeps a 24.999 from rounding down to 24.
        const double behind = run.align == Align::Right ? 1 : run.align == Align::Centre ? 0.5 : 0;
        // Rounding down, so that a cell's half character of padding never runs into its neighbour's.
        const auto start = qsizetype(std::floor(columnAt(run.x) - double(text.size()) * behind + 0.01));
        QString& line = lineAt(run.baseline);
        // A run that would start inside what is already there is moved behind it, after a space:
        // on a row of 12 characters, a start of 10 becomes column 13. Otherwise the row is padded
        // up to the start.
        line = (start < line.size() && !line.isEmpty() ? line + u' ' : line.leftJustified(start)) + text;
    }
    for (const Patch& patch : page.drawing.patches) {
        if (!patch.isRule)
            continue;
        // Rules come after the texts and fill only spaces, so a rule that crosses a text leaves it
        // readable. Padding the row to `end` first keeps every index below valid.
        QString& line = lineAt(patch.y + patch.height / 2);
        const qsizetype end = qRound(columnAt(patch.x + patch.width));
        line = line.leftJustified(end);
        for (qsizetype at = std::max(0, qRound(columnAt(patch.x))); at < end; ++at)
            line[at] = line[at] == u' ' ? QChar(u'-') : line[at];
    }
    return lines;
}

} // namespace

void render(const Layout& layout, const ReportData& data, const Clock& clock, Document& into,
            const RenderOptions& options)
{
    Typesetter typesetter;
    compose(layout, data, clock, typesetter, into, options);
}

std::vector<int> countPages(const Layout& layout, const ReportData& data, const Clock& clock,
                            const RenderOptions& options)
{
    // Nothing is handed over: the pages are not yet what they will be.
    RenderOptions counting = options;
    // `pageDone` stays, so a caller can still stop the counting by throwing.
    counting.takePage = {};
    counting.pageTotals = {};
    Typesetter typesetter;
    Document document;
    compose(layout, data, clock, typesetter, document, counting, true);
    std::vector<int> totals;
    totals.reserve(document.pages.size());
    for (const Page& page : document.pages)
        totals.push_back(page.total);
    return totals;
}

QString renderText(const Layout& layout, const ReportData& data, const Clock& clock, int columns, int lines,
                   const RenderOptions& options)
{
    // At least one column and one line, so that neither division is by zero. `textLinesOf` must
    // divide by the same cell size that the typesetter gets.
    const QSizeF character(layout.paper.contentWidth() / float(std::max(columns, 1)),
                           layout.paper.contentHeight() / float(std::max(lines, 1)));
    Typesetter typesetter(character);
    Document document;
    compose(layout, data, clock, typesetter, document, options);

    QStringList pages;
    for (const Page& page : document.pages) {
        QString& text = pages.emplace_back();
        for (const QString& line : textLinesOf(page, document.paper, character))
            text += trimRight(line) + "\r\n";
    }
    return pages.join(u'\f');
}

} // namespace zan::report
