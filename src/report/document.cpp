/*
 * Assembles drawings from text runs that refer by offset to one shared string, and splits them
 * where a page ends. Whenever runs move to another drawing, their offsets have to move with the
 * characters.
 */
#include "report/document.h"

#include <algorithm>

namespace zan::report {

void Drawing::addText(TextRun run, QStringView text)
{
    run.offset = static_cast<int>(characters.size());
    run.length = static_cast<int>(text.size());
    characters += text;
    texts.push_back(run);
}

void Drawing::overlay(const Drawing& other, float y)
{
    for (TextRun run : other.texts) {
        run.baseline += y;
        // Counts the characters present before the other's are added, so these may be appended
        // only after the loop: after 10 characters, offset 4 becomes 14.
        run.offset += static_cast<int>(characters.size());
        texts.push_back(run);
    }
    characters += other.characters;
    for (Patch patch : other.patches) {
        patch.y += y;
        patches.push_back(patch);
    }
}

void Drawing::append(const Drawing& other)
{
    overlay(other, height);
    height += other.height;
}

Drawing Drawing::cutAt(float limit)
{
    // A third of the rise is reckoned below the baseline. With limit 100, baseline 99 and rise 6,
    // the line reaches 101, so the cut moves up to its top at 93.
    const auto fits = [limit](const TextRun& run) { return run.baseline + run.rise / 3 <= limit; };
    float cut = limit;
    for (const TextRun& run : texts) {
        if (!fits(run))
            cut = std::min(cut, run.baseline - run.rise);
    }
    // A line taller than the limit has to stay, or it would be passed from page to page for ever.
    const bool lineTooTall = cut < 0.1f;
    if (lineTooTall)
        cut = limit;

    Drawing upper{cut};
    Drawing lower{height - cut};
    for (TextRun run : texts) {
        const bool stays = fits(run) || (lineTooTall && run.baseline - run.rise < cut);
        run.baseline -= stays ? 0 : cut;
        (stays ? upper : lower).addText(run, QStringView(characters).sliced(run.offset, run.length));
    }
    // A patch across the cut is divided: from 80 to 120 with the cut at 93, 13 stay and 27 go to
    // the top of the rest.
    for (const Patch& patch : patches) {
        const float end = patch.y + patch.height;
        if (patch.y < cut)
            upper.patches.emplace_back(patch).height = std::min(end, cut) - patch.y;
        if (end > cut) {
            Patch& moved = lower.patches.emplace_back(patch);
            moved.y = std::max(patch.y - cut, 0.f);
            moved.height = end - cut - moved.y;
        }
    }
    *this = std::move(upper);
    return lower;
}

QString Page::textOf(const TextRun& run) const
{
    // Works on a copy, so the mark stays in the drawing and a total set later still appears.
    QString text = drawing.characters.sliced(run.offset, run.length);
    if (text.contains(pageTotalMark))
        text.replace(pageTotalMark, total > 0 ? QString::number(total) : QString("…"));
    return text;
}

} // namespace zan::report
