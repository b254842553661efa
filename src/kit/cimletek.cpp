#include "kit/cimletek.h"

#include "core/format.h"
#include "core/text.h"
#include "kit/window.h"

namespace zan {

Cimletek::Cimletek(Window& window, const QString& name)
    : m_lines(window.make<ValueRows<Line>>()), m_list(window.racs(name, m_lines))
{
    show({});
    m_list
        .columns(window.field(m_lines.column("cimlet", &Line::denomination)).label("Címlet").width(10),
                 window.numberField(m_lines.column("darab", &Line::count), "9,999,999,999").label("Darab"))
        .readOnly()
        .fixedOrder()
        .lines(static_cast<int>(m_lines.values().size()))
        .boldIf([this](int row) { return &m_lines.at(row) == &m_lines.values().back(); });
}

void Cimletek::show(const CashDenominations& cash)
{
    std::vector<Line> lines;
    // Figure spaces are as wide as digits, so the numbers, their thousands grouped by one, stand right in a column of
    // text.
    for (const auto& pile : cash.piles()) {
        const QString amount = formatNumber(pile.denomination).replace(groupSeparator, u'\u2007');
        lines.push_back({padLeft(amount, 6, u'\u2007') + " Ft", pile.count});
    }
    lines.push_back({CashDenominations::totalLabel, cash.total()});
    m_lines.setValues(std::move(lines));
}

} // namespace zan
