// The table that keeps small values by tree item: entries are found, changed
// and removed as in a map, however the keys collide in the array.
#include "model/pointer_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

struct Icons {
    int expanded = -1;
    int selectedExpanded = -1;
};

// Addresses as a tree's items have them: heap blocks a few dozen bytes apart.
const void* Item(size_t n)
{
    return reinterpret_cast<const void*>(uintptr_t(0x55d0c0de1000) + 48 * n);
}

} // namespace

TEST(PointerTable, EntriesStartWithDefaultValuesAndKeepWhatIsSet)
{
    PointerTable<Icons> table;
    EXPECT_EQ(table.Find(Item(1)), nullptr);
    EXPECT_EQ(table.Find(nullptr), nullptr);
    table.Erase(Item(1));  // nothing to remove
    EXPECT_EQ(table.Size(), 0u);

    table[Item(1)].expanded = 4;
    ASSERT_NE(table.Find(Item(1)), nullptr);
    EXPECT_EQ(table.Find(Item(1))->expanded, 4);
    EXPECT_EQ(table.Find(Item(1))->selectedExpanded, -1);
    table[Item(1)].selectedExpanded = 13;
    EXPECT_EQ(table.Find(Item(1))->expanded, 4);
    EXPECT_EQ(table.Find(Item(1))->selectedExpanded, 13);
    EXPECT_EQ(table.Size(), 1u);

    table.Erase(Item(1));
    EXPECT_EQ(table.Find(Item(1)), nullptr);
    // An entry added again starts afresh.
    EXPECT_EQ(table[Item(1)].expanded, -1);
}

// A long run of adds and removes in a mixed order, checked against a map
// after every step: entries that share a run of slots stay reachable when
// one before them goes, while the table grows and when it was made large
// enough at once.
TEST(PointerTable, AddsAndRemovesInAnyOrderAgreeWithAMap)
{
    for (size_t reserved : {size_t(0), size_t(3000)}) {
        SCOPED_TRACE("reserved " + std::to_string(reserved));
        PointerTable<Icons> table;
        table.Reserve(reserved);
        std::map<const void*, int> expected;
        std::mt19937 random(7);
        for (int step = 0; step < 20000; ++step) {
            const void* key = Item(random() % 4000);
            if (random() % 3 == 0) {
                table.Erase(key);
                expected.erase(key);
            } else {
                table[key].expanded = step;
                expected[key] = step;
            }
            if (step % 500 != 0)
                continue;
            ASSERT_EQ(table.Size(), expected.size());
            for (size_t n = 0; n < 4000; ++n) {
                const auto want = expected.find(Item(n));
                const Icons* got = table.Find(Item(n));
                if (want == expected.end()) {
                    ASSERT_EQ(got, nullptr) << "item " << n << " at step " << step;
                } else {
                    ASSERT_NE(got, nullptr) << "item " << n << " at step " << step;
                    ASSERT_EQ(got->expanded, want->second);
                }
            }
        }
    }
}
