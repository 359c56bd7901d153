// Styled text and the rich edit: reading a control's characters and formats into runs, the
// character format of a run, the round trip through the control, the run caches and the text
// formats taken from the font list's entries.
#include "core/FontEntry.h"
#include "core/TextCompare.h"
#include "platform/draw/TextLayer.h"
#include "platform/window/RichEditWnd.h"
#include "platform/window/WindowHandle.h"
#include "render/RText.h"
#include "render/RenderHost.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Forty characters, past the 31 that a character format's face field holds beside its terminator.
// ToCharFormat has to cut it to "A Face Name Of Forty Characters", which is exactly 31.
const std::wstring kLongFace = L"A Face Name Of Forty Characters In All..";

// The one list behind the three lookups below. It is handed out by reference, so a test can alter
// an entry in place and the render code sees the change.
std::vector<FontEntry>& RichFonts()
{
    static std::vector<FontEntry> fonts;
    return fonts;
}

// Case does not matter, so "times new roman" gives 1. An unknown face gives 0, the same answer as
// Arial.
int FindRichFont(std::wstring_view face)
{
    for (size_t i = 0; i < RichFonts().size(); ++i)
        if (EqualNoCase(RichFonts()[i].faceName, face))
            return int(i);
    return 0;
}

// The negative test comes first because the cast would turn -1 into a huge index. The pointer
// reaches into the vector and is good only until the list is assigned again or cleared.
FontEntry* RichFontEntry(int index)
{
    return index >= 0 && size_t(index) < RichFonts().size() ? &RichFonts()[size_t(index)] : nullptr;
}

// An index outside the list gives an empty name; that is why fonts -1 and 7 end up with an empty
// face in the ToCharFormat cases.
std::wstring RichFontName(int index)
{
    const FontEntry* entry = RichFontEntry(index);
    return entry ? entry->faceName : std::wstring();
}

class RTextRichEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartWindowSystem());
        RichFonts() = {FontEntry(L"Arial"), FontEntry(L"Times New Roman"), FontEntry(L"Courier New"),
                       FontEntry(kLongFace)};
        // The host answers from RichFonts(), so the list is filled first.
        m_fontsHost = std::make_unique<ScopedHost<RenderHost>>(m_fonts);
        parent = std::make_unique<Wnd>();
        ASSERT_TRUE(parent->CreatePopup(nullptr, {0, 0, 300, 200}, 0));
        edit = std::make_unique<RichEditWnd>();
        ASSERT_TRUE(edit->Create(parent.get(), {0, 0, 300, 200}, 3065));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the control before the window that holds it,
        // the host before the fonts it reads, and the window system last.
        edit->DestroyWindow();
        parent->DestroyWindow();
        m_fontsHost.reset();
        RichFonts().clear();
        StopWindowSystem();
    }

    // Formats the characters from start up to, not including, end. The colour has red in its low
    // byte, so 0x0000FF is red. The range stays selected afterwards, so a test that cares about
    // the selection sets its own after the last call.
    void Format(int start, int end, uint32_t effects, const wchar_t* face, uint32_t color)
    {
        RichEditCharFormat format;
        // The low four mask bits cover bold, italic, underline and strike-out together. A style
        // missing from effects is therefore switched off, not left as it was.
        format.mask = 0xFu | kRichEditMaskFace | kRichEditMaskColor;
        format.effects = effects;
        format.SetFace(face);
        format.textColor = color;
        edit->SetSel(start, end);
        edit->SetSelectionCharFormat(format);
    }

    // The control filled from a text as the rich-text dialog fills it.
    void Fill(const RText& text)
    {
        std::wstring plain;
        text.GetPlainText(plain);
        edit->SetText(plain);
        // One character at a time, since the run is chosen per cell. Cell i and control position i
        // match because a line break counts as one character in both.
        for (int32_t i = 0; i < text.charCount; ++i) {
            RichEditCharFormat format;
            text.runs[size_t(text.cells[size_t(i)].run)]->ToCharFormat(format);
            edit->SetSel(i, i + 1);
            edit->SetSelectionCharFormat(format);
        }
        RichEditSetAlignment(*edit, text.alignment);
    }

    // The program's font list: the test's fonts.
    struct RichFontList : FakeRenderHost
    {
        int FindFontOrDefault(std::wstring_view family) override { return FindRichFont(family); }
        std::wstring GetFontName(int index) override { return RichFontName(index); }
        FontEntry* GetFontEntry(int index) override { return RichFontEntry(index); }
    } m_fonts;
    std::unique_ptr<ScopedHost<RenderHost>> m_fontsHost;
    std::unique_ptr<Wnd> parent;
    std::unique_ptr<RichEditWnd> edit;
};

