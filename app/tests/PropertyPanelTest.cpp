// The property panel in the main frame, end to end on the offscreen platform: the design's
// selection shows its merged rows, a slider dragged with the mouse changes every selected object
// live and is one undo step, several classes show their title alone, an object deleted during a
// drag drops out, and the rows reach the screen.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/ProgramHost.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowHandle.h"
#include "settings/Settings.h"
#include "ui/PropDlg.h"
#include "ui/UICheckbox.h"
#include "ui/UIFloat.h"
#include "ui/UISlider.h"
#include "ui/UITitle.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"
#include "ui/tests/PanelDesignHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A design object with a number, a check box and a plan-view material row.
class PanelObject : public Object
{
public:
    PanelObject() : Object(App::AllocHandle()) { App::AdoptControl(this); }
    void GetProps(PropList& props) const override
    {
        props.Set(Prop(1, 0, L"Test Object"));
        props.Set(Prop(2, L"General", 1, L"", L"", L"", 0, 0));
        props.Set(Prop::MakeFloat(3, 0, width, 1, 0, 100, L"Width"));
        props.Set(Prop::MakeChoice(4, visible, L"Visible"));
        props.Set(Prop(5, material, 5, L"Plan Material", L"#material,", L"", 3, 3));
    }
    void SetProperty(int id, const std::wstring& value) override
    {
        if (id == 3)
            width = std::wcstof(value.c_str(), nullptr);
        else if (id == 4)
            visible = std::wcstol(value.c_str(), nullptr, 10);
        else if (id == 5)
            material = value;
    }
    void GetProperty(int id, std::wstring& value) const override
    {
        PropList rows;
        GetProps(rows);
        value = rows.ValueOf(id);
    }
    float width = 40;
    int visible = 1;
    std::wstring material = L"grass.jpg";
};

TEST(PropertyPanel, FollowsTheSelectionInTheMainFrame)
{
    // The design reaches the frame's panel as in the program: through the program's host.
    ProgramHost program;
    ScopedHost<DocumentHost> programDocument(program);
    ASSERT_TRUE(StartWindowSystem());
    {
        // The program's undo stack takes the panel's changes.
        PanelDesignHost design;
        ScopedHost<DesignHost> guard(design);
        UseManualClock(true);
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_TRUE(source && *source);
        SetProgramFolder(FromNativePath(source));
        InitUiMetrics(96);
        UiTheme theme;
        SetUiTheme(&theme);
        LoadUiTheme(0, false);
        Settings settings;
        App::ClearCommands();
        auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        AppWin frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, Rect{40, 30, 940, 730}, kWndVisible));
        frame.ShowPropertyPanel(std::make_unique<PropDlg>());
        frame.GetPropertyPanel()->MoveWindow({600, 0, 900, 700});

        auto* a = new PanelObject;
        auto* b = new PanelObject;
        b->width = 60;
        scene->AddObject(a);
        scene->AddObject(b);
        scene->SetSelection({a, b});
        scene->RefreshPropertyPanel();
        PropDlg* panel = frame.GetPropertyPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->HasSelection());
        EXPECT_EQ(panel->Selection().size(), 2u);
        EXPECT_EQ(panel->Rows()->ValueOf(3), L"");  // the widths differ
        EXPECT_EQ(panel->Rows()->ValueOf(4), L"1");
        EXPECT_EQ(panel->Rows()->ValueOf(5), L"grass.jpg");
        EXPECT_EQ(panel->GetWindowRect(), (Rect{600, 0, 900, 700}));  // the old panel's place

        // The rows are on the screen.
        panel->UpdateWindow();
        auto* width = dynamic_cast<UIFloat*>(panel->FindControl(3));
        ASSERT_NE(width, nullptr);
        ASSERT_TRUE(width->IsWindowVisible());
        const DrawBitmap picture = panel->Grab();
        int dark = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const uint8_t* p = picture.Row(y) + 4 * x;
                dark += (p[0] + p[1] + p[2]) < 200 ? 1 : 0;
            }
        EXPECT_GT(dark, 100);

        // A slider drag: both objects follow live, one undo step puts both back.
        ScriptedInput input;
        UISlider* slider = width->slider.get();
        ASSERT_NE(slider, nullptr);
        const int y = slider->GetClientRect().Height() / 2;
        const int x = slider->ThumbPosition() + Slider::ThumbWidth() / 2;
        input.MoveTo(slider, {x, y});
        input.Press(slider, {x, y});
        input.MoveTo(slider, {x + ScalePx(30), y});
        EXPECT_GT(a->width, 0.0f);
        EXPECT_FLOAT_EQ(a->width, b->width);
        EXPECT_EQ(App::CommandCount(), 0);
        input.MoveTo(slider, {x + ScalePx(60), y});
        input.Release(slider, {x + ScalePx(60), y});
        EXPECT_FLOAT_EQ(a->width, b->width);
        ASSERT_EQ(App::CommandCount(), 1);
        App::UndoCommand();
        EXPECT_FLOAT_EQ(a->width, 40.0f);
        EXPECT_FLOAT_EQ(b->width, 60.0f);

        // One object deleted during a drag drops out; the other keeps the change.
        scene->RefreshPropertyPanel();
        panel = frame.GetPropertyPanel();
        width = dynamic_cast<UIFloat*>(panel->FindControl(3));
        slider = width->slider.get();
        input.MoveTo(slider, {x, y});
        input.Press(slider, {x, y});
        input.MoveTo(slider, {x + ScalePx(20), y});
        scene->RemoveObject(a);
        App::DestroyControl(a);
        input.MoveTo(slider, {x + ScalePx(40), y});
        input.Release(slider, {x + ScalePx(40), y});
        EXPECT_NE(b->width, 60.0f);
        App::UndoCommand();
        EXPECT_FLOAT_EQ(b->width, 60.0f);

        // Another class beside it: the panel of several classes.
        Object* plant = static_cast<Object*>(App::CreateControl(ClassIds::Plant));
        scene->AddObject(plant);
        scene->SetSelection({b, plant});
        scene->RefreshPropertyPanel();
        panel = frame.GetPropertyPanel();
        EXPECT_TRUE(panel->IsMultiTypes());
        ASSERT_EQ(panel->children.size(), 1u);
        EXPECT_EQ(panel->children[0]->GetWnd()->GetWindowText(), L"Multiple Types Selected");

        scene->SetSelection({});
        scene->RefreshPropertyPanel();
        EXPECT_FALSE(frame.GetPropertyPanel()->IsMultiTypes());
        App::ClearCommands();
        App::SetScene(nullptr);
        SetUiTheme(nullptr);
        UseManualClock(false);
    }
    StopWindowSystem();
}

} // namespace
