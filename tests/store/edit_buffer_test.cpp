/*
 * An edit buffer is laid over the fixture's database, and each test compares two views of the same
 * rows: what the buffer shows with its pending changes, and what the database stores. Changes
 * gather in the buffer until a save writes them or a discard drops them. A save returns nothing
 * when it went through, and a refusal otherwise. A second connection to the same path plays the
 * other user.
 */
#include "store_fixture.h"

#include "rows/zanlevon.h"
#include "store/edit_buffer.h"

namespace zan::test {
namespace {

class EditBufferTest : public StoreTest {
protected:
    Amounts pendingAmounts() const { return amounts(buffer.peek(db.from<Zanpot>().where(&Zanpot::zan11, "1"))); }

    Zanpot& addPending(Number amount)
    {
        auto& row = buffer.add<Zanpot>();
        row.zan11 = "1";
        row.pot12 = amount;
        return row;
    }

    EditBuffer buffer{db};
};

TEST_F(EditBufferTest, PendingRowsShowInQueriesAndAreSavedOrDiscardedTogether)
{
    const Zanpot first = addAllowance("1", 1);
    const Zanpot second = addAllowance("1", 2);
    const Zanpot foreign = addAllowance("2", 3);
    // The discarding pass comes first: it leaves 1, 2 and 3 stored, so the saving pass starts from
    // the same rows.
    for (const bool keep : {false, true}) {
        addPending(4);
        buffer.remove(addPending(5));
        buffer.remove(first);
        buffer.edit(second).pot12 = 20;
        buffer.edit(foreign).zan11 = "1";
        // The 1 is removed, 2 has become 20, 3 comes in because its edited person now matches the
        // query, 4 is added, and 5 was removed while still pending.
        EXPECT_EQ(pendingAmounts(), (Amounts{20, 3, 4}));
        EXPECT_EQ(storedAmounts(), (Amounts{1, 2, 3}));

        if (keep)
            EXPECT_FALSE(buffer.save());
        else
            buffer.discard();
        EXPECT_FALSE(buffer.isDirty());
    }
    EXPECT_EQ(storedAmounts(), (Amounts{20, 3, 4}));
}

TEST_F(EditBufferTest, ARefusedSaveStoresNothingAndLosesNothing)
{
    buffer.add<Zanlevon>();
    Zanpot& good = addPending(1);
    Zanpot& bad = addPending(10'000'000'000);
    EXPECT_EQ(buffer.save().value().field, "pot12");
    EXPECT_FALSE(good.isStored());

    bad.pot12 = 2;
    // The comma sets the amount and then returns an empty verdict, which lets the save go on to
    // the second step. That one refuses, and the 9 has to be undone with it: the last save stores
    // 1.
    const auto renumber = [&] { return good.pot12 = 9, Verdict(); };
    EXPECT_EQ(buffer.save(renumber, [] { return Refusal{"nem"}; }).value().text, "nem");
    EXPECT_FALSE(db.from<Zanlevon>().exists());

    EXPECT_FALSE(buffer.save());
    EXPECT_EQ(storedAmounts(), (Amounts{1, 2}));
}

TEST_F(EditBufferTest, AnotherUsersChangeIsToldOnceAndThenBothChangesAreKept)
{
    Zanpot theirs = addAllowance("1", 1);
    buffer.edit(theirs).pot12 = 2;
    theirs.pot16 = "övék";
    Database(path).save(theirs);

    // The first save tells of the other change and stores nothing; the second writes 2 beside the
    // other user's pot16.
    EXPECT_TRUE(buffer.save());
    EXPECT_EQ(storedAmounts(), (Amounts{1}));
    EXPECT_FALSE(buffer.save());
    EXPECT_EQ(storedAmounts(), (Amounts{2}));
    EXPECT_EQ(db.from<Zanpot>().first()->pot16, "övék");
}

TEST_F(EditBufferTest, ARowThatAnotherUserDeletedIsNotBroughtBack)
{
    Zanpot theirs = addAllowance("1", 1);
    buffer.edit(theirs).pot12 = 2;
    Database(path).remove(theirs);

    EXPECT_TRUE(buffer.save());
    // A deleted row is refused again, unlike a changed one, which goes through at the second save.
    EXPECT_TRUE(buffer.save());
    EXPECT_EQ(storedAmounts(), Amounts{});
}

} // namespace
} // namespace zan::test
