/*
 * Checks that `order()` stays sorted by summary number, then name, then month while rows are
 * appended one by one, and that it starts afresh after `clear()`.
 */
#include "payroll/posting/cursors.h"

namespace zan::posting {
namespace {

TEST(Analytics, OrderFollowsEveryAddedRowAndTheEmptying)
{
    Analytics analytics;
    const auto add = [&](int summary, Group group, const QString& name, int month) {
        analytics.append(summary, group, analytics.personIndex({name, name, {}, {}}), month);
    };
    const auto names = [&] {
        QStringList listed;
        for (const std::size_t index : analytics.order())
            listed << analytics.persons()[analytics.rows()[index].person].name
                          + QString::number(analytics.rows()[index].month);
        return listed;
    };
    add(1, Group::Employee, "Zoltán", 3);
    add(1, Group::Employee, "Ábel", 3);
    add(1, Group::Employee, "Zoltán", 2);
    // By code point Á and É come after Z, so this order and the next need a Hungarian comparison
    // of names: a plain one would list Zoltán first.
    EXPECT_EQ(names(), QStringList({"Ábel3", "Zoltán2", "Zoltán3"}));
    add(1, Group::Employee, "Éva", 1);
    add(0, Group::Employee, "Zoltán", 1);
    EXPECT_EQ(names(), QStringList({"Zoltán1", "Ábel3", "Éva1", "Zoltán2", "Zoltán3"}));
    analytics.clear();
    EXPECT_TRUE(analytics.order().empty());
    add(1, Group::Other, "Béla", 4);
    EXPECT_EQ(names(), QStringList({"Béla4"}));
}

} // namespace
} // namespace zan::posting