std::wstring PlainTextOf(const RText& text)
{
    std::wstring out;
    text.GetPlainText(out);
    return out;
}

TEST_F(RTextRichEditTest, FromRichEditMakesOneRunPerFormat)
{
    // Fifteen characters once the control has made the \r\n pair a single break: "Big" at 0 to 2,
    // a break at 3, "small" at 4 to 8, a break at 9, "end" at 10 to 12, \v at 13 and "x" at 14.
    edit->SetText(L"Big\nsmall\r\nend\vx");
    // Bold italic red Times; underlined green Courier; the rest as typed; Times again at the end.
    Format(0, 3, kRichEditBold | kRichEditItalic, L"Times New Roman", 0x0000FFu);
    Format(3, 9, kRichEditUnderline, L"Courier New", 0x00FF00u);
    // Only the case of the face differs from the first format. The lookup gives font 1 for both,
    // so "x" must join run 0 and not start a fourth run.
    Format(14, 15, kRichEditBold | kRichEditItalic, L"times new roman", 0x0000FFu);
    RichEditSetAlignment(*edit, 1);
    // Format left 14 to 15 selected; a caret at 2 is something a read that moves the selection
    // would lose.
    edit->SetSel(2, 2);

    RText text;
    // Contents that differ from the control's in text, font, flags and alignment, so anything left
    // over from before the read would show.
    text.SetText(L"old", 2, RTextStrikeThrough, 2, 0xff000000u, false);
    text.FromRichEdit(*edit);
    EXPECT_EQ(PlainTextOf(text), L"Big\nsmall\nend\nx");
    EXPECT_EQ(text.charCount, 15);
    EXPECT_EQ(text.alignment, RTextAlignCentre);
    ASSERT_EQ(text.runs.size(), 3u);
    const struct
    {
        int32_t font;
        uint32_t flags;
        float red, green;
    } runs[] = {{1, RTextBold | RTextItalic, 1.0f, 0.0f}, {2, RTextUnderline, 0.0f, 1.0f}, {0, 0, 0.0f, 0.0f}};
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(text.runs[r]->font, runs[r].font) << r;
        EXPECT_EQ(text.runs[r]->flags, runs[r].flags) << r;
        EXPECT_FLOAT_EQ(text.runs[r]->color[0], runs[r].red) << r;
        EXPECT_FLOAT_EQ(text.runs[r]->color[1], runs[r].green) << r;
        EXPECT_FLOAT_EQ(text.runs[r]->color[2], 0.0f) << r;
        EXPECT_FLOAT_EQ(text.runs[r]->color[3], 1.0f) << r;
    }
    // Paragraph ends have formats of their own; "x" finds the first run.
    const int32_t expected[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(text.cells[i].run, expected[i]) << i;
    // The control keeps its selection.
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);

    // A face the font list lacks falls back as the list's lookup says; colour bytes are /255.
    edit->SetText(L"q");
    Format(0, 1, kRichEditStrikeOut, L"Wingdings", 0x804020u);
    text.FromRichEdit(*edit);
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_EQ(text.runs[0]->font, 0);
    EXPECT_EQ(text.runs[0]->flags, uint32_t(RTextStrikeThrough));
    // Both packings keep red lowest: 0x20 is red, 0x40 green and 0x80 blue, and the packed form
    // adds an opaque alpha on top.
    EXPECT_EQ(PackTextColor(text.runs[0]->color), 0xFF804020u);
    // The new text also ended the centring set earlier on this control.
    EXPECT_EQ(text.alignment, RTextAlignLeft);

    // An empty control gives no run at all, not a default one, so runs[0] may not be read without
    // a check.
    edit->SetText(L"");
    text.FromRichEdit(*edit);
    EXPECT_EQ(text.charCount, 0);
    EXPECT_TRUE(text.runs.empty());
}

