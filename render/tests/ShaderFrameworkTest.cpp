#include "app/tests/LogFixture.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/ParentShader.h"
#include "render/shaders/ShaderItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class TestItem final : public ShaderItem
{
public:
    void Reset() override { ++resets; }
    int resets = 0;
};

// A child that notes the runs its parent starts and the items it draws.
class TestChild final : public ChildShader
{
public:
    TestChild(int slot, std::string& trace)
        : ChildShader(L"data\\shader\\test.s"), m_slot(slot), m_trace(trace)
    {
    }
    void Draw() override {}
    int GetIndex() const override { return m_slot; }
    ShaderItem* CreateItem() override { return new TestItem(); }
    void Begin() override { m_trace += "B" + std::to_string(m_slot) + " "; }
    void DrawItem(ShaderItem*) override { m_trace += "I" + std::to_string(m_slot) + " "; }

private:
    int m_slot;
    std::string& m_trace;
};

class TestParent final : public ParentShader
{
public:
    TestParent() : ParentShader(L"[PlanParent]") {}
    int GetIndex() const override { return 0; }
    // The fixture's children report slots 82 and 83, so their childIndex values come out as 0 and
    // 1.
    int GetFirstChildIndex() const override { return 82; }
};

class TestLone final : public Shader
{
public:
    TestLone() : Shader(L"data\\shader\\copy.s") {}
    void Draw() override {}
    int GetIndex() const override { return 128; }
    ShaderItem* CreateItem() override { return new TestItem(); }
};

class ShaderFrameworkTest : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        m_parent.AdoptChild(&m_first);
        m_parent.AdoptChild(&m_second);
        const int32_t size[2] = {64, 64};
        m_view = std::make_unique<RenderContext>(2, size);
        RenderContext::Activate(m_view.get());
    }
    void TearDown() override
    {
        // The current context is a bare pointer to m_view, so it is cleared before the fixture's
        // members are destroyed; otherwise it would dangle.
        RenderContext::Activate(nullptr);
        LogFixture::TearDown();
    }
    // Children are members of the test: they must outlive the parent's lists.
    std::string m_trace;
    TestChild m_first{82, m_trace};
    TestChild m_second{83, m_trace};
    // Declared after the children, so it is destroyed before them. m_trace stands ahead of all
    // three because the children hold a reference to it.
    TestParent m_parent;
    std::unique_ptr<RenderContext> m_view;
};

// Takes one item and queues it at once, as a caller with something to draw would. The returned
// pointer stays owned by the shader's lists, so the tests compare it but don't delete it.
ShaderItem* Queue(Shader& s)
{
    ShaderItem* item = s.TakeItem();
    s.QueueItem(item);
    return item;
}
} // namespace

TEST(ShaderItemListTest, LinksInOrder)
{
    ShaderItemList list;
    TestItem a, b, c, d;
    // A null neighbour means an end of the list. The steps give a, then a b, then c a b, then c a
    // d b.
    list.InsertAfter(&a, nullptr);
    list.InsertAfter(&b, list.tail);
    list.InsertBefore(&c, nullptr);
    list.InsertAfter(&d, &a);
    std::vector<ShaderItem*> order;
    for (ShaderItem* i = list.head; i; i = i->next)
        order.push_back(i);
    EXPECT_EQ(order, (std::vector<ShaderItem*>{&c, &a, &d, &b}));
    EXPECT_EQ(list.tail, &b);
    // Removes the tail and then the head, so both end pointers have to move: a d is left, with a
    // as head and d as tail.
    list.Unlink(&b);
    list.Unlink(&c);
    EXPECT_EQ(list.head, &a);
    EXPECT_EQ(list.tail, &d);
    EXPECT_EQ(list.Count(), 2);
    list.Unlink(&a);
    list.Unlink(&d);
    EXPECT_TRUE(list.Empty());
}

TEST_F(ShaderFrameworkTest, ChildItemsQueueInParentAndReturnToTheirChild)
{
    ShaderItem* one = Queue(m_first);
    ShaderItem* two = Queue(m_second);
    ShaderItem* three = Queue(m_first);
    EXPECT_EQ(one->childIndex, 0);
    EXPECT_EQ(two->childIndex, 1);
    EXPECT_EQ(m_parent.queued.Count(), 3);
    EXPECT_TRUE(m_first.queued.Empty());

    m_parent.Draw();
    // A run begins whenever the child changes between neighbours in the queue. The order 82, 83,
    // 82 therefore gives three runs, as items aren't grouped by child.
    EXPECT_EQ(m_trace, "B82 I82 B83 I83 B82 I82 ");

    m_parent.Flush();
    EXPECT_TRUE(m_parent.queued.Empty());
    EXPECT_TRUE(m_parent.freeItems.Empty());
    EXPECT_EQ(m_first.freeItems.Count(), 2);
    EXPECT_EQ(m_second.freeItems.Count(), 1);
    EXPECT_GE(static_cast<TestItem*>(three)->resets, 1);
    // The next frame takes the pooled items again: nothing new is made.
    ShaderItem* again = m_first.TakeItem();
    EXPECT_TRUE(again == one || again == three);
    EXPECT_EQ(m_first.freeItems.Count(), 1);
    m_first.QueueItem(again);
}

TEST_F(ShaderFrameworkTest, LoneShaderKeepsItsItemsAndMasksPasses)
{
    TestLone lone;
    Queue(lone);
    Queue(lone);
    lone.Flush();
    EXPECT_EQ(lone.freeItems.Count(), 2);
    EXPECT_TRUE(lone.queued.Empty());
    // The name is the source's file name without folder and extension.
    EXPECT_EQ(lone.GetName(), L"copy");

    EXPECT_TRUE(lone.IsInPass());
    lone.purposeMask = 0;
    EXPECT_FALSE(lone.IsInPass());
    lone.purposeMask = 0x20;
    m_view->purpose = 0x20 | 0x400;
    // One shared bit is enough: 0x420 & 0x20 is 0x20, and the extra 0x400 does no harm. With 0x400
    // alone the result is 0 and the shader sits out.
    EXPECT_TRUE(lone.IsInPass());
    m_view->purpose = 0x400;
    EXPECT_FALSE(lone.IsInPass());
}

TEST_F(ShaderFrameworkTest, BracketedSourceLoadsNothing)
{
    Device device; // never created: nothing may reach the GPU
    m_parent.Load();
    EXPECT_EQ(m_parent.vertexProgram, nullptr);
    EXPECT_EQ(m_parent.pixelProgram, nullptr);
    EXPECT_TRUE(m_parent.dependencies.empty());
    EXPECT_EQ(ReadLogText().find(L"Loading"), std::wstring::npos);
}
