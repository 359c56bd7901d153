// The placed models' panel over real rows and controls: the terrain decides two angles while
// "Align to terrain" is checked or mixed, and the materials are offered only for one model file.
#include "app/App.h"
#include "catalog/Accessory.h"
#include "catalog/AccessoryPropDlg.h"
#include "catalog/ModelOptionsButton.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/tests/TempFolder.h"
#include "ui/UIModel.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A placed model the panel finds again by its handle.
struct HeldAccessory : Accessory
{
    HeldAccessory() : Accessory(App::AllocHandle()) { App::AdoptControl(this); }
};

std::wstring WriteBox(const TempFolder& folder, const std::string& name)
{
    const std::wstring path = (folder / name).wstring();
    EXPECT_TRUE(WriteBoxModelFile(path, {-5, 0, -5, 5, 10, 5}));
    return path;
}

class AccessoryPanel : public UiTest
{
protected:
    void TearDown() override
    {
        panel.reset();
        UiTest::TearDown();
    }
    AccessoryPropDlg* Open(const std::vector<Object*>& selection)
    {
        panel.reset(static_cast<AccessoryPropDlg*>(selection.front()->NewPropDlg(selection).release()));
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 700});
        panel->ShowWindow(true);
        return panel.get();
    }
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }
    TempFolder folder;
    std::unique_ptr<AccessoryPropDlg> panel;
};

} // namespace

TEST_F(AccessoryPanel, AlignToTerrainTakesTheTwoAnglesAndOneModelOffersItsMaterials)
{
    const std::wstring box = WriteBox(folder, "Box.bfm");
    std::wstring other = box;
    other.replace(other.rfind(L"Box.bfm"), 7, L"box.BFM");
    const std::wstring second = WriteBox(folder, "second.bfm");
    struct Case
    {
        bool alignA, alignB;
        const std::wstring* pathB;
        bool anglesEnabled, materials;
    };
    const Case cases[] = {
        {false, false, &box, true, true},
        {true, true, &box, false, true},
        // Mixed: only one of them aligns.
        {true, false, &box, false, true},
        {false, false, &second, true, false},
    };
    for (const Case& c : cases) {
        auto* a = new HeldAccessory();
        auto* b = new HeldAccessory();
        a->Setup(box, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, c.alignA, false, true);
        b->Setup(c.pathB == &box ? other : *c.pathB, {50, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, c.alignB, false, true);
        // Two objects of one model file in another letter case share it.
        if (c.pathB == &box)
            b->PlaceModel(other);
        AccessoryPropDlg* p = Open({a, b});
        EXPECT_EQ(p->HelpTopic(), 680);
        EXPECT_EQ(Enabled(21), c.anglesEnabled);
        EXPECT_EQ(Enabled(23), c.anglesEnabled);
        EXPECT_TRUE(Enabled(22));
        EXPECT_EQ(p->MaterialsOffered(), c.materials);
        if (auto* row = dynamic_cast<UIModel*>(p->FindControl(13)); row && row->options) {
            EXPECT_EQ(row->options->materialsOffered, c.materials);
        }
        panel.reset();
        App::DestroyControl(a);
        App::DestroyControl(b);
    }
}
