// The colour and brightness dialog over a picture texture: what it opens with and reports, the
// preview of its adjustments, Reset, the edits held to their range, and Copy and Paste of the
// five values between two dialogs.
#include "catalog/BrightnessDlg.h"

#include "core/TextConv.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "platform/window/Clipboard.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/TextureSpec.h"
#include "ui/tests/UiTestHost.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kPicture = L"data\\region\\mulch14.jpg";

std::wstring Spec(int brightness, int contrast, int saturation, int hue, uint32_t tint)
{
    TextureSpec spec;
    spec.path = kPicture;
    spec.brightness = brightness;
    spec.contrast = contrast;
    spec.saturation = saturation;
    spec.hue = hue;
    spec.tint = tint;
    return FormatTextureSpec(spec);
}

double MeanGreen(const DrawBitmap& picture)
{
    double sum = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            sum += (picture.Pixel(x, y) >> 8) & 255;
    return sum / std::max(1, picture.Width() * picture.Height());
}

std::vector<std::wstring> g_told;

class BrightnessDlgTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        g_told.clear();
    }
    void TearDown() override
    {
        SetModalHook({});
        SuperFileMgr::Destroy();
        UiTest::TearDown();
    }
    // Runs the dialog over the texture reference, live when asked; the step drives it and OK
    // follows when it left it open.
    bool Run(const std::wstring& spec, bool live, std::wstring& result, const std::function<void(BrightnessDlg&)>& step)
    {
        SetModalHook([&](Dialog& d) {
            auto& dialog = static_cast<BrightnessDlg&>(d);
            step(dialog);
            if (!dialog.IsEnded())
                dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        BrightnessDlg::ChangeCallback told = [](Wnd*, const std::wstring& text) { g_told.push_back(text); };
        return BrightnessDlg::Run(host.get(), spec, live ? told : nullptr, result);
    }
};

} // namespace

TEST_F(BrightnessDlgTest, ItOpensOnTheValuesPreviewsThemAndTellsEveryChange)
{
    const std::wstring start = Spec(40, 0, 0, 0, 0);
    std::wstring result;
    std::vector<std::wstring> edits;
    float slider = 0;
    bool hasPreview = false;
    double source = 0, preview = 0;
    ASSERT_TRUE(Run(start, true, result, [&](BrightnessDlg& d) {
        for (int i = 0; i < 4; ++i)
            edits.push_back(d.ValueEdit(i).GetWindowText());
        slider = d.ValueSlider(0).value;
        hasPreview = !d.PreviewPicture().IsNull();
        if (hasPreview) {
            source = MeanGreen(d.SourcePicture());
            preview = MeanGreen(d.PreviewPicture());
        }
        // The contrast edit left with a number beyond the range: held to 100.
        d.ValueEdit(1).SetWindowText(L"150");
        d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kEditIds[1], EN_KILLFOCUS), 0);
    }));
    EXPECT_EQ(edits, (std::vector<std::wstring>{L"40", L"0", L"0", L"0"}));
    EXPECT_FLOAT_EQ(slider, 40.0f);
    ASSERT_TRUE(hasPreview) << "the mulch picture loads";
    EXPECT_GT(preview, source + 5) << "a brightness of 40 brightens the preview";
    // Told once on opening, then on the contrast change.
    ASSERT_EQ(g_told.size(), 2u);
    EXPECT_EQ(g_told[0], start);
    EXPECT_EQ(g_told[1], Spec(40, 100, 0, 0, 0));
    EXPECT_EQ(result, Spec(40, 100, 0, 0, 0));

    // Without a callback nobody is told; Cancel answers false.
    g_told.clear();
    EXPECT_FALSE(Run(start, false, result, [&](BrightnessDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    }));
    EXPECT_TRUE(g_told.empty());
}