// Channels are clamped to 0..1, scaled by 255 and cut, not rounded: 1.2 gives 0xFF, 0.5 gives
// 127.5 and so 0x7F, -0.3 gives 0. Alpha has no place in the result. Flag bits above the low four
// are dropped, as 0xF0 in the last case shows.
TEST_F(RTextRichEditTest, ToCharFormatGivesFaceEffectsAndColourBytes)
{
    const struct
    {
        int32_t font;
        uint32_t flags;
        float color[4];
        const wchar_t* face;
        uint32_t textColor;
    } cases[] = {
        {1, RTextBold | RTextStrikeThrough, {1.2f, 0.5f, 0.0f, 0.25f}, L"Times New Roman", 0x007FFFu},
        {-1, RTextItalic | RTextUnderline, {0.999f, -0.3f, 1.0f, 1.0f}, L"", 0xFF00FEu},
        {7, 0, {0.0f, 0.0f, 0.0f, 1.0f}, L"", 0u},
        {3, 0xF0u | RTextBold, {0.1f, 0.2f, 0.3f, 1.0f}, L"A Face Name Of Forty Characters", 0x4C3319u},
    };
    for (const auto& c : cases) {
        RTextRun run;
        run.font = c.font;
        run.flags = c.flags;
        std::copy(c.color, c.color + 4, run.color);
        RichEditCharFormat format;
        // A stale value, to show that ToCharFormat resets the whole structure and not just the
        // fields it fills.
        format.height = 99;
        run.ToCharFormat(format);
        // The size of the Windows CHARFORMATW structure, by which the control tells which form of
        // the format it was given.
        EXPECT_EQ(format.size, 92u);
        EXPECT_EQ(format.mask, 0x6000000Fu);
        EXPECT_EQ(format.effects, c.flags & 0xFu);
        EXPECT_EQ(format.textColor, c.textColor) << c.font;
        EXPECT_EQ(format.Face(), c.face);
        EXPECT_EQ(format.height, 0);
    }
}

