// The background picture dialog: every choice shows behind the design at once, OK keeps the
// last one and Cancel or "Import a new picture..." put back the picture the dialog opened with.
#include "zezav/ZezavBackDlg.h"

#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "document/tests/DesignFixture.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/TextureOptionsButton.h"
#include "ui/tests/FakeUiHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

constexpr const wchar_t* kZbdWide = L"data\\picture2\\background\\house_wide.jpg";
constexpr const wchar_t* kZbdClassic = L"data\\picture2\\background\\house_classic.jpg";
constexpr const wchar_t* kZbdOpened = L"data\\default\\default_backpicture.jpg";

class ZezavBackDialog : public DesignFixture
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        // The background pictures of the source tree's data folder.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        if (source && *source)
            SetProgramFolder(FromNativePath(source));
    }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        DesignFixture::SetUp();
        StringTable::LoadProgram("zezavplan");
        settings->BackPicTex = kZbdOpened;
    }
    void TearDown() override
    {
        SetModalHook({});
        DesignFixture::TearDown();
    }
    // Runs the dialog with the choices made through the options button's message, then the
    // command that leaves it.
    void Run(const std::vector<std::wstring>& choices, int leave, bool* enabled = nullptr)
    {
        SetModalHook([&](Dialog& d) {
            for (const std::wstring& path : choices)
                d.SendMessage(TextureOptionsButton::kSetValue, 1, reinterpret_cast<intptr_t>(&path));
            if (enabled)
                *enabled = static_cast<ZezavBackDlg&>(d).ButtonsEnabled();
            std::wstring asked;
            d.SendMessage(TextureOptionsButton::kGetValue, 0, reinterpret_cast<intptr_t>(&asked));
            EXPECT_EQ(asked, choices.empty() ? std::wstring(kZbdOpened) : choices.back());
            d.SendMessage(WM_COMMAND, MakeWParam(leave, 0), 0);
        });
        ZezavBackDlg dialog(scene);
        dialog.DoModal(nullptr);
    }
};

TEST_F(ZezavBackDialog, CancelPutsBackThePictureItOpenedWith)
{
    Run({kZbdWide}, IDCANCEL);
    EXPECT_EQ(settings->BackPicTex, kZbdOpened);
}

TEST_F(ZezavBackDialog, OkKeepsTheLastOfTwoChoices)
{
    Run({kZbdWide, kZbdClassic}, IDOK);
    EXPECT_EQ(settings->BackPicTex, kZbdClassic);
}

TEST_F(ZezavBackDialog, ImportingCancelsAndNothingLoadableDisablesTheButtons)
{
    Run({kZbdWide}, ZezavBackDlg::kImportId);
    EXPECT_EQ(settings->BackPicTex, kZbdOpened);
    bool enabled = true;
    Run({L"data\\picture2\\background\\no such picture.jpg"}, IDCANCEL, &enabled);
    EXPECT_FALSE(enabled);
    Run({kZbdWide}, IDCANCEL, &enabled);
    EXPECT_TRUE(enabled);
}

// A new photo design names no picture ("BackPicTex" empty) and shows the default photograph:
// the dialog's preview shows that photograph too, and offers its buttons for it; the browser is
// asked for the stored (empty) picture, so that it opens where a first choice is made.
TEST_F(ZezavBackDialog, ADesignWithoutItsOwnPictureShowsTheDefaultPhotographInThePreview)
{
    settings->BackPicTex.clear();
    bool hasPicture = false, enabled = false;
    std::wstring asked;
    DrawBitmap preview;
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<ZezavBackDlg&>(d);
        hasPicture = dialog.HasPicture();
        enabled = dialog.ButtonsEnabled();
        d.SendMessage(TextureOptionsButton::kGetValue, 0, reinterpret_cast<intptr_t>(&asked));
        if (Wnd* shown = d.GetDlgItem(ZezavBackDlg::kPreviewId))
            preview = shown->Grab();
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    ZezavBackDlg dialog(scene);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(hasPicture);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(asked, L"");
    // The photograph, not an empty frame: many colours inside the frame line.
    ASSERT_GT(preview.Width(), 20);
    std::set<uint32_t> colours;
    for (int y = 4; y < preview.Height() - 4; ++y)
        for (int x = 4; x < preview.Width() - 4; ++x)
            colours.insert(preview.Pixel(x, y) & 0xF0F0F0u);
    EXPECT_GT(colours.size(), 5u);
    // Cancel leaves the design naming no picture of its own.
    EXPECT_TRUE(settings->BackPicTex.empty());
}

// "Edit using the Picture Editor..." hands the editor the photograph the preview shows (the
// default one while the design names none) and makes the picture the editor saved the design's;
// an edit that saved nothing leaves the design's picture as it was.
TEST_F(ZezavBackDialog, TheEditButtonEditsThePhotographThePreviewShows)
{
    struct Editor : FakeUiHost
    {
        std::vector<std::wstring> asked;
        std::wstring saved;
        bool EditPicture(const std::wstring& value, bool, std::wstring& result) override
        {
            asked.push_back(value);
            result = saved;
            return !saved.empty();
        }
    };
    struct Case
    {
        std::wstring stored;   // the design's "BackPicTex" when the dialog opens
        std::wstring saved;    // what the editor saved, empty for nothing
        std::wstring expected; // the design's "BackPicTex" after OK
    };
    const std::wstring edited = L"Custom Data\\default\\Custom\\default_backpicture.bmp";
    const Case cases[] = {
        {L"", edited, edited},
        {kZbdWide, edited, edited},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        Editor editor;
        editor.saved = c.saved;
        ScopedHost<UiHost> guard{editor};
        settings->BackPicTex = c.stored;
        SetModalHook([&](Dialog& d) {
            d.SendMessage(WM_COMMAND, MakeWParam(ZezavBackDlg::kEditId, 0), 0);
            // The browser is still asked for the stored picture after the edit.
            std::wstring asked;
            d.SendMessage(TextureOptionsButton::kGetValue, 0, reinterpret_cast<intptr_t>(&asked));
            EXPECT_EQ(asked, c.expected);
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        ZezavBackDlg dialog(scene);
        dialog.DoModal(nullptr);
        EXPECT_EQ(editor.asked, std::vector<std::wstring>{c.stored.empty() ? kZbdOpened : c.stored}) << c.stored;
        EXPECT_EQ(settings->BackPicTex, c.expected);
    }
}

} // namespace