TEST_F(BrightnessDlgTest, ResetClearsTheValuesToTheNamesTint)
{
    // A picture name tagged "_$T" with RRGGBB carries its default tint.
    TextureSpec tagged;
    tagged.path = L"data\\region\\mulch14_$T336699.jpg";
    tagged.brightness = 10;
    tagged.hue = -20;
    std::wstring result;
    ASSERT_TRUE(Run(FormatTextureSpec(tagged), false, result, [&](BrightnessDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kResetId, 0), 0);
    }));
    TextureSpec back;
    ParseTextureSpec(result, back);
    EXPECT_EQ(back.brightness, 0);
    EXPECT_EQ(back.hue, 0);
    EXPECT_EQ(back.tint, ParseTintFromName(tagged.path));
    EXPECT_NE(back.tint, 0u);
    EXPECT_EQ(back.path, tagged.path);
}

TEST_F(BrightnessDlgTest, CopyAndPasteCarryTheFiveValuesAndForeignDataIsIgnored)
{
    std::wstring result;
    bool pasteEnabled = false;
    ASSERT_TRUE(Run(Spec(10, -20, 30, -40, 0xFF112233u), false, result, [&](BrightnessDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kCopyId, 0), 0);
        pasteEnabled = d.PasteButton().IsWindowEnabled();
    }));
    EXPECT_TRUE(pasteEnabled);
    ASSERT_TRUE(Run(Spec(0, 0, 0, 0, 0), false, result, [&](BrightnessDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kPasteId, 0), 0);
    }));
    EXPECT_EQ(result, Spec(10, -20, 30, -40, 0xFF112233u));

    // A block of another size under the format changes nothing.
    const uint8_t foreign[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(SetClipboardData(Scene::ClipboardFormat(Scene::ClipBrightness), foreign, sizeof foreign));
    ASSERT_TRUE(Run(Spec(5, 5, 5, 5, 0), false, result, [&](BrightnessDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kPasteId, 0), 0);
    }));
    EXPECT_EQ(result, Spec(5, 5, 5, 5, 0));
}

// Typed values are held to -100 .. 100 in the edit and the slider; a pasted block of 19 bytes
// changes nothing, one of 20 whose values run past the range is held to it.
TEST_F(BrightnessDlgTest, TypedAndPastedValuesAreHeldToTheirRange)
{
    const struct
    {
        const wchar_t* typed;
        const wchar_t* shown;
        float slider;
    } cases[] = {{L"250", L"100", 100}, {L"-101", L"-100", -100}, {L"abc", L"0", 0}, {L"35", L"35", 35}};
    for (const auto& c : cases) {
        std::wstring result, shown;
        float slider = -999;
        ASSERT_TRUE(Run(Spec(10, 0, 0, 0, 0), false, result, [&](BrightnessDlg& d) {
            d.ValueEdit(0).SetWindowText(c.typed);
            d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kEditIds[0], EN_KILLFOCUS), 0);
            shown = d.ValueEdit(0).GetWindowText();
            slider = d.ValueSlider(0).value;
        }));
        EXPECT_EQ(shown, c.shown) << WideToUtf8(c.typed);
        EXPECT_FLOAT_EQ(slider, c.slider) << WideToUtf8(c.typed);
    }

    const uint8_t short19[19] = {50};
    ASSERT_TRUE(SetClipboardData(Scene::ClipboardFormat(Scene::ClipBrightness), short19, sizeof short19));
    std::wstring result;
    ASSERT_TRUE(Run(Spec(5, 6, 7, 8, 0), false, result, [&](BrightnessDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kPasteId, 0), 0);
    }));
    EXPECT_EQ(result, Spec(5, 6, 7, 8, 0));
    // 300, -300, 0, 100 and an orange tint.
    const int32_t wide[5] = {300, -300, 0, 100, int32_t(0xFF0080FFu)};
    uint8_t block[20];
    std::memcpy(block, wide, sizeof block);
    ASSERT_TRUE(SetClipboardData(Scene::ClipboardFormat(Scene::ClipBrightness), block, sizeof block));
    ASSERT_TRUE(Run(Spec(0, 0, 0, 0, 0), false, result, [&](BrightnessDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(BrightnessDlg::kPasteId, 0), 0);
    }));
    EXPECT_EQ(result, Spec(100, -100, 0, 100, 0xFF0080FFu));

    // "_$T" and ff8000: red 255, green 128, blue 0, opaque, red in the low byte.
    EXPECT_EQ(ParseTintFromName(L"data\\building\\wall_$Tff8000.jpg"), 0xFF0080FFu);
}
