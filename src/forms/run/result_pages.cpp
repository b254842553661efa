/*
 * Builds five stacked pages of captions and read-only boxes for the figures of a payroll result,
 * and shows the one the result asks for. Small functions give lists of figures, and columnsOf puts
 * them together into the columns of each page. The ResultPages constructor turns the lists into
 * widgets once and notes each box with its page and its member pointer. After that refresh only
 * turns to the right page and writes texts, reading the figures through those pointers.
 */
#include "forms/run/result_pages.h"

#include "core/format.h"
#include "kit/look.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace zan::run {
namespace {

using P = ResultPage;

// One line of a page. The pointer to member lets the same list serve for building the box and for
// reading its figure. A member may bear different captions: alap1 is yearly regular pay on page 1,
// a cumulated base on page 2 and monthly regular pay on page 4.
struct Figure {
    const char* name;
    Number P::*value;
    const char* caption;
};
using Figures = std::vector<Figure>;

constexpr int pageCount = 5;
// The length of the longest column, such as the nine contributions with the three payout lines.
// The grid row with this index lies just below the last line and takes the spare height, which
// keeps the lines together at the top. A longer column needs a higher number here.
constexpr int linesInColumn = 12;

Figures contributions()
{
    return {
        {"max_tblap", &P::max_tblap, "Maximális éves társ.bizt.alap:"},
        {"osszegalap", &P::osszegalap, "Elöző havi eg.bizt.alapok:"},
        {"ossznyalap", &P::ossznyalap, "Elöző havi nyugdíj bizt.alapok:"},
        {"eugy_alap", &P::eugy_alap, "Havi egészségbiztosítási alap:"},
        {"eugy", &P::eugy, "Havi egészségbiztosítási járulék:"},
        {"nyug_alap", &P::nyug_alap, "Havi nyugdíjbiztosítási alap:"},
        {"nyug", &P::nyug, "Havi nyugdíjbiztosítási járulék:"},
        {"nyjk1", &P::nyjk1, "- adócsökkentő kedvezménye:"},
        {"mvjar", &P::mvjar, "Havi munkavállalói járulék:"},
    };
}

// The same figures in the same order as contributions(), with captions short enough for page 4,
// which has three columns instead of two. A figure added to one list is not added to the other.
Figures contributionsInShort()
{
    return {
        {"max_tblap", &P::max_tblap, "Max. éves TB alap:"},
        {"osszegalap", &P::osszegalap, "Elöző havi EB alapok:"},
        {"ossznyalap", &P::ossznyalap, "Elöző havi NyB alapok:"},
        {"eugy_alap", &P::eugy_alap, "Havi EB alap:"},
        {"eugy", &P::eugy, "Havi EB járulék:"},
        {"nyug_alap", &P::nyug_alap, "Havi NyB alap:"},
        {"nyug", &P::nyug, "Havi NyB járulék:"},
        {"nyjk1", &P::nyjk1, "- adócsökkentés:"},
        {"mvjar", &P::mvjar, "Havi m.váll. járulék:"},
    };
}

Figures payout()
{
    return {
        {"egylev", &P::egylev, "Havi egyéb levonások:"},
        {"atutalas", &P::atutalas, "Havi fizetés átutalás:"},
        {"kifiz", &P::kifiz, "Havi nettó kifizetés:"},
    };
}

Figures monthlyAdvance()
{
    return {
        {"ber_alap", &P::ber_alap, "Havi összes bér adóalap:"},
        {"egyber", &P::egyber, "- ebből nem rendszeres bér:"},
        {"alap1", &P::alap1, "Éves rendszeres bér:"},
        {"szjo1", &P::szjo1, "- adótábla szerinti szja:"},
        {"alapb", &P::alapb, "Éves összes bér adóalap:"},
        {"szjo2", &P::szjo2, "- adótábla szerinti szja:"},
        {"szjo3", &P::szjo3, "- havi nem rendszeres bér szja:"},
        {"szjo0", &P::szjo0, "- havi rendszeres bér szja:"},
        {"szjob", &P::szjob, "Havi összes bér adóelőlege:"},
        {"adjov", &P::adjov, "Havi bér adójóváírása:"},
        {"adocsokk", &P::adocsokk, "Havi adócsökk. kedvezmények:"},
        {"szja", &P::szja, "Havi nettó adóelőleg:"},
    };
}

Figures cumulativeAdvance()
{
    return {
        {"havi_alap", &P::havi_alap, "Havi összes bér adóalap:"},
        {"osszjalap", &P::osszjalap, "Előző havi adóalapok összesen:"},
        {"alap1", &P::alap1, "Göngyölített adóalapok összesen:"},
        {"szjo1", &P::szjo1, "- adótábla szerinti szja:"},
        {"osszja", &P::osszja, "Előző hónapok levont adóelőlege:"},
        {"szjob", &P::szjob, "Havi összes bér adóelőlege:"},
        {"adjov", &P::adjov, "Havi bér adójóváírása:"},
        {"adocsokk", &P::adocsokk, "Havi adócsökk. kedvezmények:"},
        {"szjo2", &P::szjo2, "Havi számított nettó adóelőleg:"},
        {"sajat_ado", &P::sajat_ado, "Bértételek fix kulcsos adóelőlege:"},
        {"szja", &P::szja, "Havi maximált nettó adóelőleg:"},
    };
}

Figures yearlyIncome()
{
    return {
        {"hatra", &P::hatra, "Hátralévő hónapok sz.:"},     {"alap1", &P::alap1, "Havi rendszeres bér:"},
        {"rend_ber", &P::rend_ber, "Háralévő hónapokra:"},  {"osszber", &P::osszber, "Előző hónapok ö.bér:"},
        {"alapb", &P::alapb, "Éves összes béralap:"},       {"alaph", &P::alaph, "Havi rendszeres jöv.:"},
        {"rend_jov", &P::rend_jov, "Hátralévő hónapokra:"}, {"osszjalap", &P::osszjalap, "Elöző hónapok ö.jöv.:"},
        {"alapj", &P::alapj, "Éves összes jöv.alap:"},      {"masjovosz", &P::masjovosz, "Más forrásból jöv.:"},
        {"alapm", &P::alapm, "+más forrásból jöv.:"},       {"osztjov", &P::osztjov, "Forrásadós jöved.:"},
    };
}

Figures balancingAdvance()
{
    return {
        {"szjob", &P::szjob, "Éves béralap adója:"},      {"szjaj", &P::szjaj, "Éves jövedelem adója:"},
        {"szjam", &P::szjam, "Más forrású jöv.adója:"},   {"evicsokk", &P::evicsokk, "Előző hónapok adója:"},
        {"szja1", &P::szja1, "Hátralévő hónapokra:"},     {"adjov", &P::adjov, "Havi adójóváírás:"},
        {"adocsokk", &P::adocsokk, "Egyéb adókedvezm.:"}, {"szja", &P::szja, "Havi nettó adóelőleg:"},
    };
}

// Takes its list by value, so the caller's stays whole. The line is found by its member, not its
// caption: the twelve lines of monthlyAdvance() become eleven.
Figures withoutCredit(Figures figures)
{
    std::erase_if(figures, [](const Figure& figure) { return figure.value == &P::adjov; });
    return figures;
}

Figures withPayout(Figures figures)
{
    std::ranges::copy(payout(), std::back_inserter(figures));
    return figures;
}

// Pages count from 1. Page 5 has no case of its own and comes from the default branch, as any
// other number would.
std::vector<Figures> columnsOf(int page)
{
    switch (page) {
    case 1: return {monthlyAdvance(), withPayout(contributions())};
    case 2: return {cumulativeAdvance(), withPayout(contributions())};
    case 3: return {withoutCredit(cumulativeAdvance()), withPayout(contributions())};
    case 4: return {yearlyIncome(), balancingAdvance(), withPayout(contributionsInShort())};
    default: return {withoutCredit(monthlyAdvance()), withPayout(contributions())};
    }
}

// The box has no parent yet; the page takes it over when the constructor adds it to the layout.
// Its width is measured from a sample text in the box's own font, so that the boxes line up.
// Object names repeat across pages, szja being on all five, so a name alone does not identify a
// box.
QLineEdit* boxFor(const Figure& figure)
{
    auto* box = new QLineEdit;
    box->setObjectName(figure.name);
    box->setAccessibleName(figure.caption);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedSize(box->fontMetrics().horizontalAdvance("-999 999 999") + 12, box->fontMetrics().height() + 4);

    // The net tax advance, the transfer and the payout are what the calculation arrives at, so
    // they get a different background.
    const bool isOutcome = figure.value == &P::szja || figure.value == &P::atutalas || figure.value == &P::kifiz;
    QPalette palette;
    palette.setColor(QPalette::Base, isOutcome ? colour::currentRow : QColor(Qt::white));
    box->setPalette(palette);
    return box;
}

} // namespace

