// Styled text: the record and its hexadecimal form, style runs, layout boxes and damaged input.
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "platform/window/WindowHandle.h"
#include "render/RText.h"
#include "render/RenderHost.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A position in this list is the font number that runs carry, so the order matters: 0 is Arial, 1
// Times New Roman and 2 Courier New.
const std::vector<std::wstring> kTextFonts = {L"Arial", L"Times New Roman", L"Courier New"};

// Exact match, case included. Anything else, the empty name too, falls back to 0.
int FindTextFont(std::wstring_view family)
{
    for (size_t i = 0; i < kTextFonts.size(); ++i)
        if (kTextFonts[i] == family)
            return int(i);
    return 0;
}

std::wstring TextFontName(int index)
{
    return index >= 0 && size_t(index) < kTextFonts.size() ? kTextFonts[size_t(index)] : std::wstring();
}

class RTextTest : public ::testing::Test
{
protected:
    // The window system is started once for the whole suite, while each test gets a font host of
    // its own.
    static void SetUpTestSuite() { StartWindowSystem(); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    // The program's font list: the test's fonts.
    struct TextFonts : FakeRenderHost
    {
        int FindFontOrDefault(std::wstring_view family) override { return FindTextFont(family); }
        std::wstring GetFontName(int index) override { return TextFontName(index); }
    } m_fonts;
    // Declared after m_fonts so that it is built after the list it refers to and destroyed before
    // it.
    ScopedHost<RenderHost> m_fontsHost{m_fonts};
};

std::wstring PlainOf(const RText& text)
{
    std::wstring out;
    text.GetPlainText(out);
    return out;
}

TEST_F(RTextTest, EmptyTextHasItsDefaults)
{
    RText text;
    text.Layout(nullptr, 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(text.boxWidth, 0.1f);
    EXPECT_FLOAT_EQ(text.boxHeight, 0.1f);
    DynMemStream stream;
    text.Serialize(stream);
    // Four zero bytes are a cell count of 0; with no cells the record ends there, with no run
    // count, alignment or trim flag.
    EXPECT_EQ(stream.Bytes(), std::vector<uint8_t>(4, 0));
    std::wstring hex;
    text.ToString(hex);
    // The marker 12342211, the byte count 00000004 and then the four bytes of the record.
    EXPECT_EQ(hex, L"123422110000000400000000");
    EXPECT_EQ(text.GetColor(), 0xff000000u);
    EXPECT_EQ(text.GetStyleFlags(), L"1111");
    // Filled beforehand to show that the output string is replaced, not appended to.
    std::wstring plain = L"x";
    EXPECT_EQ(text.GetPlainText(plain), 0);
    EXPECT_EQ(plain, L"");
}

TEST_F(RTextTest, RecordLayoutAndRoundTrip)
{
    RText text;
    text.SetText(L"Ab", 1, RTextBold | RTextUnderline, RTextAlignRight, 0x80FF0000u, true);
    std::wstring hex;
    text.ToString(hex);
    // 4 + 4 + (4 + 15 x 2 + 4 + 16) + 4 + 1 + 2 x 8 bytes.
    const size_t bytes = 4 + 4 + 4 + 30 + 4 + 16 + 4 + 1 + 16;
    EXPECT_EQ(hex.size(), 16 + 2 * bytes);
    // The byte count is written as a plain hexadecimal number, 0x53 for 83, while the numbers
    // inside the record go byte by byte with the lowest first, so a cell count of 2 reads
    // 02000000.
    EXPECT_EQ(hex.substr(0, 16), L"1234221100000053");
    EXPECT_EQ(hex.substr(16, 16), L"0200000001000000"); // two cells, one run

    RText back;
    back.FromString(hex);
    EXPECT_EQ(PlainOf(back), L"Ab");
    ASSERT_EQ(back.runs.size(), 1u);
    EXPECT_EQ(back.runs[0]->font, 1);
    EXPECT_EQ(back.runs[0]->flags, RTextBold | RTextUnderline);
    EXPECT_EQ(back.GetColor(), 0x80FF0000u);
    EXPECT_EQ(back.alignment, RTextAlignRight);
    EXPECT_TRUE(back.trimToInk);
    std::wstring again;
    back.ToString(again);
    EXPECT_EQ(again, hex);

    // A font the reading machine lacks becomes Arial.
    RText missing;
    // Runs are stored by font name, not number. Number 7 has no name here, so an empty one is
    // written and the lookup answers 0 when it is read.
    missing.SetText(L"x", 7, 0, 0, 0xff000000u, false);
    missing.ToString(hex);
    back.FromString(hex);
    EXPECT_EQ(back.runs[0]->font, 0);
}

// Text that starts with the marker but has no record behind it is kept whole, marker included. The
// font, flags, colour and trim arguments are not applied to it: it gets font 0, no flags, opaque
// black and no trimming.
TEST_F(RTextTest, MarkerTextThatIsNotARecordIsPlain)
{
    for (const wchar_t* user : {L"12342211", L"12342211 apples", L"12342211zz"}) {
        RText text;
        text.SetText(user, 2, RTextItalic, 1, 0xff00ff00u, true);
        EXPECT_EQ(PlainOf(text), user);
        ASSERT_EQ(text.runs.size(), 1u);
        EXPECT_EQ(text.runs[0]->font, 0);
        EXPECT_EQ(text.runs[0]->flags, 0u);
        EXPECT_EQ(text.GetColor(), 0xff000000u);
        EXPECT_FALSE(text.trimToInk);
    }
}

TEST_F(RTextTest, DamagedRecordsStayInsideTheirBytes)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t cells;
    };
    // Appends a 32-bit number with its lowest byte first, as the record stores it. Shifting the
    // unsigned form keeps the result well defined for negative values.
    auto le = [](std::vector<uint8_t>& b, int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    std::vector<uint8_t> hugeRuns, hugeName, hugeCells, badRun;
    // Three cells and a vast run count, then nothing. Reading has to give up before it makes room
    // for the runs, and no cell survives.
    le(hugeRuns, 3);
    le(hugeRuns, 0x7fffffff);
    le(hugeName, 1);
    le(hugeName, 1);
    // Two bytes a character makes this name 0x80000000 bytes, one more than a signed 32-bit size
    // can hold, so the length has to be checked without overflowing.
    le(hugeName, 0x40000000);
    // The count promises 0x7fffffff cells but the bytes hold one, and that one is kept. The record
    // has no runs, yet the kept cell must name an existing one, so reading has to supply a run.
    le(hugeCells, 0x7fffffff);
    le(hugeCells, 0);
    le(hugeCells, 0);
    hugeCells.push_back(0);
    // A cell is 8 bytes: the character at the front and the run number in the last four.
    for (uint8_t b : {uint8_t('A'), uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(0),
                      uint8_t(0)})
        hugeCells.push_back(b);
    // One run, a cell pointing at run 5.
    le(badRun, 1);
    // One run with an empty name, no flags and four zero colour floats, then alignment 0 and a
    // zero trim byte.
    le(badRun, 1);
    le(badRun, 0);
    le(badRun, 0);
    for (int i = 0; i < 4; ++i)
        le(badRun, 0);
    le(badRun, 0);
    badRun.push_back(0);
    for (uint8_t b : {uint8_t('Z'), uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(5), uint8_t(0), uint8_t(0),
                      uint8_t(0)})
        badRun.push_back(b);
    const Case cases[] = {{"run count beyond the data", hugeRuns, 0},
                          {"name beyond the data", hugeName, 0},
                          {"cell count beyond the data", hugeCells, 1},
                          {"cell naming a missing run", badRun, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RText text;
        MemStream stream;
        stream.Attach(c.bytes.data(), c.bytes.size(), TextEncoding::Raw);
        text.Deserialize(stream);
        EXPECT_EQ(text.cells.size(), c.cells);
        EXPECT_EQ(size_t(text.charCount), text.cells.size());
        // Layout and ToString below look runs up by these numbers, so a bad one has to stop the
        // test here, before they are called.
        for (const RTextCell& cell : text.cells) {
            ASSERT_GE(cell.run, 0);
            ASSERT_LT(size_t(cell.run), text.runs.size());
        }
        text.Layout(nullptr, 1.0f, 1.0f, false);
        std::wstring hex;
        text.ToString(hex);
    }
    // A hex text shorter than its byte count.
    RText text;
    // The count says 0x1000 bytes but only six follow: a cell count of 2 and half of the run
    // count.
    text.FromString(L"1234221100001000020000000100");
    EXPECT_LE(text.cells.size(), 1u);
}

TEST_F(RTextTest, StylesColoursAndFlags)
{
    RText text;
    text.SetText(L"ab", 0, RTextItalic, 0, 0xff0000ffu, false);
    // One digit per style, in the order bold, italic, underline, strike-through: 2 sets it, 1
    // clears it, 0 leaves it alone. On italic text "2000" adds bold and keeps the rest, giving
    // 2211.
    text.SetStyleFlags(L"2000");
    EXPECT_EQ(text.runs[0]->flags, RTextBold | RTextItalic);
    EXPECT_EQ(text.GetStyleFlags(), L"2211");
    text.SetStyleFlags(L"1111");
    EXPECT_EQ(text.GetStyleFlags(), L"1111");
    // Not four digits long, so it changes nothing.
    text.SetStyleFlags(L"22");
    EXPECT_EQ(text.GetStyleFlags(), L"1111");

    // A target that is no flag text counts as 1111, so applying 0210 sets the second digit and
    // leaves 1211.
    std::wstring target = L"xx";
    ApplyStyleFlagText(target, L"0210");
    EXPECT_EQ(target, L"1211");
    EXPECT_EQ(FormatStyleFlags(RTextUnderline), L"1121");

    text.SetColor(0x40302010u);
    EXPECT_EQ(text.GetColor(), 0x40302010u);
    auto second = std::make_unique<RTextRun>(*text.runs[0]);
    second->color[1] += 0.01f;
    text.runs.push_back(std::move(second));
    text.cells[1].run = 1;
    // Runs of different colours have no common colour, and 0 stands for that. Transparent black
    // would give the same answer.
    EXPECT_EQ(text.GetColor(), 0u);
    std::wstring plain;
    EXPECT_EQ(text.GetPlainText(plain), -1);

    // The alpha is the 0.5 passed in, not the colour's own 0x40 / 255, about 0.25. Red is
    // converted too: the run holds about 0.063 and the brush about 0.216.
    const float* brush = text.runs[0]->GetBrush(0.5f, true, true);
    EXPECT_NEAR(brush[0], 0.2158f, 1e-3f);
    EXPECT_FLOAT_EQ(brush[3], 0.5f);
}

// Layout changes the text itself: it drops trailing spaces, joins runs that are equal and
// renumbers the cells. Cell indexes and run numbers taken before a Layout may not hold after it.
TEST_F(RTextTest, CompactTrimsAndMergesRuns)
{
    RText text;
    text.SetText(L"word   ", 0, 0, 0, 0xff000000u, false);
    // An exact copy of run 0, so the two are joined by their contents although the cells name
    // different numbers.
    text.runs.push_back(std::make_unique<RTextRun>(*text.runs[0]));
    text.cells[2].run = 1;
    text.Layout(nullptr, 1.0f, 1.0f, false);
    EXPECT_EQ(PlainOf(text), L"word");
    EXPECT_EQ(text.runs.size(), 1u);
    EXPECT_EQ(text.cells[2].run, 0);

    // A lone space is not trimmed away, so the text does not become empty.
    RText space;
    space.SetText(L" ", 0, 0, 0, 0xff000000u, false);
    space.Layout(nullptr, 1.0f, 1.0f, false);
    EXPECT_EQ(PlainOf(space), L" ");

    RText lines;
    lines.SetText(L"a\nb\nc", 0, 0, 0, 0xff000000u, false);
    lines.Layout(nullptr, 1.5f, 1.0f, false);
    EXPECT_EQ(lines.lineCount, 3);
    // Three lines at spacing 1.5 are about 4.5 units high.
    EXPECT_GT(lines.boxHeight, 3.0f);
    EXPECT_LT(lines.boxHeight, 5.0f);
}

TEST_F(RTextTest, TrimToInkMovesTheBoxTop)
{
    RText loose, tight;
    // Letters without ascenders, so the ink starts clearly below the top of the line and trimming
    // has something to remove.
    loose.SetText(L"ace", 0, 0, 0, 0xff000000u, false);
    tight.SetText(L"ace", 0, 0, 0, 0xff000000u, true);
    loose.Layout(nullptr, 1.0f, 1.0f, false);
    tight.Layout(nullptr, 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(loose.inkTop, 0.0f);
    EXPECT_GT(tight.inkTop, 0.0f);
    EXPECT_GT(loose.boxHeight, tight.boxHeight);
    EXPECT_GT(tight.boxWidth, 0.5f);
}

TEST_F(RTextTest, ReplaceKeepsTheRunOfTheOccurrence)
{
    RText text;
    text.SetText(L"a-b-c", 0, 0, 0, 0xff000000u, false);
    text.runs.push_back(std::make_unique<RTextRun>());
    // The second hyphen, at index 3, is in a run of its own. Both characters that replace it must
    // take that run; they land at 4 and 5 because the first replacement moved everything up by
    // one.
    text.cells[3].run = 1;
    // The new text contains the old, so the search has to go on behind what was inserted or it
    // would never end.
    text.Replace(L"-", L"--");
    EXPECT_EQ(PlainOf(text), L"a--b--c");
    EXPECT_EQ(text.charCount, 7);
    EXPECT_EQ(text.cells[4].run, 1);
    EXPECT_EQ(text.cells[5].run, 1);
    text.Replace(L"", L"x"); // would match everywhere: nothing happens
    EXPECT_EQ(PlainOf(text), L"a--b--c");
    text.Replace(L"--", L"");
    EXPECT_EQ(PlainOf(text), L"abc");
}

// The copy is made before a changes colour. If the two texts shared run objects, b would turn
// white as well.
TEST_F(RTextTest, AssignCopiesRunsOfItsOwn)
{
    RText a, b;
    a.SetText(L"hi", 2, RTextBold, 1, 0xff123456u, true);
    b.Assign(a);
    a.SetColor(0xffffffffu);
    EXPECT_EQ(PlainOf(b), L"hi");
    EXPECT_EQ(b.GetColor(), 0xff123456u);
    EXPECT_EQ(b.alignment, 1);
    EXPECT_TRUE(b.trimToInk);
}

} // namespace
