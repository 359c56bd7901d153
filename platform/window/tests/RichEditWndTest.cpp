// The rich edit: characters and positions as the platform's rich edits count them, formats of a
// selection with what is uniform over it, and paragraph alignment, on Qt's offscreen platform.
#include "platform/window/RichEditWnd.h"
#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RichEditWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartWindowSystem());
        parent = std::make_unique<Wnd>();
        ASSERT_TRUE(parent->CreatePopup(nullptr, {0, 0, 300, 200}, 0));
        edit = std::make_unique<RichEditWnd>();
        ASSERT_TRUE(edit->Create(parent.get(), {0, 0, 300, 200}, 3065));
    }
    void TearDown() override
    {
        edit->DestroyWindow();
        parent->DestroyWindow();
        StopWindowSystem();
    }

    RichEditCharFormat FormatOf(int start, int end)
    {
        edit->SetSel(start, end);
        RichEditCharFormat format;
        edit->GetSelectionCharFormat(format);
        return format;
    }
    void Apply(int start, int end, uint32_t mask, uint32_t effects, const wchar_t* face = L"", uint32_t color = 0)
    {
        RichEditCharFormat format;
        format.mask = mask;
        format.effects = effects;
        format.SetFace(face);
        format.textColor = color;
        edit->SetSel(start, end);
        edit->SetSelectionCharFormat(format);
    }

    std::unique_ptr<Wnd> parent;
    std::unique_ptr<RichEditWnd> edit;
};

TEST_F(RichEditWndTest, ParagraphEndsAreOneCarriageReturnAndLineBreaksVerticalTabs)
{
    edit->SetText(L"ab\ncd\r\nef\rg\vh");
    EXPECT_EQ(edit->GetTextLength(), 12);
    EXPECT_EQ(edit->GetText(), L"ab\rcd\ref\rg\vh");
    edit->SetSel(3, 5);
    EXPECT_EQ(edit->GetSelText(), L"cd");
    edit->SetSel(2, 3);
    EXPECT_EQ(edit->GetSelText(), L"\r");
    int start = 0, end = 0;
    edit->SetSel(9, -1);
    edit->GetSel(start, end);
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 12);
    edit->SetSel(40, 50); // past the end: the end
    edit->GetSel(start, end);
    EXPECT_EQ(start, 12);
    EXPECT_EQ(end, 12);

    edit->SetText(L"");
    EXPECT_EQ(edit->GetTextLength(), 0);
    EXPECT_EQ(edit->GetText(), L"");
}

TEST_F(RichEditWndTest, SelectionFormatsReportWhatIsUniform)
{
    edit->SetText(L"abcd\nef");
    // Plain text: the default face, the control's own colour, nothing set.
    RichEditCharFormat plain = FormatOf(0, 7);
    EXPECT_EQ(plain.size, 92u);
    EXPECT_EQ(plain.Face(), L"Arial");
    EXPECT_EQ(plain.effects, uint32_t(kRichEditAutoColor));
    EXPECT_EQ(plain.mask & (kRichEditMaskFace | kRichEditMaskColor | 0xFu), kRichEditMaskFace | kRichEditMaskColor | 0xFu);

    Apply(0, 2, kRichEditBold | kRichEditUnderline | kRichEditMaskFace | kRichEditMaskColor,
          kRichEditBold | kRichEditUnderline, L"Times New Roman", 0x0000FFu);
    const RichEditCharFormat bold = FormatOf(0, 2);
    EXPECT_EQ(bold.effects, uint32_t(kRichEditBold | kRichEditUnderline));
    EXPECT_EQ(bold.mask & 0xFu, 0xFu);
    EXPECT_EQ(bold.Face(), L"Times New Roman");
    EXPECT_EQ(bold.textColor, 0x0000FFu);

    // Across the change: bold, underline, face and colour differ; italic and strike-out agree.
    const RichEditCharFormat mixed = FormatOf(1, 3);
    EXPECT_EQ(mixed.mask & 0xFu, uint32_t(kRichEditItalic | kRichEditStrikeOut));
    EXPECT_EQ(mixed.mask & (kRichEditMaskFace | kRichEditMaskColor), 0u);

    // Clearing one effect leaves the others; a paragraph end has a format of its own.
    Apply(0, 4, kRichEditUnderline, 0);
    EXPECT_EQ(FormatOf(0, 1).effects & 0xFu, uint32_t(kRichEditBold));
    Apply(4, 5, kRichEditItalic, kRichEditItalic);
    EXPECT_EQ(FormatOf(4, 5).effects & 0xFu, uint32_t(kRichEditItalic));
    EXPECT_EQ(FormatOf(3, 4).effects & 0xFu, 0u);
    EXPECT_EQ(FormatOf(5, 6).effects & 0xFu, 0u);

    // An empty selection takes the format as the one that typing there will give, until the
    // selection is set again.
    Apply(6, 6, kRichEditStrikeOut | kRichEditMaskColor, kRichEditStrikeOut, L"", 0x102030u);
    RichEditCharFormat typing;
    edit->GetSelectionCharFormat(typing);
    EXPECT_EQ(typing.effects & 0xFu, uint32_t(kRichEditStrikeOut));
    EXPECT_EQ(typing.textColor, 0x102030u);
    EXPECT_EQ(FormatOf(6, 7).effects & 0xFu, 0u);
}

TEST_F(RichEditWndTest, FaceNamesKeepAtMostThirtyOneUnits)
{
    RichEditCharFormat format;
    format.SetFace(std::wstring(40, L'x'));
    EXPECT_EQ(format.Face(), std::wstring(31, L'x'));
    EXPECT_EQ(format.faceName[31], u'\0');
    // A pair that would be cut in half is left out whole.
    format.SetFace(std::wstring(30, L'y') + L"\U0001F600z");
    EXPECT_EQ(format.Face(), std::wstring(30, L'y'));
    format.SetFace(L"Arial");
    EXPECT_EQ(format.Face(), L"Arial");
}

TEST_F(RichEditWndTest, AlignmentAppliesToTheWholeTextAndKeepsTheSelection)
{
    edit->SetText(L"one\ntwo\nthree");
    edit->SetSel(5, 6);
    EXPECT_EQ(RichEditGetAlignment(*edit), 0);
    const struct
    {
        int set, read;
    } cases[] = {{1, 1}, {2, 2}, {0, 0}, {7, 0}};
    for (const auto& c : cases) {
        RichEditSetAlignment(*edit, c.set);
        EXPECT_EQ(RichEditGetAlignment(*edit), c.read) << c.set;
        int start = 0, end = 0;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 5);
        EXPECT_EQ(end, 6);
        edit->SetSel(0, 0);
        EXPECT_EQ(RichEditGetAlignment(*edit), c.read) << "first paragraph, " << c.set;
        edit->SetSel(5, 6);
    }
    // Justified text reads as left.
    edit->SetParaAlignment(kRichEditAlignJustify);
    EXPECT_EQ(edit->GetParaAlignment(), int(kRichEditAlignJustify));
    EXPECT_EQ(RichEditGetAlignment(*edit), 0);
}

TEST(RichEditWndUncreated, AnswersEmpty)
{
    RichEditWnd edit;
    EXPECT_EQ(edit.GetTextLength(), 0);
    EXPECT_EQ(edit.GetText(), L"");
    RichEditCharFormat format;
    format.mask = 5;
    edit.GetSelectionCharFormat(format);
    EXPECT_EQ(format.mask, 0u);
    EXPECT_EQ(RichEditGetAlignment(edit), 0);
    RichEditSetAlignment(edit, 2);
}

} // namespace
