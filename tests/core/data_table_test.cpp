/*
 * Checks that ColumnPlaces finds the same column as DataTable::indexOf, and -1 for an unknown name
 * or an empty list.
 */
#include "core/data_table.h"

#include <gtest/gtest.h>

namespace zan {
namespace {

TEST(ColumnPlaces, FindAColumnWhateverTheCaseAndTheFirstOfTwoOfOneName)
{
    // The names at 0 and 3 differ only in case, so looking up either must give 0.
    const std::vector<Field> fields{{"ZAN11"}, {"zan12"}, {"Lev11"}, {"zan11"}};
    const ColumnPlaces places(fields);
    const DataTable table{fields};
    for (const QString name : {"zan11", "ZAN11", "Zan12", "LEV11", "lev11", "nincs", ""})
        EXPECT_EQ(places[name], table.indexOf(name)) << name.toStdString();
    EXPECT_EQ(places["zan11"], 0);
    EXPECT_EQ(places["lev11"], 2);
    EXPECT_EQ(places["nincs"], -1);
    EXPECT_EQ(ColumnPlaces()["zan11"], -1);
}

} // namespace
} // namespace zan
