/*
 * Renders whole frames and checks which shader slots are prepared, drawn and flushed, and in what
 * order. The fixture fills the slots with shaders that write a letter and their slot number into
 * one shared trace. Each call of Frame clears that trace, renders one small picture through a
 * context of its own and leaves the trace for the test to compare with the expected ranges. One
 * test also follows a queued item back to its shader's pool.
 */
#include "render/Camera.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/ShaderSlot.h"
#include "render/tests/ProgramFolderFixture.h"

#include <string>
#include <vector>

namespace {
class NoteItem final : public ShaderItem
{
public:
    void Reset() override {}
};

// Stands in a slot and writes what the frame asks of it into a shared trace.
class TraceShader final : public Shader
{
public:
    TraceShader(int slot, std::vector<std::string>& trace)
        : Shader(L"[Trace]"), m_slot(slot), m_trace(trace)
    {
    }
    void PrepareFrame() override { m_trace.push_back("P" + std::to_string(m_slot)); }
    void Draw() override { m_trace.push_back("D" + std::to_string(m_slot)); }
    // The base Flush must still run: it moves queued items back to the free list, which the pool
    // test counts.
    void Flush() override
    {
        m_trace.push_back("F" + std::to_string(m_slot));
        Shader::Flush();
    }
    int GetIndex() const override { return m_slot; }
    ShaderItem* CreateItem() override { return new NoteItem(); }

private:
    int m_slot;
    // A reference to the fixture's trace, which therefore has to outlive the shader.
    std::vector<std::string>& m_trace;
};

class QueueOne final : public RenderItems
{
public:
    explicit QueueOne(Shader* into) : m_into(into) {}
    // Takes the item from the same shader it queues it into, so a flush returns it to the pool it
    // came from.
    void Draw() override { m_into->QueueItem(m_into->TakeItem()); }
    void DrawShadow() override {}
    Box3 GetBounds() override { return {-1, -1, -1, 1, 1, 1}; }

private:
    Shader* m_into;
};

// Keeps the order of the trace, so comparing the result checks sequence as well as membership.
std::vector<std::string> Letters(const std::vector<std::string>& trace, char letter)
{
    std::vector<std::string> out;
    for (const std::string& s : trace)
        if (s[0] == letter)
            out.push_back(s);
    return out;
}

// Both ends count: 'D' with {1, 3} gives D1, D2, D3. Ranges are joined in the order given, so
// {126, 126} may stand before {56, 70}.
std::vector<std::string> Range(char letter, std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<std::string> out;
    for (const auto& [first, last] : ranges)
        for (int i = first; i <= last; ++i)
            out.push_back(letter + std::to_string(i));
    return out;
}

class FramePassTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The position in the list is the slot number, so the shaders must be added in ascending
        // order.
        for (int slot = 0; slot < kShaderSlotCount; ++slot)
            m_device->shaders.push_back(new TraceShader(slot, m_trace));
    }
    void TearDown() override
    {
        RenderContext::Activate(nullptr);
        DeviceFixture::TearDown();
    }
    void Frame(int viewKind, uint32_t purpose, RenderItems* items = nullptr)
    {
        m_trace.clear();
        const int32_t rect[4] = {0, 0, 32, 32};
        Camera camera;
        RenderContext context(viewKind, purpose, nullptr, rect, camera, kIdentityMatrix, 1, 1, 100,
                              0, nullptr, true);
        RenderContext::Activate(&context);
        m_device->RenderNormal(items, 0xFF000000u, nullptr, false);
        // The context is a local of this function and must not stay active after it returns.
        RenderContext::Activate(nullptr);
    }
    std::vector<std::string> m_trace;
};
} // namespace

TEST_F(FramePassTest, SlotBlocksInOrderForEachKindOfView)
{
    struct Case
    {
        int viewKind;
        uint32_t purpose;
        std::vector<std::string> draws;
    };
    // Kinds 1 and 2 draw slots 1 to 55, the plan kind 0 draws only 0 and 126, and the finishing
    // block 56 to 70 follows unless the purpose leaves it out, as 0x400 and 0x800 do here.
    const Case cases[] = {
        {2, 0x1, Range('D', {{1, 27}, {28, 41}, {42, 55}, {56, 70}})},
        {1, 0x2, Range('D', {{1, 55}, {56, 70}})},
        {2, 0x400, Range('D', {{1, 55}})}, // plan symbols skip the finishing block
        {0, 0x1, Range('D', {{0, 0}, {126, 126}, {56, 70}})},
        {0, 0x40, Range('D', {{0, 0}, {126, 126}, {56, 70}})},
        {0, 0x800, Range('D', {{0, 0}, {126, 126}})},
    };
    for (const Case& c : cases) {
        Frame(c.viewKind, c.purpose);
        // Slots the view does not draw, such as 71 to 125, are still prepared and flushed.
        EXPECT_EQ(Letters(m_trace, 'P'), Range('P', {{0, 165}})) << c.viewKind << " " << c.purpose;
        EXPECT_EQ(Letters(m_trace, 'D'), c.draws) << c.viewKind << " " << c.purpose;
        EXPECT_EQ(Letters(m_trace, 'F'), Range('F', {{0, 165}})) << c.viewKind << " " << c.purpose;
        // Prepare all, then draw, then flush all.
        EXPECT_EQ(m_trace.front(), "P0");
        EXPECT_EQ(m_trace.back(), "F165");
    }
    EXPECT_FALSE(m_device->inRenderNormal);
}

TEST_F(FramePassTest, QueuedItemsReturnToThePoolAndNestedRenderOnlyClears)
{
    // Slot 8 lies in the range 3D views draw and outside what a plan draws, which the second frame
    // needs.
    Shader* mesh = m_device->GetShader(8);
    QueueOne items(mesh);
    Frame(2, 1, &items);
    EXPECT_TRUE(mesh->queued.Empty());
    EXPECT_EQ(mesh->freeItems.Count(), 1);
    // A plan render queues into the 3D slots too; nothing draws them, Flush recycles them.
    Frame(0, 1, &items);
    // Still one: the second frame took the pooled item again instead of creating another.
    EXPECT_EQ(mesh->freeItems.Count(), 1);

    // Set by hand to imitate a render started inside another. The trace then stays empty: no slot
    // is prepared, drawn or flushed.
    m_device->inRenderNormal = true;
    Frame(2, 1, &items);
    EXPECT_TRUE(m_trace.empty());
    m_device->inRenderNormal = false;
}
