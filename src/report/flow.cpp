/*
 * Breaks a stream of drawings into pages. Added pieces wait in a queue with the heads then in
 * force, until settle() has a whole group that should stay together and place() puts it on the
 * open page. openPage() sets the space for the body and closePage() moves the page into the
 * document, from where handOver() passes pages on in order. finish() comes last, since it empties
 * the queue and closes the numbering.
 */
#include "report/flow.h"

#include "core/error.h"

namespace zan::report {

Paginator::Paginator(Document& document, std::function<Furniture(int)> furnish, std::function<void()> pageDone,
                     std::function<void(const Page&)> takePage)
    : m_document(document),
      m_furnish(std::move(furnish)),
      m_pageDone(std::move(pageDone)),
      m_takePage(std::move(takePage))
{
}

void Paginator::add(Drawing drawing, bool keepWithNext)
{
    m_waiting.push_back({std::move(drawing), false, heads()});
    if (!keepWithNext)
        settle();
}

void Paginator::addGap(float height)
{
    if (height > 0)
        m_waiting.push_back({Drawing{height}, true, heads()});
}

void Paginator::addFixed(const Drawing& drawing, float y)
{
    // Opening the page here leaves m_hasBody false, so a fixed drawing alone does not send the
    // next group to a new page.
    if (!m_page)
        openPage(heads().get());
    m_page->overlay(drawing, y);
}

void Paginator::pushHead(const Drawing& head)
{
    // Each entry is complete by itself, and waiting pieces share it, so it outlives popHead() for
    // as long as they need it.
    Drawing all = m_heads.empty() ? Drawing() : *m_heads.back();
    all.append(head);
    m_heads.push_back(std::make_shared<const Drawing>(std::move(all)));
}

bool Paginator::fits(float height) const
{
    constexpr float tolerance = 0.05f;
    return m_page->height + height <= m_bodyEnd + tolerance;
}

void Paginator::settle()
{
    // Space at the end waits on: it matters only if something follows.
    const auto lastDrawn = std::ranges::find(m_waiting | std::views::reverse, false, &Waiting::isGap);
    // The base of the reverse iterator is one past the last drawing: of drawing, gap, drawing, gap
    // the first three are ready, of gaps alone nothing is.
    const std::span ready(m_waiting.begin(), lastDrawn.base());
    float height = 0;
    for (const Waiting& piece : ready)
        height += piece.drawing.height;
    if (m_page && m_hasBody && !ready.empty() && !fits(height)) {
        closePage();
        m_afterOverflow = true;
    }
    for (Waiting& piece : ready)
        place(piece);
    m_waiting.erase(m_waiting.begin(), lastDrawn.base());
}

void Paginator::place(Waiting& piece)
{
    if (m_page && m_hasBody && !fits(piece.drawing.height)) {
        closePage();
        m_afterOverflow = true;
    }
    if (piece.isGap && m_afterOverflow)
        return;
    if (!m_page)
        openPage(piece.heads.get());
    if (piece.isGap) {
        m_page->height += fits(piece.drawing.height) ? piece.drawing.height : 0;
        return;
    }
    while (!fits(piece.drawing.height)) {
        // The open page takes the part above the cut; the rest tries again on a new page, as often
        // as needed.
        Drawing rest = piece.drawing.cutAt(m_bodyEnd - m_page->height);
        m_page->append(piece.drawing);
        closePage();
        openPage(piece.heads.get());
        piece.drawing = std::move(rest);
    }
    m_page->append(piece.drawing);
    m_hasBody = true;
    m_afterOverflow = false;
}

void Paginator::openPage(const Drawing* repeatedHeads)
{
    const Paper& paper = m_document.paper;
    // The open page is not in the list yet, hence the one added: with 5 pages closed and
    // m_firstNumbered at 3 this is page 3.
    const Furniture furniture = m_furnish(static_cast<int>(m_document.pages.size() - m_firstNumbered) + 1);
    m_page = Drawing{paper.top};
    m_page->append(furniture.head.drawing);
    m_page->overlay(furniture.head.fixed, 0);
    if (repeatedHeads)
        m_page->append(*repeatedHeads);
    m_bodyEnd = paper.height - paper.bottom - furniture.foot.drawing.height;
    m_page->overlay(furniture.foot.drawing, m_bodyEnd);
    m_page->overlay(furniture.foot.fixed, 0);
    m_hasBody = false;

    constexpr float leastBody = 3;
    if (!fits(leastBody))
        throw Error("A lap fejléce és lábléce mellett nem marad hely a listának.");
}

void Paginator::closePage()
{
    m_page->characters.squeeze();
    m_page->texts.shrink_to_fit();
    m_page->patches.shrink_to_fit();
    const std::size_t index = m_document.pages.size();
    m_document.pages.push_back({std::move(*m_page), index < m_totals.size() ? m_totals[index] : 0});
    // A moved-from optional still holds a value, so without the reset the page would pass for
    // open.
    m_page.reset();
    handOver();
    m_pageDone();
}

void Paginator::handOver()
{
    if (!m_takePage && !m_counting)
        return;
    // Only a page that shows the number of pages waits until that is known.
    for (; m_handedOver < m_document.pages.size(); ++m_handedOver) {
        Page& page = m_document.pages[m_handedOver];
        if (!m_counting && page.total == 0 && page.drawing.characters.contains(pageTotalMark))
            return;
        if (m_takePage)
            m_takePage(page);
        // The empty page keeps its place, because page numbers and totals come from the length of
        // the list.
        page = Page();
    }
}

void Paginator::closeNumbering()
{
    const std::span numbered = std::span(m_document.pages).subspan(m_firstNumbered);
    for (Page& page : numbered)
        page.total = static_cast<int>(numbered.size());
    m_firstNumbered = m_document.pages.size();
    handOver();
}

void Paginator::breakPage(bool restartNumbering)
{
    settle();
    m_waiting.clear();
    // Space right after a requested break stays at the top of the page, unlike space after an
    // overflow.
    m_afterOverflow = false;
    if (m_page)
        closePage();
    if (restartNumbering)
        closeNumbering();
}

void Paginator::finish()
{
    settle();
    if (!m_page && m_document.pages.empty())
        openPage(nullptr);
    breakPage(true);
}

} // namespace zan::report
