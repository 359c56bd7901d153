// The overlay panel as the user sees it: the resize toggle follows its tool, the drawing rows
// show only over drawings, and its Extract Shapes dialog shows whole.
#include "app/App.h"
#include "core/Measure.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "import/DwgShapeDlg.h"
#include "import/Overlay.h"
#include "import/OverlayPropDlg.h"
#include "objects/ClassIds.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowMessages.h"
#include "tools/ToolMgr.h"
#include "ui/ColorWindow.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class OverlayPanelLive : public UiTest
{
protected:
    // The scene is made the current one before it is reset, and the tool manager is made current
    // too, since the panel's toggle switches tools through it.
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
        ToolMgr::SetCurrent(tools);
    }
    void TearDown() override
    {
        // The panel goes first, because it was opened on the overlays destroyed next.
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        // Taken out as the current manager before it is destroyed, so no current pointer is left
        // to a dead object.
        ToolMgr::SetCurrent(nullptr);
        App::DestroyControl(tools);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // The overlay gets a fresh handle and is handed to the application. It is noted for TearDown
    // but not added to the scene, as the panel works from the selection it is given.
    Overlay* MakeOverlay()
    {
        auto* overlay = new Overlay(App::AllocHandle());
        App::AdoptControl(overlay);
        objects.push_back(overlay);
        return overlay;
    }
    // Opening again replaces the earlier panel. The refresh comes last, once the controls exist
    // and have their size, so that toggles and rows show the state of the selection.
    OverlayPropDlg* Open(const std::vector<Object*>& selection)
    {
        panel = std::make_unique<OverlayPropDlg>(selection);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 600});
        panel->ShowWindow(true);
        panel->Refresh();
        return panel.get();
    }
    // -2 is neither released (0) nor pressed (1), so a missing toggle fails either comparison.
    int ToggleState(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -2;
    }
    // A row the panel does not have counts as hidden.
    bool RowHidden(int id)
    {
        UIControl* row = panel->FindControl(id);
        return !row || row->hidden;
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    ToolMgr* tools = nullptr;
    std::unique_ptr<OverlayPropDlg> panel;
};

} // namespace

TEST_F(OverlayPanelLive, ResizeTogglePressedWhileItsToolIsCurrent)
{
    Overlay& a = *MakeOverlay();
    Overlay& b = *MakeOverlay();
    // Two overlays are selected, so the toggle must also work for a multiple selection.
    OverlayPropDlg* dlg = Open({&a, &b});
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 0);
    // Pictures, not drawings: no drawing rows.
    for (const int id : {87, 88, 89})
        EXPECT_TRUE(RowHidden(id)) << id;

    // Calls the handler directly, as a click on the toggle would. The first call takes up the
    // resize tool, and the same call again goes back to the select tool.
    dlg->OnControlChanged(OverlayPropDlg::kResizeToggle);
    EXPECT_EQ(tools->GetCurrentTool(), OverlayPropDlg::kResizeTool);
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 1);
    dlg->OnControlChanged(OverlayPropDlg::kResizeToggle);
    EXPECT_EQ(tools->GetCurrentTool(), OverlayPropDlg::kSelectTool);
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 0);
    // Another way into the tool: the next refresh shows the toggle pressed.
    tools->SetTool(OverlayPropDlg::kResizeTool, 0);
    dlg->Refresh();
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 1);
    // The same from the other side: leaving the tool elsewhere releases the toggle at the next
    // refresh.
    tools->SetTool(OverlayPropDlg::kSelectTool, 0);
    dlg->Refresh();
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 0);
}

