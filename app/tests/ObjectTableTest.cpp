/*
 * Checks how handles are given out, resolved and reused, in what order queued controls are
 * deleted, and how input events pass along the listener list. Controls are made through App,
 * queued, then freed by DeletePendingControls, and the index and serial in their handles show what
 * became of the slots. The exact indices in the first two tests need a table that nothing has used
 * before.
 */
#include "app/App.h"
#include "objects/ClassIds.h"
#include "objects/Control.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::vector<std::string> g_deleted;

// Records its deletion; may queue a follower from its destructor.
class RecordingControl : public Control
{
public:
    RecordingControl(std::string name, Control* follower = nullptr)
        : Control(App::AllocHandle()), m_name(std::move(name)), m_follower(follower)
    {
    }
    ~RecordingControl() override
    {
        g_deleted.push_back(m_name);
        if (m_follower)
            App::QueueControlDeletion(m_follower);
    }

private:
    std::string m_name;
    Control* m_follower;
};

Control* Create() { return App::CreateControl(ClassIds::Plant); }
} // namespace

TEST(ObjectTable, SerialStartsAtOneAndGrowsWhateverTheIndex)
{
    // A bare handle takes slot 0 and serial 1 although no control is attached, so the first
    // control gets slot 1 and serial 2.
    const ObjectHandle first = App::AllocHandle();
    EXPECT_EQ(first.Index, 0);
    EXPECT_EQ(first.Magic, 1u);
    Control* control = Create();
    EXPECT_EQ(control->Index, 1);
    EXPECT_EQ(control->Magic, 2u);
    App::QueueControlDeletion(control);
    App::DeletePendingControls();
    Control* reused = Create();
    EXPECT_EQ(reused->Index, 1);
    // The slot is the freed one, but the serial moves on from 2 to 3, which tells the two
    // occupants apart.
    EXPECT_EQ(reused->Magic, 3u);
}

TEST(ObjectTable, FreedSlotsAreReusedLastInFirstOut)
{
    std::vector<Control*> controls;
    for (int i = 0; i < 10; ++i)
        controls.push_back(Create());
    ASSERT_EQ(controls[3]->Index, 3);
    App::QueueControlDeletion(controls[3]);
    App::DeletePendingControls();
    // Freed in a second pass to fix the order: 3 first, then 7. Queued together, 7 would be
    // deleted before 3 and the reuse below would turn round.
    App::QueueControlDeletion(controls[7]);
    App::DeletePendingControls();
    EXPECT_EQ(Create()->Index, 7);
    EXPECT_EQ(Create()->Index, 3);
    // Both freed slots are taken again and 0 to 9 are full, so the table grows.
    EXPECT_EQ(Create()->Index, 10);
}

TEST(ObjectTable, HandlesResolveOnlyWhileTheSlotHoldsTheirControl)
{
    Control* control = Create();
    const ObjectHandle handle = control->Handle();
    EXPECT_EQ(App::ResolveHandle(handle), control);
    EXPECT_EQ(App::ResolveHandle(handle, ClassIds::Object), control);
    EXPECT_EQ(App::ResolveHandle(handle, ClassIds::Group), nullptr);
    EXPECT_EQ(App::ResolveHandle({handle.Index, handle.Magic - 1}), nullptr);
    EXPECT_EQ(App::ResolveHandle({-1, 0}), nullptr);
    // One past the last slot: the lookup has to check the upper bound as well as negative indices.
    EXPECT_EQ(App::ResolveHandle({static_cast<int>(App::ObjectTableSize()), handle.Magic}),
              nullptr);

    // Released: no longer resolves, although it lives until the next frame.
    App::QueueControlDeletion(control);
    EXPECT_EQ(App::ResolveHandle(handle), nullptr);
    EXPECT_EQ(control->Index, handle.Index);

    // Deleted and the slot reused: the old handle never reaches the new occupant.
    App::DeletePendingControls();
    Control* next = Create();
    ASSERT_EQ(next->Index, handle.Index);
    EXPECT_EQ(App::ResolveHandle(handle), nullptr);
    EXPECT_EQ(App::ResolveHandle(next->Handle()), next);
}

TEST(ObjectTable, QueuedControlsAreDeletedLastQueuedFirst)
{
    g_deleted.clear();
    auto* follower = new RecordingControl("follower");
    auto* a = new RecordingControl("A");
    auto* b = new RecordingControl("B", follower);
    App::QueueControlDeletion(a);
    App::QueueControlDeletion(b);
    App::QueueControlDeletion(nullptr);
    EXPECT_TRUE(g_deleted.empty());
    // B goes first, and its destructor puts the follower on the queue behind A, so the follower is
    // the next one taken.
    App::DeletePendingControls();
    // A destructor that queues another control has it deleted in the same pass.
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"B", "follower", "A"}));
}

namespace {
// A listener that consumes the events it is told to, and notes what it was offered.
class Listener : public Control
{
public:
    explicit Listener(bool consumes) : Control(kNoHandle), consumes(consumes) {}
    bool OnLButtonDown(int x, int y) override
    {
        // Packs both coordinates into one number: (3, 4) is noted as 3004.
        offered.push_back(x * 1000 + y);
        return consumes;
    }
    bool OnKeyDown(int key) override
    {
        offered.push_back(key);
        return consumes;
    }
    bool consumes;
    std::vector<int> offered;
};
} // namespace

TEST(InputListeners, EventsGoInOrderUntilOneConsumesThem)
{
    Listener tools(false), design(true), after(true);
    App::InputListeners() = {&tools, nullptr, &design, &after};
    EXPECT_TRUE(App::ForwardLButtonDown(3, 4));
    EXPECT_TRUE(App::ForwardKeyDown(0x41));
    EXPECT_EQ(tools.offered, (std::vector<int>{3004, 0x41}));
    EXPECT_EQ(design.offered, (std::vector<int>{3004, 0x41}));
    EXPECT_TRUE(after.offered.empty());
    // Nobody consumes: false, and everyone was asked.
    design.consumes = after.consumes = false;
    EXPECT_FALSE(App::ForwardKeyDown(0x1B));
    EXPECT_EQ(after.offered, std::vector<int>{0x1B});
    // The list holds plain pointers to this test's locals, so it is emptied before they go out of
    // scope.
    App::InputListeners().clear();
    EXPECT_FALSE(App::ForwardLButtonDown(0, 0));
}
