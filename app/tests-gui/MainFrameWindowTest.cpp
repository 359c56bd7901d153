// The main frame on a real X server (xvfb-run): the menu bar, the tab strip and palette, the
// edit toolbar, the help bar and the interface state as a user meets them after start-up.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/MainTabs.h"
#include "app/MainTools.h"
#include "app/ProgramHost.h"
#include "core/Caption.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "platform/draw/DrawFont.h"
#include "platform/window/Menu.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "tools/ToolMgr.h"
#include "ui/Edit.h"
#include "ui/Helpbar.h"
#include "objects/properties/PropList.h"
#include "ui/LayerCtrl.h"
#include "ui/PerspToolbar.h"
#include "ui/PropDlg.h"
#include "ui/UIString.h"
#include "ui/UiMetrics.h"
#include "ui/UIStringEdit.h"
#include "ui/Toolbar.h"

#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/SkipGreetings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

const ToolbarButton* ButtonOf(const Toolbar& bar, int command)
{
    for (const auto& b : bar.Buttons())
        if (b->command == command)
            return b.get();
    return nullptr;
}

int DistinctColours(const QImage& picture)
{
    std::set<QRgb> seen;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            seen.insert(picture.pixel(x, y));
    return int(seen.size());
}

// The entries the program answers with a stub until their subsystem is built. This list only
// shrinks: an entry leaves it when the program answers it for real.
const std::set<std::string_view> kUnbuiltEntries = {};

template <class Interface> bool IsProgramHost()
{
    return HostSlot<Interface>::IsSet() && dynamic_cast<ProgramHost*>(&HostOf<Interface>()) != nullptr;
}

} // namespace

