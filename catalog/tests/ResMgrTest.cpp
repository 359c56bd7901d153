/*
 * Checks how managed resources are found, renamed, given slots and deleted. The tests hand
 * heap-allocated resources to a manager, which holds one reference to each, and a purge deletes
 * those with no other holder. One test drives that purge from a clock it sets itself, another from
 * the managers' destruction.
 */
#include "catalog/ResMgr.h"

#include "catalog/Resource.h"
#include "catalog/ResourceManagers.h"
#include "catalog/ResourceSweep.h"
#include "core/ResourceRef.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

namespace {

// Counts its deletions so that tests see which resources a purge took.
struct Counted : Resource
{
    Counted(const std::wstring& n, int* deaths) : Resource(n), deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

} // namespace

TEST(ResMgr, NamesMatchWhateverTheCaseOrFormOfThePath)
{
    DataFolders folders;
    ResMgr manager;
    int deaths = 0;
    auto* brick = new Counted(L"data\\texture\\brick.jpg", &deaths);
    manager.Add(brick);
    EXPECT_EQ(manager.Find(L"Data\\Texture\\Brick.JPG"), brick);
    EXPECT_EQ(manager.Find(L"data/texture/brick.jpg"), brick);
    // A full path under the program folder matches the entry added by its relative name.
    EXPECT_EQ(manager.Find(folders.Program() + L"data\\texture\\brick.jpg"), brick);
    EXPECT_EQ(manager.Find(L"data\\texture\\brick.png"), nullptr);
    EXPECT_EQ(brick->useCount, 1); // the manager's own reference; Find takes none
}

TEST(ResMgr, PurgeDeletesWhatOnlyTheManagerHolds)
{
    ResMgr manager;
    int deaths = 0;
    auto* loose = new Counted(L"a", &deaths);
    auto* held = new Counted(L"b", &deaths);
    manager.Add(loose);
    manager.Add(held);
    // Raises b to two references, so the purge takes only a, which stays at one.
    ResourceRef holder(held);
    manager.Purge();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(manager.Find(L"a"), nullptr);
    EXPECT_EQ(manager.Find(L"b"), held);
    manager.Purge();
    EXPECT_EQ(deaths, 1);
    // Reset only lowers the count to one; the deletion waits for the next purge.
    holder.Reset();
    manager.Purge();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(manager.Count(), 0u);
}

TEST(ResMgr, FreedSlotsAreReusedLastInFirstOut)
{
    ResMgr manager;
    int deaths = 0;
    std::vector<ResourceRef> holders;
    for (int i = 0; i < 9; ++i) {
        auto* r = new Counted(L"r" + std::to_wstring(i), &deaths);
        manager.Add(r);
        // Resources 3 and 7 keep the manager's reference alone, so the purge frees just their
        // slots.
        if (i != 3 && i != 7)
            holders.emplace_back(r);
    }
    manager.Purge(); // frees slot 3, then slot 7
    auto* x = new Counted(L"x", &deaths);
    auto* y = new Counted(L"y", &deaths);
    auto* z = new Counted(L"z", &deaths);
    manager.Add(x);
    manager.Add(y);
    manager.Add(z);
    EXPECT_EQ(manager.SlotAt(7), x);
    EXPECT_EQ(manager.SlotAt(3), y);
    // With both freed slots taken, z extends the table from nine slots to ten.
    EXPECT_EQ(manager.SlotAt(9), z);
    EXPECT_EQ(manager.SlotCount(), 10u);
}

TEST(ResMgr, RenameFollowsTheFile)
{
    DataFolders folders;
    ResMgr manager;
    int deaths = 0;
    auto* model = new Counted(L"custom\\a.bfm", &deaths);
    manager.Add(model);
    manager.Rename(L"custom\\a.bfm", L"custom\\b.bfm");
    EXPECT_EQ(manager.Find(L"custom\\b.bfm"), model);
    EXPECT_EQ(manager.Find(L"custom\\a.bfm"), nullptr);
    EXPECT_EQ(model->name, L"custom\\b.bfm");
    // No entry has the old name, so nothing appears under the new one.
    manager.Rename(L"custom\\none.bfm", L"custom\\c.bfm");
    EXPECT_EQ(manager.Find(L"custom\\c.bfm"), nullptr);
}

TEST(ResMgr, DestroyingLeavesHeldResourcesAlive)
{
    int deaths = 0;
    auto* held = new Counted(L"held", &deaths);
    {
        ResMgr manager;
        manager.Add(held);
        manager.Add(new Counted(L"loose", &deaths));
        ++held->useCount;
    }
    EXPECT_EQ(deaths, 1);
    // The manager's destructor leaves the count as it was, so the test must delete the resource
    // itself.
    EXPECT_EQ(held->useCount, 2);
    delete held;
}

// The sweep runs every 10 seconds of the given clock, and soon after a rebuild.
TEST(ResourceSweep, EveryTenSecondsOfProgramTime)
{
    uint32_t now = 1000;
    ResourceManagers managers;
    int deaths = 0;
    // The first period runs from construction, so it ends at 1000 + 10000 = 11000.
    ResourceSweep sweep(managers, [&] { return now; });
    managers.Textures().Add(new Counted(L"t1", &deaths));
    now = 10999;
    EXPECT_FALSE(sweep.Tick());
    EXPECT_EQ(deaths, 0);
    now = 11000;
    EXPECT_TRUE(sweep.Tick());
    EXPECT_EQ(deaths, 1);
    managers.CubeTextures().Add(new Counted(L"c1", &deaths));
    now = 12000;
    // Brings the next sweep forward from 21000 to 12000 + 500 = 12500.
    sweep.RequestSoon();
    now = 12499;
    EXPECT_FALSE(sweep.Tick());
    now = 12500;
    EXPECT_TRUE(sweep.Tick());
    EXPECT_EQ(deaths, 2);
    // The early sweep began a new period at 12500, due at 22500.
    now = 22499;
    EXPECT_FALSE(sweep.Tick());
    // The millisecond count wraps after 49 days; the period holds across it.
    now = 0xFFFFF000u;
    // Starts 4096 ms before the wrap, so adding 9999 gives 5903, a smaller number than the start.
    ResourceSweep late(managers, [&] { return now; });
    now += ResourceSweep::kPeriodMs - 1;
    EXPECT_FALSE(late.Tick());
    ++now;
    EXPECT_TRUE(late.Tick());
}

// At exit chains of holders unwind: a resource that holds another lets it go when deleted.
TEST(ResourceManagers, ExitSweepsUnwindChains)
{
    int deaths = 0;
    struct Holder : Counted
    {
        Holder(int* d, Resource* other) : Counted(L"holder", d), ref(other) {}
        ResourceRef ref;
    };
    {
        ResourceManagers managers;
        auto* inner = new Counted(L"inner", &deaths);
        managers.Textures().Add(inner);
        managers.Get(ResourceManagers::kModels).Add(new Holder(&deaths, inner));
    }
    // The holder's reference puts inner at two, so inner can go only after the holder; a single
    // pass reaching textures before models would leave it behind.
    EXPECT_EQ(deaths, 2);
}
