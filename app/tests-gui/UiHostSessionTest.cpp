// What the panels and bars open in the running program, on a real X server (xvfb-run), through
// the program's own start-up: a click on a texture thumbnail of a panel opens the picture browser
// and a right click its options menu; the "?" of the panel's title opens a help page of the
// program's help folder; Environment and Graphics on the perspective toolbar open their settings;
// another colour scheme makes the frame's bars again.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/Help.h"
#include "app/tests-gui/EmptyLot.h"
#include "catalog/browser/ArtBrowser.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/regions/RegionPropDlg.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/EnvSettings.h"
#include "settings/GrSettings.h"
#include "tools/ToolMgr.h"
#include "ui/PerspToolbar.h"
#include "ui/PropDlg.h"
#include "ui/TextureOptionsButton.h"
#include "ui/UITexture.h"
#include "ui/UITitle.h"
#include "ui/UiTheme.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kLot = 1200;

// The modal dialog of the class that is open now, or null.
template <class D> D* OpenModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    const QRect r = modal->geometry();
    Wnd* w = Wnd::FromScreenPoint({r.center().x(), r.center().y()});
    while (w && !dynamic_cast<D*>(w))
        w = w->GetParent();
    return dynamic_cast<D*>(w);
}

// Runs the step, which should open a modal dialog of the class (at once or through a posted
// command); the check runs inside the dialog's own loop once it shows, and the dialog is
// cancelled then. Answers whether the dialog opened within fifteen seconds; the test never hangs.
template <class D> bool OpensModal(const std::function<void()>& step, const std::function<void(D&)>& check = {})
{
    bool opened = false;
    QTimer poll;
    poll.setInterval(200);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (D* dialog = OpenModal<D>()) {
            opened = true;
            if (check)
                check(*dialog);
            dialog->SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
        }
    });
    poll.start();
    step();
    QElapsedTimer waited;
    waited.start();
    while (!opened && waited.elapsed() < 15000)
        RunFrames(100);
    poll.stop();
    // A dialog that opened and is still up once the time ran out goes too.
    if (D* dialog = OpenModal<D>())
        dialog->SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    return opened;
}

// The first row of the panel's tree of the class, or null.
template <class Row> Row* FindRow(UIControl& control)
{
    if (auto* row = dynamic_cast<Row*>(&control))
        return row;
    for (UIControl* child : control.children)
        if (child)
            if (Row* row = FindRow<Row>(*child))
                return row;
    return nullptr;
}

Point Middle(Wnd& wnd)
{
    const Rect r = wnd.GetClientRect();
    return {r.Width() / 2, r.Height() / 2};
}

std::vector<std::string> g_opened;

} // namespace

TEST(UiHostSession, PanelsAndBarsOpenTheProgramsBrowserHelpAndSettings)
{
    // The panel's rows and bars are found where the first start's frame lays them out.
    Scene* scene = StartOnEmptyLot(kLot, StartFrame::FirstStart);
    ASSERT_NE(scene, nullptr);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    ScriptedInput input;

    // The region tool's panel: its surface row shows the default mulch picture.
    frame->SendMessage(WM_COMMAND, MakeWParam(AddRegionTool::kCommandId, 0), 0);
    RunFrames(300);
    PropDlg* panel = frame->GetPropertyPanel();
    ASSERT_NE(dynamic_cast<RegionPropDlg*>(panel), nullptr);
    UITexture* texture = FindRow<UITexture>(*panel);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->thumbnail, nullptr);
    ASSERT_FALSE(texture->Path().empty());
    // Scrolled into view, as a user would before clicking it.
    while (texture->thumbnail->GetWindowRect().top < 0 && panel->ScrollByWheel(1))
        RunFrames(20);
    while (texture->thumbnail->GetWindowRect().bottom > panel->GetClientRect().bottom && panel->ScrollByWheel(-1))
        RunFrames(20);

    // A click on the thumbnail: the library browser over the texture's folders, on its value.
    std::wstring shownSelection;
    const bool browsed = OpensModal<ArtBrowser>(
        [&] {
            input.MoveTo(texture->thumbnail.get(), Middle(*texture->thumbnail));
            input.Click(texture->thumbnail.get(), Middle(*texture->thumbnail));
        },
        [&](ArtBrowser& browser) { shownSelection = browser.selection; });
    EXPECT_TRUE(browsed) << "the picture browser did not open";
    EXPECT_FALSE(shownSelection.empty());
    RunFrames(200);

    // A right click on it: the options menu of the texture, which Escape closes.
    QString firstItem;
    QTimer::singleShot(800, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (!menu->actions().empty())
                firstItem = menu->actions().front()->text();
            menu->close();
        }
    });
    QTimer::singleShot(10000, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    input.RightPress(texture->thumbnail.get(), Middle(*texture->thumbnail));
    input.RightRelease(texture->thumbnail.get(), Middle(*texture->thumbnail));
    RunFrames(200);
    EXPECT_EQ(firstItem.toStdString(), "Change...") << "the options menu did not open";

    // The "?" of the panel's title: a help page of the program's help folder.
    UITitle* title = FindRow<UITitle>(*panel);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->help, nullptr);
    g_opened.clear();
    SetDesktopOpener([](const std::string& target, bool webAddress) {
        g_opened.push_back((webAddress ? "web:" : "file:") + target);
        return true;
    });
    input.Click(title->help.get(), Middle(*title->help));
    RunFrames(200);
    SetDesktopOpener(nullptr);
    ASSERT_EQ(g_opened.size(), 1u);
    const std::string page = g_opened[0];
    ASSERT_TRUE(page.starts_with("file:")) << page;
    const std::filesystem::path file = page.substr(5);
    EXPECT_EQ(file.extension(), ".html");
    EXPECT_EQ(file.parent_path().filename(), "sodwick");
    EXPECT_EQ(file.parent_path().parent_path().filename(), "help");
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << page;

    // Environment on the perspective toolbar: the environment settings.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    view->SetView(2, false);
    RunFrames(1000);
    PerspToolbar* toolbar = frame->GetPerspToolbar();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->IsWindowVisible());
    Button& environment = toolbar->EnvironmentButton();
    const bool settingsOpened = OpensModal<EnvSettings>([&] {
        input.MoveTo(&environment, Middle(environment));
        input.Click(&environment, Middle(environment));
    });
    EXPECT_TRUE(settingsOpened) << "the environment settings did not open";
    RunFrames(200);
    // Its Graphics button: the graphics settings.
    Button& graphics = toolbar->GraphicsButton();
    const bool graphicsOpened = OpensModal<GrSettings>([&] {
        input.MoveTo(&graphics, Middle(graphics));
        input.Click(&graphics, Middle(graphics));
    });
    EXPECT_TRUE(graphicsOpened) << "the graphics settings did not open";
    RunFrames(200);

    // Another colour scheme makes the frame's bars again, in the scheme's colours.
    const PerspToolbar* before = frame->GetPerspToolbar();
    LoadUiTheme(2, true);
    RunFrames(300);
    EXPECT_NE(frame->GetPerspToolbar(), before) << "the bars were not made again";
    ASSERT_NE(frame->GetPerspToolbar(), nullptr);
    const Color back = UiColors().BackColor;
    const uint32_t backArgb = uint32_t(RedOf(back)) << 16 | uint32_t(GreenOf(back)) << 8 | uint32_t(BlueOf(back));
    EXPECT_EQ(frame->GetPerspToolbar()->Grab().Pixel(1, 1) & 0xFFFFFF, backArgb);
    LoadUiTheme(0, true);
    RunFrames(300);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
