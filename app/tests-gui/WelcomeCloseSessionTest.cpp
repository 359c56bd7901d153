// The welcome window on a real X server (xvfb-run): its texts are readable on its picture, and
// the close the window manager asks for (its title bar's X) ends it as its Close does, so that
// the frames run on, no window stays modal and the welcome menu can be opened again. A window
// closed over the view leaves no picture of itself behind.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "core/FrameTiming.h"
#include "app/IntroDlg.h"
#include "app/SplashText.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/MessagePump.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"

#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/RunFrames.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

IntroDlg* OpenWelcome()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    const QRect r = modal->geometry();
    for (Wnd* w = Wnd::FromScreenPoint({r.center().x(), r.center().y()}); w; w = w->GetParent())
        if (auto* dialog = dynamic_cast<IntroDlg*>(w))
            return dialog;
    return nullptr;
}

// What one welcome window went through: seen, closed by its X, and whether it had to be ended
// from outside because the close left it waiting.
struct Closing
{
    bool seen = false;
    int textPixels = 0, whiteTextPixels = 0;
    // Items whose text stands out from the ground under it by less than 80 levels of red.
    std::vector<int> faintItems;
    bool endedByX = false;
    bool stuck = false;
    IntroDlg* open = nullptr;
};

// The pixels of the items' texts that differ from the picture, those of them that are white
// over a paler ground (white text on the light picture cannot be read: its texts take the dark
// grey its light top-left corner asks for), and the items whose text is faint on its ground.
void CountText(IntroDlg& dialog, Closing& closing)
{
    const DrawBitmap shown = dialog.Grab();
    const DrawBitmap ground = LoadBackground(2238, dialog.GetClientRect());
    for (int item = 0; item < IntroDlg::kItems; ++item) {
        int contrast = 0;
        const Rect r = IntroDlg::TextRect(item);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t p = shown.Pixel(x, y) & 0xFFFFFF, g = ground.Pixel(x, y) & 0xFFFFFF;
                if (p == g)
                    continue;
                ++closing.textPixels;
                const uint32_t red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
                if (red > 200 && green > 200 && blue > 200 && red > ((g >> 16) & 0xFF))
                    ++closing.whiteTextPixels;
                contrast = std::max(contrast, std::abs(int(red) - int((g >> 16) & 0xFF)));
            }
        if (contrast < 80)
            closing.faintItems.push_back(item);
    }
}

// Once the welcome window is open, closes it the way the window manager's X does (a close
// event on its top-level window); a welcome window still waiting 3 s later is ended here, so
// that a failing run ends too.
void CloseByTitleBar(const std::shared_ptr<Closing>& closing)
{
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [closing, poll](int left) {
        if (IntroDlg* dialog = OpenWelcome()) {
            closing->seen = true;
            closing->open = dialog;
            CountText(*dialog, *closing);
            QObject::connect(dialog->Widget(), &QObject::destroyed, [closing] { closing->open = nullptr; });
            dialog->Widget()->close();
            closing->endedByX = dialog->IsEnded() && dialog->Result() == -1;
            QTimer::singleShot(3000, [closing] {
                if (closing->open) {
                    closing->stuck = true;
                    closing->open->EndDialog(-1);
                }
            });
            return;
        }
        if (left > 0)
            QTimer::singleShot(100, [poll, left] { (*poll)(left - 1); });
    };
    QTimer::singleShot(100, [poll] { (*poll)(300); });
}

// A plain window in a colour the view never shows.
class ColourWindow : public Wnd
{
protected:
    void OnPaint(DrawContext& dc) override { dc.FillRect(GetClientRect(), Rgb(255, 0, 255)); }
};

int CoverPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += qRed(c) > 240 && qGreen(c) < 16 && qBlue(c) > 240;
        }
    return count;
}

// The window system's events alone, without frames, as a modal dialog's loop runs them.
void RunMessages(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        PumpWindowMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEST(WelcomeWindow, ItsTitleBarCloseEndsItAsCloseDoes)
{
    // A profile past the graphics notice; the welcome window shows as at every first start.
    std::filesystem::remove(AppProfile::FilePath());
    AppProfile::WriteInt("Settings", "HWChecked", 1);
    ASSERT_TRUE(App::InitInstance({}));
    // The picture the data script makes is light in its top-left corner.
    const DrawBitmap picture = LoadProgramBitmap(2238);
    ASSERT_EQ(picture.Width(), 580);
    EXPECT_GE((picture.Pixel(4, 4) >> 16) & 0xFF, 128u);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto closing = std::make_shared<Closing>();
        CloseByTitleBar(closing);
        // The second round opens it from the frame's "Welcome Menu..." command.
        if (round == 1)
            AppWin::Current()->PostMessage(WM_COMMAND, MakeWParam(1024, 0), 0);
        RunFrames(2000);
        EXPECT_TRUE(closing->seen);
        EXPECT_GT(closing->textPixels, 100);
        EXPECT_EQ(closing->whiteTextPixels, 0);
        EXPECT_EQ(closing->faintItems, std::vector<int>{});
        EXPECT_TRUE(closing->endedByX);
        EXPECT_FALSE(closing->stuck);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The frames go on after it: the view draws again.
        const uint32_t before = FrameCount;
        RunFrames(2000);
        EXPECT_GT(FrameCount, before);
    }

    // A window closed over the view (the graphics notice before the welcome window) leaves no
    // picture of itself there while no frame runs, as in a modal loop: the uncovered view draws
    // itself again.
    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    const Rect client = view->viewport->GetClientRect();
    const Point corner = view->viewport->ClientToScreen({client.left + 40, client.top + 40});
    ColourWindow cover;
    ASSERT_TRUE(cover.CreatePopup(nullptr, {corner.x, corner.y, corner.x + 200, corner.y + 150}, kWndVisible));
    RunMessages(1000);
    EXPECT_GT(CoverPixels(GrabView(*view)), 20000) << "the cover window did not show";
    cover.DestroyWindow();
    RunMessages(2500);
    EXPECT_EQ(CoverPixels(GrabView(*view)), 0);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