TEST(MainFrame, ShowsAndAnswersLikeADesignProgram)
{
    SkipGreetingWindows();
    // Nothing of this test's own sets a host: the program's start-up must.
    EXPECT_FALSE(HostSlot<DesignHost>::IsSet());
    ASSERT_TRUE(App::InitInstance({}));
    EXPECT_TRUE(IsProgramHost<CoreHost>());
    EXPECT_TRUE(IsProgramHost<DesignHost>());
    EXPECT_TRUE(IsProgramHost<DocumentHost>());
    EXPECT_TRUE(IsProgramHost<RenderHost>());
    EXPECT_TRUE(IsProgramHost<SettingsHost>());
    EXPECT_TRUE(IsProgramHost<ShapeHost>());
    EXPECT_TRUE(IsProgramHost<ToolHost>());
    EXPECT_TRUE(IsProgramHost<UiHost>());
    EXPECT_TRUE(IsProgramHost<PlantHost>());
    std::set<std::string_view> stubs;
    for (const UnbuiltHostEntry& stub : UnbuiltHostEntries()) {
        EXPECT_TRUE(kUnbuiltEntries.count(stub.entry)) << "a stub of a built subsystem: " << stub.entry;
        EXPECT_FALSE(stub.reason.empty()) << stub.entry;
        stubs.insert(stub.entry);
    }
    for (std::string_view entry : kUnbuiltEntries)
        EXPECT_TRUE(stubs.count(entry)) << "answered now, leave it out of the list: " << entry;
    RunFrames(500);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowText(), L"Sodwick Designer 2023 - Untitled");

    MenuHandle menu = frame->MainMenu();
    ASSERT_NE(menu, nullptr);
    std::wstring tops;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        tops += GetMenuItemTextAt(menu, i) + L" ";
    EXPECT_EQ(tops, L"&File &Edit &Add &Settings &View &Tools &Help ");
    // Nothing to undo: the item keeps its blank before the tab and is greyed, on every page.
    EXPECT_EQ(GetMenuItemText(menu, 57643), L"&Undo \tCtrl+Z");
    EXPECT_FALSE(IsMenuItemEnabled(menu, 57643));

    MainTabs* tabs = frame->GetMainTabs();
    MainTools* tools = frame->GetMainTools();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tools, nullptr);

    // What the screen shows: the tab strip and the help bar in the theme's colours beside what
    // they hold, and a rendered view; the picture is kept in the home.
    {
        RunFrames(1500);
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        shot.save(QString::fromStdString((PictureFolderInHome("frame") / "frame.png").string()));
        // The share of a window's pixels within two levels of the colour.
        auto share = [&](const Wnd& w, QColor want) {
            const Rect client = w.GetClientRect();
            const Point at = w.ClientToScreen({client.left, client.top});
            int near = 0, all = 0;
            for (int y = std::max(0, at.y); y < std::min(shot.height(), at.y + client.Height()); ++y)
                for (int x = std::max(0, at.x); x < std::min(shot.width(), at.x + client.Width()); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    ++all;
                    near += std::abs(c.red() - want.red()) <= 2 && std::abs(c.green() - want.green()) <= 2 &&
                                    std::abs(c.blue() - want.blue()) <= 2
                                ? 1
                                : 0;
                }
            return all ? double(near) / all : 0.0;
        };
        EXPECT_GT(share(*tabs, QColor(220, 220, 226)), 0.3) << "the tab strip's ground";
        EXPECT_LT(share(*tabs, QColor(220, 220, 226)), 0.98) << "tabs drawn on it";
        ASSERT_NE(frame->GetHelpbar(), nullptr);
        EXPECT_GT(share(*frame->GetHelpbar(), QColor(218, 218, 222)), 0.5) << "the help bar's ground";
        EXPECT_LT(share(*frame->GetHelpbar(), QColor(218, 218, 222)), 0.999) << "its prompt";
        const QImage view = GrabView(*View::Current());
        ASSERT_FALSE(view.isNull());
        EXPECT_GT(DistinctColours(view), 16) << "a rendered view";
    }
    EXPECT_EQ(tools->CurrentPage(), 0);
    for (int page = 0; page < 10; ++page) {
        ASSERT_NE(tools->Page(page), nullptr);
        EXPECT_EQ(ButtonOf(*tools->Page(page), 57643)->state, -1) << page;
    }

    ScriptedInput input;
    const Rect building = tabs->Tabs()[1].rect;
    input.Click(tabs, building.CenterPoint());
    RunFrames(200);
    EXPECT_EQ(tabs->Selected(), 1);
    EXPECT_EQ(tools->CurrentPage(), 1);
    ASSERT_TRUE(tools->Page(1)->IsWindowVisible());
    EXPECT_FALSE(tools->Page(0)->IsWindowVisible());

    // Zoom on the edit toolbar: the tool becomes current, its button pressed, its prompt shown.
    Toolbar* edit = frame->GetEditToolbar();
    ASSERT_NE(edit, nullptr);
    const ToolbarButton* zoom = ButtonOf(*edit, 1712);
    ASSERT_NE(zoom, nullptr);
    input.Click(edit, zoom->rect.CenterPoint());
    RunFrames(200);
    EXPECT_EQ(ToolMgr::Current()->GetCurrentTool(), 2);
    EXPECT_EQ(zoom->state, 1);
    Helpbar* help = frame->GetHelpbar();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Text().rfind(L"Zoom", 0), 0u);

    // The perspective view swaps Zoom to Rectangle for Orbit and shows its toolbar.
    frame->SendMessage(WM_COMMAND, MakeWParam(5100, 0), 0);
    RunFrames(100);
    EXPECT_TRUE(ButtonOf(*edit, 1713)->visible);
    EXPECT_FALSE(ButtonOf(*edit, 1702)->visible);
    EXPECT_FALSE(frame->GetPerspToolbar()->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, MakeWParam(5102, 0), 0);
    RunFrames(100);
    EXPECT_FALSE(ButtonOf(*edit, 1713)->visible);
    EXPECT_TRUE(ButtonOf(*edit, 1702)->visible);
    EXPECT_TRUE(frame->GetPerspToolbar()->IsWindowVisible());
    EXPECT_TRUE(IsMenuItemChecked(menu, 5102));

    // A menu item under the mouse shows its second line; closing the menu brings the prompt back.
    const std::wstring prompt = help->Text();
    frame->SendMessage(WM_MENUSELECT, MakeWParam(57601, 0), 0);
    EXPECT_EQ(help->Text(), help->ExpandTokens(GetCommandText(1, 57601).c_str()));
    frame->SendMessage(WM_MENUSELECT, MakeWParam(0, 0xFFFF), 0);
    EXPECT_EQ(help->Text(), prompt);

    // The toolbar logo and its mask come with the frame's pictures.
    const AppWin::Pictures& pictures = frame->ToolbarPictures();
    EXPECT_FALSE(pictures.logo.IsNull());
    EXPECT_EQ(pictures.logoMask.Width(), pictures.logo.Width());

    // Alt+E opens the Edit menu, where Undo stands greyed; Escape closes it again.
    frame->Widget()->activateWindow();
    RunFrames(50);
    QTest::keyClick(frame->Widget(), Qt::Key_E, Qt::AltModifier);
    RunFrames(50);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), QStringLiteral("&Edit"));
    const QAction* undo = nullptr;
    for (const QAction* action : popup->actions())
        if (action->text().startsWith(QStringLiteral("&Undo")))
            undo = action;
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClick(popup, Qt::Key_Escape);
    RunFrames(50);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Letters that are accelerators in the view ("V") type into an edit that has the focus.
    {
        Edit field;
        ASSERT_TRUE(field.Create(frame, Rect{960, 120, 1200, 144}, 4711));
        field.SetFocus();
        input.Type(L"AV");
        RunFrames(20);
        EXPECT_EQ(field.GetWindowText(), L"AV");
    }

    // The layer bar stands in the bottom row, from the perspective toolbar to the panel.
    LayerCtrl* layers = frame->GetLayerCtrl();
    ASSERT_NE(layers, nullptr);
    EXPECT_TRUE(layers->IsWindowVisible());
    EXPECT_EQ(layers->GetWindowRect().right, frame->GetPropertyPanel()->GetWindowRect().left);
    EXPECT_EQ(layers->GetWindowRect().bottom, frame->GetHelpbar()->GetWindowRect().top);
    EXPECT_EQ(layers->List().GetLBText(0), L"Layer 1");

    // "A" typed into an edit of the property panel types: the accelerators wait for the view.
    {
        PropList rows;
        rows.Set(Prop(1, 0, L"Defaults"));
        rows.Set(Prop(2, L"", 3, L"Name", L"", L"", 0, 0));
        auto panel = std::make_unique<PropDlg>();
        panel->InitForDefaults(&rows, 0);
        frame->ShowPropertyPanel(std::move(panel));
        RunFrames(20);
        auto* row = dynamic_cast<UIString*>(frame->GetPropertyPanel()->FindControl(2));
        ASSERT_TRUE(row && row->edit);
        row->edit->SetFocus();
        input.Type(L"A");
        RunFrames(20);
        EXPECT_EQ(row->edit->GetWindowText(), L"A");
        frame->ClearPropertyPanel(false);
        RunFrames(5);
    }

    // Solid operations on the modelling page: a part over an accessory can only be clipped, two
    // parts take all four; the operand order follows the selection stamps, not the list.
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);
    scene->SelectAll(false);
    auto add = [&](int classId, uint32_t stamp) {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        scene->GetObjectList().Add(object, false);
        object->Select(true);
        object->SelectionStamp = stamp;
        return object;
    };
    const auto solidStates = [&] {
        frame->UpdateUi();
        std::vector<int> states;
        for (int command : {9544, 9545, 9546, 9547})
            states.push_back(ButtonOf(*tools->Page(9), command)->state);
        return states;
    };
    const std::vector<int> none(4, -1), all(4, 0), clipOnly{-1, -1, -1, 0};
    Object* part = add(ClassIds::PartObj, 2);
    Object* accessory = add(ClassIds::Accessory, 1);
    EXPECT_EQ(solidStates(), clipOnly);
    part->SelectionStamp = 1;
    accessory->SelectionStamp = 2;
    EXPECT_EQ(solidStates(), none);
    accessory->Select(false);
    EXPECT_EQ(solidStates(), none);
    add(ClassIds::PartObj, 3);
    EXPECT_EQ(solidStates(), all);
    scene->editPointsMode = true;
    EXPECT_EQ(solidStates(), none);
    scene->editPointsMode = false;
    scene->SelectAll(false);
    frame->UpdateUi();

    // While the animation stands still, "Animation Paused" stands right of the perspective
    // toolbar's pause button, in the room the frame leaves it.
    frame->SendMessage(WM_COMMAND, MakeWParam(5102, 0), 0);
    RunFrames(100);
    PerspToolbar* toolbar = frame->GetPerspToolbar();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->IsWindowVisible());
    // "Pause/Resume Animation", as the toolbar's button gives it.
    frame->SendMessage(WM_COMMAND, MakeWParam(10435, 0), 0);
    RunFrames(50);
    ASSERT_TRUE(toolbar->Paused());
    const Rect bar = toolbar->GetClientRect();
    EXPECT_GE(bar.right - toolbar->PausedTextWidth(), toolbar->PauseButton().GetWindowRect().right)
        << "toolbar " << bar.Width() << " wide, text " << toolbar->PausedTextWidth();
    // The text is measured in the font it is painted in: a 12-point face is wider than the
    // interface font's.
    EXPECT_GT(toolbar->PausedTextWidth(), MeasureTextWidth(UiFont(), toolbar->PausedText()));
    frame->SendMessage(WM_COMMAND, MakeWParam(10435, 0), 0);
    RunFrames(50);
    EXPECT_FALSE(toolbar->Paused());

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
