/*
 * Checks how a text table is parsed, then compares entries of the designer's table with literal
 * texts. StringTable is reached through static calls, so a loaded table is shared by whatever runs
 * next in the process. The first two tests load small tables of their own, and the fixture puts
 * the designer's table back after each test.
 */
#include "core/StringTable.h"

#include "core/tests/TempFolder.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

// A test that loads or parses its own table needs TEST_F with this fixture. Otherwise its texts
// could still be there for a later test.
class StringTableFile : public ::testing::Test
{
protected:
    void TearDown() override { StringTable::LoadProgram("designer"); }
};

TEST_F(StringTableFile, ReadsEscapesAndComments)
{
    TempFolder temp;
    const auto path = temp / "strings.txt";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Load reads it. It mixes a byte order mark, a comment, both kinds of line end and an empty
    // line, none of which may show up in a text.
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBF# comment\r\n1\tOne\r\n2\tLine\\nfeed\\tand tab \\\\ back\n\n"
           "3\t\n4\tGröße\n5\tAdd %s\n";
    ASSERT_TRUE(StringTable::Load(path));
    EXPECT_EQ(StringTable::Text(1), L"One");
    EXPECT_EQ(StringTable::Text(2), L"Line\nfeed\tand tab \\ back");
    // An empty text is still an entry. Text gives the same answer for a missing number, so only
    // Has can tell the two apart.
    EXPECT_EQ(StringTable::Text(3), L"");
    EXPECT_TRUE(StringTable::Has(3));
    EXPECT_EQ(StringTable::Text(4), L"Größe");
    EXPECT_EQ(StringTable::Text(5), L"Add %s");
}

TEST_F(StringTableFile, MissingTextsAndFilesGiveEmptyTexts)
{
    // Parse answers false for this input but keeps what it could read. Of the two texts for 7, the
    // first one stays.
    EXPECT_FALSE(StringTable::Parse("7\tSeven\nnot a line\n7\tAgain\n", "test"));
    EXPECT_EQ(StringTable::Text(7), L"Seven");
    EXPECT_EQ(StringTable::Text(8), L"");
    EXPECT_FALSE(StringTable::Has(8));
    EXPECT_EQ(StringTable::Text(0), L"");
    TempFolder temp;
    EXPECT_FALSE(StringTable::Load(temp / "absent.txt"));
    // In the designer's table 9900 is "years", so an empty text shows that neither the parse nor
    // the failed load left that table in place.
    EXPECT_EQ(StringTable::Text(9900), L"");
}

TEST_F(StringTableFile, DesignerTableHoldsTheUnitWords)
{
    ASSERT_TRUE(StringTable::LoadProgram("designer"));
    // The position gives the number: "years" is 9900 and "W" is 9925. The word "m" stands at both
    // 9905 and 9919; dropping either one would shift all the words after it.
    const wchar_t* words[] = {L"years", L"year", L"y",     L"months", L"month", L"m",     L"s",
                              L"m/s",   L"ft/s", L"cm/s",  L"in/s",   L"sq m",  L"sq ft", L"cu m",
                              L"cu ft", L"L",    L"gals.", L"mm",     L"cm",    L"m",     L"ft",
                              L"in",    L"N",    L"S",     L"E",      L"W"};
    for (uint32_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(StringTable::Text(9900 + i), words[i]) << 9900 + i;
}

// The add tools' commands: menu text, tooltip and the help-bar line the tool shows while it is
// current.
TEST_F(StringTableFile, DesignerTableHoldsTheAddToolsHelpBarLines)
{
    ASSERT_TRUE(StringTable::LoadProgram("designer"));
    // Line feeds separate the three parts of a text. Command 1527 has no tooltip, so its two line
    // feeds follow each other directly. The words with a dollar sign are compared as they stand in
    // the table, and the spaces at the ends of the joined literals count.
    const struct
    {
        uint32_t id;
        const wchar_t* text;
    } commands[] = {
        {1512, L"Fountain\nAdd a Fountain\nAdd Fountain $BAR $LCLICK to add a fountain $BAR hold "
               L"$CTRL $PLUS "
               L"$LCLICK to add more than one $BAR $F1"},
        {1519, L"Overlay\nAdd an Overlay\nAdd Overlay $BAR $LCLICK to add an overlay $BAR $F1"},
        {1527, L"Roamview Camera\n\nAdd Roamview Camera $BAR $LCLICK to draw camera path $BAR "
               L"$RCLICK when done "
               L"$BAR $BACK to undo last point $BAR hold $SHIFT for 45\u00B0 constraint $BAR $F1"},
        {1539, L"Waterfall\nAdd a Waterfall\nAdd Waterfall $BAR $LCLICK to add a waterfall $BAR "
               L"hold $CTRL $PLUS "
               L"$LCLICK to add more than one $BAR $F1"},
        {1570, L"Road Stripe\nAdd a Road Stripe\nAdd Road Stripe $BAR $LCLICK to draw road stripe "
               L"$BAR $RCLICK "
               L"when done $BAR $BACK to undo last point $BAR hold $SHIFT for 45\u00B0 constraint "
               L"$BAR $F1"},
        {1571, L"Street Light\nAdd a Street Light\nAdd Street Light $BAR $LCLICK to add a Street "
               L"light $BAR hold "
               L"$CTRL $PLUS $LCLICK to add more than one $BAR $F1"},
        {1576,
         L"Guardrail\nAdd a Guardrail\nAdd a Guardrail $BAR $LCLICK to draw guardrail $BAR $RCLICK "
         L"when "
         L"done $BAR $BACK to undo last point $BAR hold $SHIFT for 45\u00B0 constraint $BAR $F1"},
        {1609, L"Stone Edging\nAdd Stone Edging\nAdd Stone Edging $BAR $LCLICK to draw Stone "
               L"Edging $BAR $RCLICK "
               L"when done $BAR $BACK to undo last point $BAR hold $SHIFT for 45\u00B0 constraint "
               L"$BAR $F1"},
        {1611, L"Animation\nAdd an Animation\nAdd an animation $BAR $LCLICK to set influence box "
               L"corners $BAR $F1"},
    };
    for (const auto& command : commands)
        EXPECT_EQ(StringTable::Text(command.id), command.text) << command.id;
}