// The Extract Shapes dialog the panel's button opens: every control inside the dialog, the list of
// the design's layers beside "Existing layer:", and the fields tidied when they are left.
TEST_F(OverlayPanelLive, ExtractShapesDialogShowsWholeWithTheDesignsLayersInNaturalOrder)
{
    // Layers in the table's order; "Layer 2" is current.
    scene->layers.layers.clear();
    for (const wchar_t* name : {L"Layer 10", L"Layer 2", L"beds", L"Layer 1"})
        scene->layers.AddLayer(name);
    // Index 1 in the table's order is "Layer 2". The sorted list shows it third, so the dialog
    // must choose by layer and not by position.
    scene->layers.current = 1;
    DwgShapeDlgOptions options;
    options.DestExisting = true;
    options.UseDrawingColor = false;
    options.JoinLines = true;
    options.JoinTol = 0.05f;
    options.Color = 0xFFFF8040u;
    std::vector<std::wstring> listed;
    std::wstring chosen, tolerance, name;
    // Each flag starts opposite to what is expected below, so the test fails if the hook never
    // runs.
    bool swatchShown = false, toleranceEnabled = false, nameEnabled = true;
    uint32_t swatchColour = 0;
    std::vector<std::pair<int, Rect>> outside;
    // Runs while DoModal has the dialog open. It only gathers what it sees into the locals; the
    // checks follow once the dialog has closed.
    SetModalHook([&](Dialog& d) {
        // Shown first, because the loop skips children that are not visible.
        d.ShowWindow(true);
        const Rect client = d.GetClientRect();
        for (Wnd* child : d.Children()) {
            if (!child->IsWindowVisible())
                continue;
            const Rect r = child->GetClientRect();
            const Point at = child->ClientToScreen({0, 0}), origin = d.ClientToScreen({0, 0});
            // Child and dialog are both taken to screen coordinates and subtracted, which places
            // the child within the dialog's client area. A child at screen x 130 in a dialog at
            // 100 starts at 30.
            const Rect in{at.x - origin.x, at.y - origin.y, at.x - origin.x + r.Width(), at.y - origin.y + r.Height()};
            // An edge exactly on the dialog's border still counts as inside.
            if (in.left < 0 || in.top < 0 || in.right > client.right || in.bottom > client.bottom)
                outside.emplace_back(child->GetDlgCtrlID(), in);
        }
        auto* layers = static_cast<ComboBox*>(d.GetDlgItem(DwgShapeDlg::kLayerCombo));
        if (layers && layers->IsWindowVisible()) {
            for (int i = 0; i < layers->GetCount(); ++i)
                listed.push_back(layers->GetLBText(i));
            // Without a selection the index is negative and the text stays empty, which the check
            // below then reports.
            chosen = layers->GetCurSel() >= 0 ? layers->GetLBText(layers->GetCurSel()) : L"";
        }
        auto* swatch = static_cast<ColorWindow*>(d.GetDlgItem(DwgShapeDlg::kColorSwatch));
        swatchShown = swatch && swatch->IsWindowVisible() && swatch->IsWindowEnabled();
        swatchColour = swatch ? swatch->GetColor() : 0;
        toleranceEnabled = d.GetDlgItem(DwgShapeDlg::kToleranceLabel) &&
                           d.GetDlgItem(DwgShapeDlg::kToleranceLabel)->IsWindowEnabled() &&
                           d.GetDlgItem(DwgShapeDlg::kToleranceEdit)->IsWindowEnabled();
        nameEnabled = d.GetDlgItem(DwgShapeDlg::kNameEdit)->IsWindowEnabled();
        // Fields left: a tolerance past its range and a name with characters no layer name holds.
        Wnd* toleranceEdit = d.GetDlgItem(DwgShapeDlg::kToleranceEdit);
        toleranceEdit->SetWindowText(L"20\"");
        // Setting the text does not move the focus, so the notice of leaving the field is sent by
        // hand. SendMessage returns only after it is handled, so the tidied text can be read
        // straight away.
        d.SendMessage(WM_COMMAND, MakeWParam(DwgShapeDlg::kToleranceEdit, EN_KILLFOCUS), 0);
        tolerance = toleranceEdit->GetWindowText();
        Wnd* nameEdit = d.GetDlgItem(DwgShapeDlg::kNameEdit);
        // The slash, colon and asterisk are dropped and the outer spaces trimmed, leaving "beds".
        nameEdit->SetWindowText(L"  b/e:d*s  ");
        d.SendMessage(WM_COMMAND, MakeWParam(DwgShapeDlg::kNameEdit, EN_KILLFOCUS), 0);
        name = nameEdit->GetWindowText();
        // Must come last: it ends the modal loop, and DoModal returns IDCANCEL.
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    DwgShapeDlg dialog(options, host.get());
    EXPECT_EQ(dialog.DoModal(host.get()), IDCANCEL);
    for (const auto& [id, r] : outside)
        ADD_FAILURE() << "control " << id << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                      << " is cut off";
    // Case is ignored and numbers compare by value: plain character order would put "beds" last
    // and "Layer 10" before "Layer 2".
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"beds", L"Layer 1", L"Layer 2", L"Layer 10"}));
    EXPECT_EQ(chosen, L"Layer 2") << "the current layer chosen";
    EXPECT_TRUE(swatchShown) << "the swatch of a specific colour";
    // Only red, green and blue are compared; the alpha byte is masked off.
    EXPECT_EQ(swatchColour & 0xFFFFFFu, 0xFF8040u);
    EXPECT_TRUE(toleranceEnabled) << "joining lines: the tolerance and its label";
    EXPECT_FALSE(nameEnabled) << "an existing layer: no new name";
    EXPECT_FLOAT_EQ(ParseLength(tolerance), 12.0f) << "a tolerance of 20 inches is shown as 12";
    EXPECT_EQ(name, L"beds");
    // The hook holds references to this test's locals, so it is removed before they go and a later
    // dialog cannot call it.
    SetModalHook({});
}