TEST_F(RTextRichEditTest, RoundTripThroughTheControlKeepsCharactersRunsAndAlignment)
{
    RText text;
    text.SetText(L"ab\ncd", 1, RTextBold | RTextUnderline, RTextAlignRight, 0x80336699u, false);
    auto second = std::make_unique<RTextRun>();
    second->font = 2;
    second->flags = RTextItalic | RTextStrikeThrough;
    second->color[0] = 0.25f;
    second->color[1] = 1.5f;
    text.runs.push_back(std::move(second));
    // The runs go 0, 1, 0, 0, 1, so the reader has to recognise a format it met earlier instead of
    // opening a run at each change.
    text.cells[1].run = text.cells[4].run = 1;
    Fill(text);
    EXPECT_EQ(edit->GetTextLength(), 5);

    RText back;
    back.FromRichEdit(*edit);
    EXPECT_EQ(PlainTextOf(back), L"ab\ncd");
    EXPECT_EQ(back.alignment, RTextAlignRight);
    ASSERT_EQ(back.runs.size(), 2u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(back.cells[i].run, text.cells[i].run) << i;
    // Colours to 8 bits a channel, come back opaque.
    const uint32_t colours[] = {0xFF336699u, 0xFF00FF3Fu};
    for (size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(back.runs[r]->font, text.runs[r]->font);
        EXPECT_EQ(back.runs[r]->flags, text.runs[r]->flags);
        EXPECT_EQ(PackTextColor(back.runs[r]->color), colours[r]);
    }
    // The first pass has already made the colours opaque whole bytes, so a second pass has nothing
    // more to lose and the two records must agree digit for digit.
    std::wstring hex, again;
    back.ToString(hex);
    RText reread;
    reread.FromString(hex);
    Fill(reread);
    RText last;
    last.FromRichEdit(*edit);
    last.ToString(again);
    EXPECT_EQ(again, hex);
}

// A run keeps a text format and a brush that Layout fills in. A new colour drops only the brush, a
// new font drops the format, ReleaseCache drops both, and a copy starts with neither.
TEST_F(RTextRichEditTest, RunCachesGoWithTheirCause)
{
    RText text;
    text.SetText(L"ab", 0, RTextBold, 0, 0xff0000ffu, false);
    text.Layout(nullptr, 1.0f, 0.5f, false);
    RTextRun& run = *text.runs[0];
    ASSERT_TRUE(run.format);
    EXPECT_TRUE(run.hasBrush);
    EXPECT_FLOAT_EQ(run.brush[3], 0.5f);
    // Without recreate the kept brush answers, whatever is asked.
    EXPECT_FLOAT_EQ(run.GetBrush(1.0f, true, false)[3], 0.5f);
    EXPECT_FLOAT_EQ(run.GetBrush(1.0f, true, true)[3], 1.0f);

    RText copy;
    copy.Assign(text);
    EXPECT_FALSE(copy.runs[0]->format);
    EXPECT_FALSE(copy.runs[0]->hasBrush);

    text.SetColor(0xff00ff00u);
    EXPECT_FALSE(text.runs[0]->hasBrush);
    EXPECT_TRUE(text.runs[0]->format);
    text.SetFont(1);
    EXPECT_FALSE(text.runs[0]->format);
    text.Layout(nullptr, 1.0f, 1.0f, false);
    ASSERT_TRUE(text.runs[0]->format && text.runs[0]->hasBrush);
    text.runs[0]->ReleaseCache();
    EXPECT_FALSE(text.runs[0]->format);
    EXPECT_FALSE(text.runs[0]->hasBrush);
}

TEST_F(RTextRichEditTest, TextFormatsComeFromTheFontEntries)
{
    // A regular entry takes weight and style from the flags; an entry of its own weight or
    // style keeps it.
    FontEntry& light = RichFonts()[2];
    light.resolved = true;
    light.family = L"DejaVu Sans";
    light.weight = 300;
    light.style = 1;
    light.stretch = 3;
    RText text;
    text.SetText(L"ab", 0, RTextBold | RTextItalic, 0, 0xff000000u, false);
    // The copy asks for bold italic as well, so whatever differs between the two styles comes from
    // the font entries alone.
    text.runs.push_back(std::make_unique<RTextRun>(*text.runs[0]));
    text.runs[1]->font = 2;
    text.cells[1].run = 1;
    text.Layout(nullptr, 1.0f, 1.0f, false);
    ASSERT_TRUE(text.layout);
    ASSERT_EQ(text.layout->runs.size(), 2u);
    const TextInkStyle& arial = text.layout->runs[0].style;
    EXPECT_EQ(arial.family, RichFonts()[0].family);
    EXPECT_FALSE(arial.family.empty());
    // Here the flags decide: RTextBold gives weight 700 and RTextItalic gives style 2.
    EXPECT_EQ(arial.weight, 700);
    EXPECT_EQ(arial.style, 2);
    EXPECT_EQ(arial.stretch, 5);
    const TextInkStyle& own = text.layout->runs[1].style;
    EXPECT_EQ(own.family, L"DejaVu Sans");
    // The run's bold italic flags do not override the entry's 300 and 1.
    EXPECT_EQ(own.weight, 300);
    EXPECT_EQ(own.style, 1);
    EXPECT_EQ(own.stretch, 3);
}

} // namespace
