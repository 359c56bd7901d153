#pragma once

// Shared fixture of the widget tests: the offscreen window system, the manual clock, the
// metrics at 96 DPI, the light theme from the source tree's data folder, scripted input, and a
// host window that records the commands and scroll messages its children post.
#include "document/PathUtils.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"
#include "ui/UIControl.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// A top-level window that keeps what its children post, and serves as the root (panel) of a
// control tree: it keeps the Tab order and the reports.
class HostWnd : public Wnd, public UIControl
{
public:
    struct Report
    {
        int id;
        std::wstring text;
        bool isFinal;
    };
    std::vector<int> commands;
    std::vector<uintptr_t> scrolls;
    std::vector<std::pair<unsigned, intptr_t>> messages;
    std::vector<Report> reports;
    FocusRing ring;

    UIControl* GetPanel() override { return this; }
    Wnd* GetWnd() override { return this; }
    Wnd* GetPanelWnd() override { return this; }
    void Enable(bool) override {}
    bool IsEnabled() override { return true; }
    UiExtent Measure(int) override { return {}; }
    void OnControl(int id, const std::wstring& text, bool isFinal) override { reports.push_back({id, text, isFinal}); }
    int RegisterFocusable(UIControl* control) override { return ring.Register(control); }
    void FocusNext(UIControl* from) override { ring.Next(from); }

protected:
    bool OnCommand(int id, int code) override
    {
        (void)code;
        commands.push_back(id);
        return true;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg == WM_HSCROLL)
            scrolls.push_back(wParam);
        else if (msg != WM_COMMAND)
            messages.emplace_back(msg, lParam);
        return Wnd::OnMessage(msg, wParam, lParam);
    }
};

class UiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        // The source tree's data folder, or the one beside the programs (the tests run in the
        // build tree's tests folder).
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        SetProgramFolder(source && *source ? FromNativePath(source)
                                           : FromNativePath(std::filesystem::absolute("../bin").string()));
    }
    static void TearDownTestSuite() { StopWindowSystem(); }

    void SetUp() override
    {
        UseManualClock(true);
        InitUiMetrics(96);
        theme = std::make_unique<UiTheme>();
        SetUiTheme(theme.get());
        LoadUiTheme(0, false);
        host = std::make_unique<HostWnd>();
        ASSERT_TRUE(host->CreatePopup(nullptr, {100, 100, 500, 400}, kWndVisible));
        input = std::make_unique<ScriptedInput>();
    }

    void TearDown() override
    {
        input.reset();
        host.reset();
        SetUiTheme(nullptr);
        theme.reset();
        UseManualClock(false);
    }

    std::unique_ptr<UiTheme> theme;
    std::unique_ptr<HostWnd> host;
    std::unique_ptr<ScriptedInput> input;
};

// The widget fixture with a user data folder of the test's own (for cached icon strips),
// removed afterwards.
class UiFolderTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("sodwick_uifolder_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        UiTest::TearDown();
    }
    // The folder in the program's form, ending with a backslash.
    std::wstring CustomFolder() const { return FromNativePath(folder.string()) + L"\\"; }
    std::filesystem::path folder;
};

// Pixel statistics of a picture or a part of it.
struct PixelStats
{
    double meanLuma = 0;
    int dark = 0;    // luma below 100
    int count = 0;
    int coloured = 0; // clearly more blue than red (links, accents)
};

inline PixelStats Stats(const DrawBitmap& picture, Rect part = {})
{
    if (part.IsEmpty())
        part = {0, 0, picture.Width(), picture.Height()};
    PixelStats s;
    double sum = 0;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const uint32_t p = picture.Pixel(x, y);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            sum += luma;
            s.dark += luma < 100;
            s.coloured += b > r + 60;
            ++s.count;
        }
    s.meanLuma = s.count ? sum / s.count : 0;
    return s;
}
