/*
 * Checks how SimpleManager counts references to named items, using a small subclass that records
 * deletions. Adding a name again shares its id, and the last release removes the item and reports
 * its id through deleteItem.
 */
#include "data/manager.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

class Shelf : public SimpleManager {
public:
    int add(const std::string& name) override
    {
        // The item must enter through insert just once, so a known name only gains a reference and
        // keeps its id.
        return has(name) ? retain(getId(name))
                         : insert(name, nextId++, std::make_unique<ManagedItem>(name));
    }

    std::vector<int> deleted;

private:
    void deleteItem(int id) override { deleted.push_back(id); }
};

TEST(Manager, SharesAnItemUntilItsLastRelease)
{
    Shelf shelf;
    const int other = shelf.add("other");
    const int id = shelf.add("vase");
    EXPECT_EQ(shelf.add("vase"), id);

    // Two adds gave two references, so this release leaves one.
    shelf.release(id);
    EXPECT_TRUE(shelf.has("vase"));
    EXPECT_THAT(shelf.deleted, testing::IsEmpty());

    shelf.releaseByName("vase");
    EXPECT_FALSE(shelf.has("vase"));
    EXPECT_EQ(shelf.find(id), nullptr);
    EXPECT_THAT(shelf.deleted, testing::ElementsAre(id));
    EXPECT_EQ(shelf.find(other)->refcount, 1);
}

TEST(Manager, UnknownNamesAndIdsChangeNothing)
{
    Shelf shelf;
    ASSERT_EQ(shelf.add("first"), 0);

    // An unknown name gives 0, which is also the id of "first"; releaseByName must therefore not
    // release whatever getId returns.
    EXPECT_EQ(shelf.getId("unknown"), 0);
    shelf.releaseByName("unknown");
    shelf.release(7);

    EXPECT_FALSE(shelf.has("unknown"));
    EXPECT_TRUE(shelf.has("first"));
    // An id that no item has is still passed to deleteItem.
    EXPECT_THAT(shelf.deleted, testing::ElementsAre(7));
}

} // namespace
} // namespace lumbrix::test
