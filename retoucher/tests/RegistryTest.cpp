/*
 * Checks how control classes are numbered and created, how input and queued messages reach
 * controls, and which buttons the main palette offers. Listeners are asked in list order until one
 * consumes the event, while messages are matched to their controls by handle at delivery. The
 * registry and the string table are shared by the whole process, so a test that loads other texts
 * loads the designer's again at its end.
 */
#include "retoucher/CreatorRegistry.h"
#include "retoucher/MainTools.h"

#include "core/StringTable.h"

#include <gtest/gtest.h>

namespace retoucher {
namespace {

TEST(CreatorRegistry, RegistersTheClassesInTableOrder)
{
    CreatorRegistry& registry = CreatorRegistry::Get();
    // Count is one more than the highest id: classes take 1 to 18, and 0 is no class.
    ASSERT_EQ(registry.Count(), 19);
    const wchar_t* names[] = {L"Control",       L"Scene",        L"SelectSimilarTool",  L"View",
                              L"CloneTool",     L"DrawTool",     L"EraseTool",          L"FillTool",
                              L"PanTool",       L"PasteTool",    L"SelectEllipseTool",  L"SelectFreehandTool",
                              L"SelectPolyTool", L"SelectRectTool", L"SelectTool",      L"Tool",
                              L"ZoomRectTool",  L"ZoomTool"};
    for (int id = 1; id <= 18; ++id) {
        const ControlCreator* creator = registry.Find(id);
        ASSERT_NE(creator, nullptr);
        EXPECT_EQ(creator->GetClassName(), names[id - 1]);
    }
    EXPECT_EQ(Control::ClassId, 1);
    EXPECT_EQ(registry.CreateControl(1, {}), nullptr); // Control's creator makes nothing
    registry.InitClasses();
}

TEST(CreatorRegistryDeathTest, UnknownClassEndsTheProgram)
{
    // These ids lie just outside 1 to 18. EXPECT_EXIT runs the call in a child process, so the
    // exit does not end the test run.
    for (int id : {0, 19})
        EXPECT_EXIT(CreatorRegistry::Get().CreateControl(id, {}), ::testing::ExitedWithCode(1),
                    "Control class " + std::to_string(id) + " not found");
}

// Counts key presses in a counter owned by the test and keeps the values of the messages it
// receives. The counter must outlive the recorder, which holds only a reference.
struct Recorder : Control
{
    Recorder(bool consume, int& calls) : Control({}), consume(consume), calls(calls) {}
    bool OnKeyDown(int) override { return ++calls, consume; }
    void OnMessage(const ControlMessage& message) override { values.push_back(message.value); }
    bool consume;
    int& calls;
    std::vector<int> values;
};

TEST(ListenerList, FirstConsumerEndsTheDispatch)
{
    int first = 0, second = 0;
    Recorder a(true, first), b(true, second);
    ListenerList list;
    // A null entry is skipped and does not end the dispatch.
    list.Listeners() = {nullptr, &a, &b};
    EXPECT_TRUE(list.OnKeyDown(65));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    a.consume = false;
    b.consume = false;
    EXPECT_FALSE(list.OnKeyDown(65));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(list.OnLButtonDown({1, 2}));
}

TEST(DeliverMessages, HandsOnlyTheMessagesQueuedAtTheStart)
{
    int calls = 0;
    Recorder target(false, calls);
    std::deque<ControlMessage> queue = {{{1, 1}, 0, 10}, {{2, 7}, 0, 20}, {{1, 1}, 0, 30}};
    // The lookup queues a new message each time it finds the target, so draining until empty would
    // never end. Of the three messages at the start, 20 is dropped for its null control; 10 and 30
    // arrive, and the two new ones wait.
    DeliverMessages(queue, [&](ObjectHandle h) -> Control* {
        if (h.index != 1)
            return nullptr; // destroyed meanwhile
        queue.push_back({{1, 1}, 0, 99});
        return &target;
    });
    EXPECT_EQ(target.values, (std::vector<int>{10, 30}));
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front().value, 99);
}

TEST(MainTools, ButtonsInPaletteOrder)
{
    ASSERT_TRUE(StringTable::LoadProgram("retoucher"));
    const auto buttons = MainTools::Buttons();
    ASSERT_EQ(buttons.size(), 25u);
    EXPECT_EQ(MainTools::ButtonText(buttons[0]), L"Open");
    EXPECT_EQ(buttons[7].command, 0u);
    EXPECT_EQ(MainTools::ButtonText(buttons[15]), L"Rotate +90°");
    EXPECT_EQ(buttons[24].image, 34);
    EXPECT_EQ(MainTools::ButtonText(buttons[24]), L"Show Options");
    StringTable::LoadProgram("designer");
}

} // namespace
} // namespace retoucher
