/*
 * Keeps the payment titles in code order, with the kinds of each in a second vector at the same
 * index. Lookups by code go through the binary search of find(), and an unknown code gives blank
 * results instead of an error. Apart from that, asChargedIn() adapts a title to a month, and
 * jogcimvan() and titlesInUse() search the same three tables for codes in use.
 */
#include "payroll/rules/titles.h"

#include "core/text.h"
#include "payroll/rules/law.h"
#include "rows/zanber.h"
#include "rows/zanpot.h"
#include "rows/zantovar.h"
#include "store/database.h"

#include <algorithm>

namespace zan {

Titles::Titles(const Database& db) : m_titles(db.from<Berjogcm>().orderBy(&Berjogcm::jog10).all())
{
    m_kinds.reserve(m_titles.size());
    for (const Berjogcm& title : m_titles)
        m_kinds.push_back(titleKindsOf(title));
}

const Berjogcm* Titles::find(int code) const
{
    // The search needs the constructor's order by jog10. It stops at the first code not below the
    // one sought: looking for 15 among 10 and 20 lands on 20, hence the comparison after it.
    const auto found = std::ranges::lower_bound(m_titles, code, {}, &Berjogcm::jog10);
    return found != m_titles.end() && found->jog10 == code ? &*found : nullptr;
}

const Berjogcm& Titles::title(int code) const
{
    // Shared by all unknown codes, so the returned reference stays valid and callers need no null
    // test.
    static const Berjogcm blank;
    const Berjogcm* found = find(code);
    return found ? *found : blank;
}

TitleKinds Titles::kinds(int code) const
{
    const Berjogcm* found = find(code);
    return found ? m_kinds[found - m_titles.data()] : TitleKinds();
}

TitleKinds Titles::kindsOf(const Berjogcm& title) const
{
    // The address tells whether the title is an element of m_titles; its position then gives the
    // index into m_kinds.
    const bool isOurs = !m_titles.empty() && &title >= m_titles.data() && &title < m_titles.data() + m_titles.size();
    if (isOurs)
        return m_kinds[&title - m_titles.data()];
    // A copy, as a month charges it, has the words of its name: what they make of it is known already.
    const Berjogcm* same = find(title.jog10);
    return same && same->jog11 == title.jog11 ? m_kinds[same - m_titles.data()] : titleKindsOf(title);
}

QString Titles::name(int code) const
{
    return trim(title(code).jog11);
}

bool isWageType(const Berjogcm& title)
{
    return title.jog14 == "I";
}

Berjogcm asChargedIn(Month month, Berjogcm title)
{
    // Before that month the single flag is replaced by four separate ones. The title is a copy, so
    // the stored row keeps its flags, and a second call changes nothing because jog34 is already
    // false.
    if (title.jog34 && month < law::singleContributionFrom) {
        title.jog31 = title.jog32 = title.jog52 = title.jog62 = true;
        title.jog34 = false;
    }
    return title;
}

bool jogcimvan(const Database& db, int code)
{
    return db.from<Zantovar>().where(&Zantovar::zan133, code).exists()
           || db.from<Zanpot>().where(&Zanpot::pot11, code).exists()
           || db.from<Zanber>().where(&Zanber::ber27, code).exists();
}

QSet<int> titlesInUse(const Database& db)
{
    QSet<int> codes;
    for (const auto& values :
         {db.from<Zantovar>().distinctValues(&Zantovar::zan133), db.from<Zanpot>().distinctValues(&Zanpot::pot11),
          db.from<Zanber>().distinctValues(&Zanber::ber27)}) {
        for (const Value& value : values) {
            // Values that are not whole numbers cannot be codes and are passed over; the set
            // merges codes found in several tables.
            if (value.number().isInteger())
                codes.insert(value.number().toInt());
        }
    }
    return codes;
}

} // namespace zan
