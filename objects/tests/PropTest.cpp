/*
 * Checks how property rows carry values and parameters as text: the makers turn numbers into
 * strings, the parsers take a parameter string apart again, PropList replaces and updates rows by
 * id, and MergeValue cuts a row down to what it shares with another. Most expectations compare
 * whole strings, so the number of decimals and the order of the fields are part of what is held
 * fixed. Each test builds its own rows and passes no state to the next.
 */
#include "objects/properties/PropList.h"

#include <gtest/gtest.h>

TEST(Prop, MakersEncodeEmptyAndNoSelectionValues)
{
    struct Case
    {
        Prop row;
        const wchar_t* value;
    };
    // The number makers reserve 9999999 and 2147483647 for an empty value and their negatives for
    // no selection, while MakeTyped uses -2 and -1. The count of -3 shows that other negative
    // numbers stay numbers. The colour 4278190335 is above the signed 32-bit range, so it has to
    // be printed unsigned.
    const Case cases[] = {
        {Prop::MakeFloat(1, 1, 9999999.0f, 2, 0, 10, L"Width"), L""},
        {Prop::MakeFloat(1, 1, -9999999.0f, 2, 0, 10, L"Width"), L"(NOSEL)"},
        {Prop::MakeFloat(1, 1, 1.5f, 2, 0, 10, L"Width"), L"1.500000"},
        {Prop::MakeInt(2, 2147483647, 0, 9, L"Count"), L""},
        {Prop::MakeInt(2, -2147483647, 0, 9, L"Count"), L"(NOSEL)"},
        {Prop::MakeInt(2, -3, 0, 9, L"Count"), L"-3"},
        {Prop::MakeChoice(3, 1, L"On"), L"1"},
        {Prop::MakeTyped(4, -1, 13, L"List,a,b", {}), L"(NOSEL)"},
        {Prop::MakeTyped(4, -2, 13, L"List,a,b", {}), L""},
        {Prop::MakeTyped(4, 1, 13, L"List,a,b", {}), L"1"},
        {Prop::MakeColor(5, 4278190335u, L"Colour"), L"4278190335"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.row.value, c.value) << c.row.id;
}

TEST(Prop, NumberRowParamsSubstituteSoftBounds)
{
    // The soft minimum is given as -9999999, so the row repeats the hard minimum 2 in its place,
    // while the soft maximum 12 stands beside the hard 20.
    const Prop row = Prop::MakeFloat(1, 1, 3.0f, 2, 2.0f, 20.0f, L"Height", -9999999.0f, 12.0f);
    EXPECT_EQ(row.type, 4);
    EXPECT_EQ(row.params, L"1,2,2.000000,20.000000,2.000000,12.000000,Height");
    EXPECT_EQ(row.extra1, L"1");
    EXPECT_EQ(row.extra2, L"0");
    const Prop::NumberParams parsed = row.ParseNumberParams();
    EXPECT_EQ(parsed.units, 1);
    EXPECT_FLOAT_EQ(parsed.softMin, 2.0f);
    EXPECT_FLOAT_EQ(parsed.softMax, 12.0f);
    EXPECT_EQ(parsed.label, L"Height");
    EXPECT_EQ(Prop::MakeInt(2, 4, 1, 8, L"N").params, L"0,0,1,8,1,8,N");

    Prop bad = row;
    // Three fields instead of the seven a number row has: the parse gives an empty label and a
    // maximum of 0.
    bad.params = L"1,2,3";
    EXPECT_EQ(bad.ParseNumberParams().label, L"");
    EXPECT_EQ(bad.ParseNumberParams().max, 0.0f);

    // A comma in the label keeps the bounds.
    Prop labelled = row;
    // Only the first six commas separate fields; what follows them is the label, commas included.
    labelled.params = L"0,2,0,10,0,10,Width, outer";
    EXPECT_EQ(labelled.ParseNumberParams().label, L"Width, outer");
    EXPECT_FLOAT_EQ(labelled.ParseNumberParams().max, 10.0f);
    EXPECT_FLOAT_EQ(labelled.ParseNumberParams().softMax, 10.0f);
}

TEST(Prop, RowParsers)
{
    // Spaces before an item are dropped and the first empty item ends the list, so the text after
    // the double comma is not offered.
    Prop list(1, L"0", 13, L"Style, Round,  Square,,Ignored", {}, L"1", 1, 0);
    const Prop::ListParams items = list.ParseListParams();
    EXPECT_EQ(items.label, L"Style");
    EXPECT_EQ(items.items, (std::vector<std::wstring>{L"Round", L"Square"}));
    EXPECT_TRUE(items.hidden);
    EXPECT_TRUE(items.modelPaths);

    Prop tabs(2, L"0", 21, L"6001,6002", {}, {}, 0, 0);
    EXPECT_EQ(tabs.ParseIntListParams(), (std::vector<int>{6001, 6002}));

    // With the flag alone, the column falls back to 0 and the column count to 2.
    Prop lineStyle(3, L"", 28, L"1", {}, {}, 0, 0);
    Prop::LineStyleParams p = lineStyle.ParseLineStyleParams();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.column, 0);
    EXPECT_EQ(p.columns, 2);
    lineStyle.params = L"0,1,3";
    p = lineStyle.ParseLineStyleParams();
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.column, 1);
    EXPECT_EQ(p.columns, 3);

    // A missing second flag counts as true and a missing first one as false, so the empty string
    // gives false and true.
    EXPECT_EQ(Prop::ParseCurveFlags(L"1"), std::make_pair(true, true));
    EXPECT_EQ(Prop::ParseCurveFlags(L"0,0"), std::make_pair(false, false));
    EXPECT_EQ(Prop::ParseCurveFlags(L""), std::make_pair(false, true));
}

