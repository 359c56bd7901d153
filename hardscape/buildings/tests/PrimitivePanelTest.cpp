// The primitives' panels: the cylinder tool's two creation modes exclude each other, and an
// object's panel shows its measures from the start.
#include "app/App.h"
#include "core/Measure.h"
#include "document/Scene.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/BoxPropDlg.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/CylinderPropDlg.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "ui/UIControl.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PrimitivePanels : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
    }
    void TearDown() override
    {
        panel.reset();
        if (box && Object::FromHandle(box->Handle()) == box)
            App::DestroyControl(box);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    template <class Panel>
    Panel* Open(std::unique_ptr<Panel> made)
    {
        Panel* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        panel = std::move(made);
        return shown;
    }
    std::unique_ptr<PropDlg> panel;
    Scene* scene = nullptr;
    BoxObj* box = nullptr;
};

} // namespace

TEST_F(PrimitivePanels, CylinderCreationModesExcludeEachOther)
{
    Cylinder::InitDefaultProps();
    PropList& table = Cylinder::DefaultProps();
    table.Find(Cylinder::kCenterModeRow)->value = L"1";
    table.Find(Cylinder::kTwoCornerRow)->value = L"0";
    CylinderPropDlg* dlg = Open(std::make_unique<CylinderPropDlg>(&table));
    EXPECT_EQ(dlg->HelpTopic(), 703);
    dlg->OnControl(Cylinder::kTwoCornerRow, L"1", true);
    EXPECT_EQ(table.ValueOf(Cylinder::kCenterModeRow), L"0");
    EXPECT_EQ(table.ValueOf(Cylinder::kTwoCornerRow), L"1");
    dlg->OnControl(Cylinder::kCenterModeRow, L"1", true);
    EXPECT_EQ(table.ValueOf(Cylinder::kCenterModeRow), L"1");
    EXPECT_EQ(table.ValueOf(Cylinder::kTwoCornerRow), L"0");
}

TEST_F(PrimitivePanels, BoxPanelShowsItsMeasures)
{
    box = new BoxObj(App::AllocHandle());
    App::AdoptControl(box);
    box->Size = {48, 24, 36};
    BoxPropDlg* dlg = Open(std::make_unique<BoxPropDlg>(std::vector<Object*>{box}));
    EXPECT_EQ(dlg->HelpTopic(), 700);
    UIControl* area = dlg->FindControl(BoxObj::kAreaRow);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(dlg->Rows(), nullptr);
    ASSERT_NE(dlg->Rows()->Find(BoxObj::kVolumeRow), nullptr);
    EXPECT_EQ(dlg->Rows()->Find(BoxObj::kVolumeRow)->value, FormatValue(10, 41472.0f, 1));
    EXPECT_EQ(dlg->Rows()->Find(BoxObj::kAreaRow)->value, FormatValue(9, 7488.0f, 1));
}
