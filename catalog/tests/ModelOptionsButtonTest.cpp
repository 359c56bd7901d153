// The model row's options button: its menu with and without "Edit Materials...", "Change..."
// choosing another model in the library browser, "Edit Materials..." telling the panel, and
// the toggle's menu dropped from the button's corner.
#include "catalog/ModelOptionsButton.h"

#include "core/StringTable.h"
#include "ui/OptionsMenu.h"
#include "ui/UIModel.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Menus answer the case's choice and keep their items; the library browser answers a model.
struct ModelProgram : FakeUiHost
{
    uint32_t TrackOptionsMenu(const OptionsMenu& menu, Point at, bool rightAligned) override
    {
        items.clear();
        texts.clear();
        for (const OptionsMenuItem& item : menu.items) {
            items.push_back(item.command);
            texts.push_back(item.text);
        }
        where = at;
        tracked = rightAligned ? 1 : 0;
        return choice;
    }
    bool BrowseLibrary(Wnd*, const std::vector<int>& categories, const std::wstring&,
                       const std::vector<std::wstring>& folders, const std::wstring&, int, std::wstring& chosen) override
    {
        browsedCategories = categories;
        browsedFolders = folders;
        chosen = L"data\\model\\oak.bfm";
        return true;
    }
    uint32_t choice = 0;
    int tracked = -1;
    std::vector<uint32_t> items;
    std::vector<std::wstring> texts;
    Point where{-1, -1};
    std::vector<int> browsedCategories;
    std::vector<std::wstring> browsedFolders;
};

// A panel that keeps what its rows report and which of their controls changed.
class ModelPanel : public HostWnd
{
public:
    std::vector<int> changed;
    void OnControlChanged(int childId) override { changed.push_back(childId); }
};

class ModelOptionsButtonTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StringTable::LoadProgram("designer");
        panel = std::make_unique<ModelPanel>();
        ASSERT_TRUE(panel->CreatePopup(nullptr, {100, 100, 500, 400}, kWndVisible));
    }
    void TearDown() override
    {
        panel.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<UIModel> Make(int materialsId)
    {
        auto row = std::make_unique<UIModel>(panel.get(), 40, L"data\\model\\elm.bfm", L"Model", L"data\\model\\", L"",
                                             0, materialsId);
        row->MoveWindow({0, 0, 300, 60});
        return row;
    }
    ModelProgram program;
    ScopedHost<UiHost> guard{program};
    std::unique_ptr<ModelPanel> panel;
};

} // namespace

TEST_F(ModelOptionsButtonTest, TheMenuOffersEditMaterialsOnlyWithAMaterialControl)
{
    struct Case
    {
        int materialsId;
        std::vector<uint32_t> items;
    } cases[] = {{0, {ModelOptionsButton::kChange}},
                 {77, {ModelOptionsButton::kChange, 0, ModelOptionsButton::kEditMaterials}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.materialsId);
        auto row = Make(c.materialsId);
        ASSERT_NE(row->options, nullptr);
        program.tracked = -1;
        row->options->ShowMenu(ModelOptionsButton::kBelowButton);
        EXPECT_EQ(program.items, c.items);
        EXPECT_EQ(program.tracked, 1) << "right-aligned";
    }
}

TEST_F(ModelOptionsButtonTest, ChangeBrowsesForAModelAndEditMaterialsTellsThePanel)
{
    auto row = Make(77);
    panel->reports.clear();
    program.choice = ModelOptionsButton::kChange;
    row->options->ShowMenu({10, 10});
    EXPECT_EQ(program.browsedCategories, std::vector<int>{2});
    EXPECT_EQ(program.browsedFolders, std::vector<std::wstring>{L"data\\model\\"});
    ASSERT_FALSE(panel->reports.empty());
    EXPECT_TRUE(panel->reports.back().isFinal);
    EXPECT_EQ(row->Path(), panel->reports.back().text);

    program.choice = ModelOptionsButton::kEditMaterials;
    row->options->ShowMenu({10, 10});
    EXPECT_EQ(panel->changed, std::vector<int>{77});

    // A disabled row opens no menu from a right click.
    program.items.clear();
    row->Enable(false);
    EXPECT_FALSE(row->options->IsEnabled());
}

// The toggle (102) drops the menu right-aligned from the button's bottom-right corner: "Change..."
// (101), a separator and "Edit Materials..." (100). A right click on the row opens the same menu,
// unless the row is disabled.
TEST_F(ModelOptionsButtonTest, TheToggleDropsTheMenuFromTheButtonsCorner)
{
    auto row = Make(77);
    ASSERT_NE(row->options, nullptr);
    program.tracked = -1;
    row->options->SendMessage(WM_COMMAND, MakeWParam(102, 0), 0);
    EXPECT_EQ(program.items, (std::vector<uint32_t>{101, 0, 100}));
    ASSERT_EQ(program.texts.size(), 3u);
    EXPECT_EQ(program.texts[0], L"Change...");
    EXPECT_EQ(program.texts[2], L"Edit Materials...");
    EXPECT_EQ(program.tracked, 1) << "right-aligned";
    const Rect r = row->options->GetClientRect();
    const Point corner = row->options->ClientToScreen({r.right, r.bottom});
    EXPECT_EQ(program.where.x, corner.x);
    EXPECT_EQ(program.where.y, corner.y);

    program.items.clear();
    row->SendMessage(WM_RBUTTONDOWN, 0, MakeLParam(5, 5));
    EXPECT_EQ(program.items, (std::vector<uint32_t>{101, 0, 100}));
    program.items.clear();
    program.tracked = -1;
    row->Enable(false);
    row->SendMessage(WM_RBUTTONDOWN, 0, MakeLParam(5, 5));
    EXPECT_TRUE(program.items.empty()) << "a disabled row opens nothing";
    EXPECT_EQ(program.tracked, -1);
}