// shown is kept by reference and read again at each refresh, so it must outlive this control.
ResultPages::ResultPages(Window& window, const ResultPage& shown, std::function<bool()> isFilled)
    : ControlOf(window, new QStackedWidget), m_shown(shown), m_isFilled(std::move(isFilled))
{
    for (int number = 1; number <= pageCount; ++number) {
        auto* page = new QWidget;
        auto* table = new QGridLayout(page);
        table->setContentsMargins({});
        table->setVerticalSpacing(3);
        table->setRowStretch(linesInColumn, 1);
        // Each list takes two grid columns, captions and boxes, hence the step of 2: the third
        // list of page 4 has its captions in grid column 4 and its boxes in 5. Only the caption
        // columns stretch.
        for (int column = 0; const Figures& figures : columnsOf(number)) {
            table->setColumnStretch(column, 1);
            for (int line = 0; const Figure& figure : figures) {
                m_boxes.push_back({number, figure.value, boxFor(figure)});
                table->addWidget(new QLabel(figure.caption), line, column, Qt::AlignRight);
                table->addWidget(m_boxes.back().widget, line++, column + 1);
            }
            column += 2;
        }
        static_cast<QStackedWidget*>(widget())->addWidget(page);
    }
}

// Page numbers start at 1 and stack indexes at 0, so page 4 is index 3. Boxes of the other pages
// keep their old text while hidden; they are written when a refresh turns to their page.
void ResultPages::refresh()
{
    static_cast<QStackedWidget*>(widget())->setCurrentIndex(m_shown.number - 1);
    const bool filled = m_isFilled();
    for (const Box& box : m_boxes) {
        if (box.page == m_shown.number)
            box.widget->setText(filled ? formatNumber(m_shown.*box.figure) : QString());
    }
}

} // namespace zan::run
