// The height painting tool in a design: starting it, a click's one "Paint" step and its undo,
// "Erase all" and its undo.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "terrain/HeightPainter.h"
#include "terrain/HeightPainterPropDlg.h"
#include "terrain/HeightPainterRegion.h"
#include "tools/HeightPainterTool.h"
#include "tools/tests/DesignToolFixture.h"
#include "ui/tests/FakeUiHost.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The painter made in SetUp is shared by the tests below, and each test picks its own selection
// with Select before it starts the tool or opens the panel.
class HeightPainting : public DesignToolFixture
{
protected:
    // Objects made and dropped through the program's object table.
    struct Table : HeldKeys
    {
        // The dynamic_cast yields null both when nothing was made and when the control made is not
        // an Object.
        Object* CreateObject(int classId) override { return dynamic_cast<Object*>(App::CreateControl(classId)); }
        void DeleteObject(Object* object) override { App::QueueControlDeletion(object); }
    };
    Table m_table;

    void SetUp() override
    {
        SetUpDesign(1000);
        UseHost(m_table);
        painter = static_cast<HeightPainter*>(App::CreateControl(ClassIds::HeightPainter));
        ASSERT_NE(painter, nullptr);
        // The painter spans the ground under screen x 100 to 500 and y 100 to 400, so the click at
        // (300, 250) in the paint test lands at its middle, well away from the edges.
        painter->InitFromCorners(GroundUnder(100, 100), GroundUnder(500, 400));
        // Without the variable the brush path is relative to the working directory, which then has
        // to be the source folder.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        painter->BrushShape = (std::filesystem::path(source ? source : ".") / "data" / "shape" / "Circle.shp").wstring();
        m_scene->AddObject(painter);
        m_scene->RebuildChanged();
    }
    void Select(std::initializer_list<Object*> objects)
    {
        // The old selection is cleared first, so the listed objects are the whole selection
        // afterwards and not an addition to it.
        m_scene->SelectAll(false);
        for (Object* o : objects)
            o->Select(true);
    }
    void Click(int x, int y)
    {
        // Press and release share one point, so the tool sees a click and not a drag.
        m_tools->OnMouseMove(x, y);
        m_tools->OnLButtonDown(x, y);
        m_tools->OnLButtonUp(x, y);
    }

    HeightPainter* painter = nullptr;
};

TEST_F(HeightPainting, StartsOnlyOnOneSelectedPainterWithAMode)
{
    Select({painter});
    // The selection is already right here, so the mode of 0 is the one thing that can keep the
    // tool from starting.
    painter->paintMode = 0;
    m_tools->SetTool(76, 0);
    EXPECT_NE(m_tools->GetCurrentTool(), 76);

    // From here the mode is valid, which leaves the second selected painter as the reason for the
    // next refusal.
    painter->paintMode = 1;
    auto* other = static_cast<HeightPainter*>(App::CreateControl(ClassIds::HeightPainter));
    other->InitFromCorners(GroundUnder(600, 100), GroundUnder(700, 200));
    m_scene->AddObject(other);
    Select({painter, other});
    m_tools->SetTool(76, 0);
    EXPECT_NE(m_tools->GetCurrentTool(), 76);

    Select({painter});
    m_tools->SetTool(76, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), 76);
    EXPECT_EQ(Current().GetPromptId(), 10046);
    auto& tool = static_cast<HeightPainterTool&>(Current());
    ASSERT_NE(tool.overlay, nullptr);
    EXPECT_TRUE(tool.overlay->HasState(HeightPainterRegion::kState));

    // Selecting something else ends the tool.
    Select({other});
    // The result is read only after a frame has run, so the test does not depend on the tool
    // ending inside Select.
    FrameAt(1);
    EXPECT_NE(m_tools->GetCurrentTool(), 76);
}

TEST_F(HeightPainting, AClickRecordsOnePaintStepThatUndoRestores)
{
    Select({painter});
    painter->paintMode = 1;
    painter->BrushHeight = 12;
    m_tools->SetTool(76, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), 76);
    // These are copies, because painting changes the painter's own vectors and a reference would
    // follow the change.
    const std::vector<float> heights = painter->heights;
    const std::vector<uint8_t> mask = painter->mask;
    const int before = App::CommandCount();
    Click(300, 250);
    ASSERT_EQ(App::CommandCount(), before + 1);
    EXPECT_EQ(App::GetCommand(App::CommandIndex())->Name(), L"Paint");
    EXPECT_NE(painter->mask, mask);
    // With a brush height of 12, a peak above 11 shows that the stroke nearly reached full height
    // without tying the test to an exact value.
    EXPECT_GT(*std::max_element(painter->heights.begin(), painter->heights.end()), 11.0f);
    App::UndoCommand();
    EXPECT_EQ(painter->mask, mask);
    // Bytes are compared, 4 for each float, so undo has to bring back the same bits: 0.0 and -0.0
    // would count as different here.
    EXPECT_EQ(std::memcmp(painter->heights.data(), heights.data(), heights.size() * 4), 0);
    App::RedoCommand();
    EXPECT_NE(painter->mask, mask);
}