TEST(PropList, SetReplacesInPlaceAndSettersIgnoreMissingIds)
{
    PropList list;
    list.Set(Prop(1, 3, L"a"));
    list.Set(Prop(2, 3, L"b"));
    list.Set(Prop(1, 3, L"c"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].value, L"c");
    EXPECT_EQ(list[1].value, L"b");

    // ValueOf gives an empty string for a missing id, just as for an empty row, so the size is
    // what proves that the setters added nothing.
    list.SetFloat(9, 1.0f);
    list.SetInt(9, 1);
    EXPECT_EQ(list.size(), 2u);
    list.SetFloat(2, 0.25f);
    EXPECT_EQ(list.ValueOf(2), L"0.250000");
    list.SetInt(1, -7);
    EXPECT_EQ(list.ValueOf(1), L"-7");
    EXPECT_EQ(list.ValueOf(9), L"");
}

TEST(Prop, MergeKeepsOnlyWhatAgrees)
{
    // Type 19 merges line by line: a line that differs is emptied but keeps its line break, so a,
    // b, c against x, b, y leaves only b, still on the second line. A different number of lines
    // empties the whole value, and a difference in case alone keeps this row's spelling.
    struct Case
    {
        int type;
        const wchar_t* mine;
        const wchar_t* theirs;
        const wchar_t* merged;
    } cases[] = {
        {19, L"a\nb", L"a\nc", L"a\n"},
        {19, L"Oak\nElm", L"OAK\nelm", L"Oak\nElm"},
        {19, L"a", L"a\nb", L""},
        {19, L"a\nb\nc", L"x\nb\ny", L"\nb\n"},
        {3, L"Deck", L"Patio", L""},
        {4, L"1.000000", L"2.000000", L""},
    };
    for (const Case& c : cases) {
        Prop mine(7, c.type, c.mine);
        mine.MergeValue(Prop(7, c.type, c.theirs));
        EXPECT_EQ(mine.value, c.merged) << c.mine << " / " << c.theirs;
    }
    EXPECT_TRUE(Prop::SameValue(L"Abc", L"aBC"));
    EXPECT_FALSE(Prop::SameValue(L"Abc", L"Abd"));
    EXPECT_TRUE(Prop::SameValue(L"(nosel)", Prop::kNoSel));
}
