/*
 * Checks the text form of texture references: solid colours, gradients and picture paths with
 * adjustments. Each text is parsed into a record, compared field by field, written out again and
 * parsed once more, so that reading and writing stay in step. Further tests cover the information
 * carried by file names alone, namely tint tags and tile grids, and the names shown to users.
 */
#include "render/TextureSpec.h"

#include "render/TextureDisplayName.h"

#include <gtest/gtest.h>

TEST(TextureSpec, ParseAndFormat)
{
    struct Case
    {
        const wchar_t* text;
        int kind;
        uint32_t color, start, end;
        int brightness, saturation;
        uint32_t tint;
        const wchar_t* formatted; // null: as read
    };
    // Colours are decimal words with red in the lowest byte: 4278190335 is 0xFF0000FF, opaque red.
    // The older form without the C has red in the third byte, so 16711680 = 0xFF0000 is the same
    // red. Brightness -20 is written as 2^32 - 20 = 4294967276 while saturation keeps its minus
    // sign, and brightness 150 is limited to 100. Adjustments that are all zero are left out when
    // writing.
    const Case cases[] = {
        {L"*0*C4278190335", 0, 0xFF0000FFu, 0, 0xFFFFFFFFu, 0, 0, 0, nullptr},
        {L"*0*16711680", 0, 0xFF0000FFu, 0, 0xFFFFFFFFu, 0, 0, 0, L"*0*C4278190335"}, // older colour form
        {L"*0*C0", 0, 0, 0, 0xFFFFFFFFu, 0, 0, 0, nullptr},
        {L"*1*C4278190335*C4278255360", 1, 0, 0xFF0000FFu, 0xFF00FF00u, 0, 0, 0, nullptr},
        {L"*0*C1*C2", 2, 0, 0, 0xFFFFFFFFu, 0, 0, 0, L""}, // wrong field count: a picture of no path
        {L"data\\a.jpg*2*-20*0*0*0", 2, 0, 0, 0xFFFFFFFFu, -20, 0, 0, L"data\\a.jpg*2*4294967276*0*0*0*0"},
        {L"data\\a.jpg*2*4294967276*0*-30*0*0", 2, 0, 0, 0xFFFFFFFFu, -20, -30, 0,
         L"data\\a.jpg*2*4294967276*0*-30*0*0"},
        {L"data\\a.jpg*2*150*0*0*0*0", 2, 0, 0, 0xFFFFFFFFu, 100, 0, 0, L"data\\a.jpg*2*100*0*0*0*0"},
        {L"data\\a.jpg*3*5*5*5*5", 2, 0, 0, 0xFFFFFFFFu, 0, 0, 0, L"data\\a.jpg"},
        {L"data\\a.jpg*2*0*0*0*0*0", 2, 0, 0, 0xFFFFFFFFu, 0, 0, 0, L"data\\a.jpg"},
        {L"data\\tex\\wall_$T8040FF.jpg", 2, 0, 0, 0xFFFFFFFFu, 0, 0, 0xFFFF4080u,
         L"data\\tex\\wall_$T8040FF.jpg*2*0*0*0*0*4294918272"},
        {L"data\\tex\\wall_$T8040FF.png", 2, 0, 0, 0xFFFFFFFFu, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Narrows one character at a time, which is enough because the case texts are plain ASCII.
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
        TextureSpec spec;
        ParseTextureSpec(c.text, spec);
        EXPECT_EQ(spec.kind, c.kind);
        EXPECT_EQ(spec.color, c.color);
        EXPECT_EQ(spec.startColor, c.start);
        EXPECT_EQ(spec.endColor, c.end);
        EXPECT_EQ(spec.brightness, c.brightness);
        EXPECT_EQ(spec.saturation, c.saturation);
        EXPECT_EQ(spec.tint, c.tint);
        EXPECT_EQ(FormatTextureSpec(spec), c.formatted ? c.formatted : c.text);
        // What the writer wrote reads back to the same record.
        TextureSpec again;
        ParseTextureSpec(FormatTextureSpec(spec), again);
        // Comparing the written texts covers the fields of the record without an equality
        // operator.
        EXPECT_EQ(FormatTextureSpec(again), FormatTextureSpec(spec));
    }
    EXPECT_EQ(FormatColorTextureSpec(0xFF0000FFu), L"*0*C4278190335");
}

TEST(TextureSpec, TintTagInAJpegName)
{
    std::wstring name;
    // The tag gives red, green, blue as 80, 40, FF. The result has red in the lowest byte and a
    // full alpha, hence 0xFFFF4080.
    EXPECT_EQ(ParseTintFromName(L"data\\tex\\wall_$T8040FF.jpg", &name), 0xFFFF4080u);
    EXPECT_EQ(name, L"data\\tex\\wall.jpg");
    EXPECT_EQ(ParseTintFromName(L"wall_$T8040FF.JPG", &name), 0xFFFF4080u);
    EXPECT_EQ(ParseTintFromName(L"wall_$T8040FF.png", &name), 0u);
    // Without a match the name comes back unchanged, tag included.
    EXPECT_EQ(name, L"wall_$T8040FF.png");
    // Five hex digits do not make a tag. The name argument may be left out.
    EXPECT_EQ(ParseTintFromName(L"wall_$T8040F.jpg"), 0u);
}

TEST(TextureSpec, TileGridOfADdsName)
{
    struct Case
    {
        const wchar_t* name;
        int columns, rows;
    };
    // The grid is read from the last underscore group, so a_b_16x8 gives 16 by 8. It needs a dds
    // extension in either case, text before the underscore and counts above zero; otherwise the
    // grid is 1 by 1.
    const Case cases[] = {{L"data\\fx\\smoke_4x2.dds", 4, 2}, {L"data\\fx\\smoke_4x2.png", 1, 1},
                          {L"data\\fx\\smoke4x2.dds", 1, 1},  {L"data\\fx\\smoke_0x2.dds", 1, 1},
                          {L"data\\fx\\a_b_16x8.DDS", 16, 8}, {L"data\\fx\\_4x2.dds", 1, 1}};
    for (const Case& c : cases) {
        // Starting from 0 proves that the parser itself writes the 1 by 1 fallback.
        int columns = 0, rows = 0;
        ParseTileGridFromName(c.name, &columns, &rows);
        EXPECT_EQ(columns, c.columns) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST(TextureSpec, DisplayNames)
{
    // Channels are shown in decimal from the lowest byte up, so 0xFF0000FF reads 255, 0, 0.
    // Pictures show their path without the adjustments.
    EXPECT_EQ(GetTextureDisplayName(L"*0*C4278190335"), L"Color R=255, G=0, B=0");
    EXPECT_EQ(GetTextureDisplayName(L"*1*C4278190335*C4294967295"), L"Gradient 255,0,0 - 255,255,255");
    EXPECT_EQ(GetTextureDisplayName(L"data\\a.jpg*2*10*0*0*0*0"), L"data\\a.jpg");
}