TEST_F(HeightPainting, EraseAllRecordsEraseAndUndoRestoresEverySample)
{
    Select({painter});
    // Every sample gets a value other than zero, so one that the erase or the undo misses shows up
    // in the counts below.
    std::fill(painter->mask.begin(), painter->mask.end(), uint8_t(90));
    std::fill(painter->heights.begin(), painter->heights.end(), 7.5f);
    HeightPainterPropDlg panel;
    panel.InitForSelection({painter});
    const int before = App::CommandCount();
    panel.EraseAll();
    ASSERT_EQ(App::CommandCount(), before + 1);
    EXPECT_EQ(App::GetCommand(App::CommandIndex())->Name(), L"Erase");
    // The count is signed and the size unsigned, hence the cast; equality means that no sample
    // kept its 90.
    EXPECT_EQ(std::count(painter->mask.begin(), painter->mask.end(), uint8_t(0)), std::ptrdiff_t(painter->mask.size()));
    App::UndoCommand();
    EXPECT_EQ(std::count(painter->mask.begin(), painter->mask.end(), uint8_t(90)),
              std::ptrdiff_t(painter->mask.size()));
    EXPECT_EQ(std::count(painter->heights.begin(), painter->heights.end(), 7.5f),
              std::ptrdiff_t(painter->heights.size()));
}

namespace {
// The shape library as the user answers it: the chosen file, or a cancel.
struct ShapeLibrary : FakeUiHost
{
    bool BrowseLibrary(Wnd*, const std::vector<int>& categories, const std::wstring&,
                       const std::vector<std::wstring>& folders, const std::wstring& text, int,
                       std::wstring& chosen) override
    {
        ++asked;
        askedKinds = categories;
        askedFolders = folders;
        askedTitle = text;
        // The answer is written even on a cancel, when it is empty, so the caller has to go by the
        // return value and not by this string.
        chosen = answer;
        return !answer.empty();
    }
    std::wstring answer;
    int asked = 0;
    std::vector<int> askedKinds;
    std::vector<std::wstring> askedFolders;
    std::wstring askedTitle;
};
} // namespace

// "Custom Shape..." opens the shapes of the data folder; a chosen shape becomes the brush in one
// undoable step, a cancel changes nothing.
TEST_F(HeightPainting, CustomShapeOpensTheShapeLibrary)
{
    ShapeLibrary library;
    // Declared after the library, so the guard is destroyed before the object it refers to.
    ScopedHost<UiHost> guard{library};
    Select({painter});
    const std::wstring before = painter->BrushShape;
    Wnd frame;
    ASSERT_TRUE(frame.CreatePopup(nullptr, {0, 0, 300, 700}, kWndVisible));
    HeightPainterPropDlg panel;
    panel.InitForSelection({painter});
    panel.Create(&frame);
    const int commands = App::CommandCount();
    // The answer is still empty, so this first round is the cancel.
    panel.OnControl(HeightPainterPropDlg::kBrushShapeRow, L"Custom Shape...", true);
    EXPECT_EQ(library.asked, 1);
    EXPECT_EQ(library.askedKinds, std::vector<int>{11});
    EXPECT_EQ(library.askedFolders, std::vector<std::wstring>{L"data\\shape\\"});
    EXPECT_EQ(library.askedTitle, L"Shapes");
    EXPECT_EQ(painter->BrushShape, before);
    EXPECT_EQ(App::CommandCount(), commands);

    library.answer = L"data\\shape\\Square.shp";
    panel.OnControl(HeightPainterPropDlg::kBrushShapeRow, L"Custom Shape...", true);
    EXPECT_EQ(library.asked, 2);
    EXPECT_EQ(painter->BrushShape, L"data\\shape\\Square.shp");
    // Counted from before both rounds, so a step left by the cancel would make this two.
    EXPECT_EQ(App::CommandCount(), commands + 1);
    App::UndoCommand();
    EXPECT_EQ(painter->BrushShape, before);
    // The panel was created inside the frame, so it is destroyed first.
    panel.DestroyWindow();
    frame.DestroyWindow();
}
