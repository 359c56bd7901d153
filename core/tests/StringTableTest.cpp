#include "core/StringTable.h"

#include "core/tests/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

class StringTableFile : public ::testing::Test
{
protected:
    void TearDown() override { StringTable::LoadProgram("designer"); }
};

TEST_F(StringTableFile, ReadsEscapesAndComments)
{
    TempFolder temp;
    const auto path = temp / "strings.txt";
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBF# comment\r\n1\tOne\r\n2\tLine\\nfeed\\tand tab \\\\ back\n\n"
           "3\t\n4\tGröße\n5\tAdd %s\n";
    ASSERT_TRUE(StringTable::Load(path));
    EXPECT_EQ(StringTable::Text(1), L"One");
    EXPECT_EQ(StringTable::Text(2), L"Line\nfeed\tand tab \\ back");
    EXPECT_EQ(StringTable::Text(3), L"");
    EXPECT_TRUE(StringTable::Has(3));
    EXPECT_EQ(StringTable::Text(4), L"Größe");
    EXPECT_EQ(StringTable::Text(5), L"Add %s");
}

TEST_F(StringTableFile, MissingTextsAndFilesGiveEmptyTexts)
{
    EXPECT_FALSE(StringTable::Parse("7\tSeven\nnot a line\n7\tAgain\n", "test"));
    EXPECT_EQ(StringTable::Text(7), L"Seven");
    EXPECT_EQ(StringTable::Text(8), L"");
    EXPECT_FALSE(StringTable::Has(8));
    EXPECT_EQ(StringTable::Text(0), L"");
    TempFolder temp;
    EXPECT_FALSE(StringTable::Load(temp / "absent.txt"));
    EXPECT_EQ(StringTable::Text(9900), L"");
}

TEST_F(StringTableFile, DesignerTableHoldsTheUnitWords)
{
    ASSERT_TRUE(StringTable::LoadProgram("designer"));
    const wchar_t* words[] = {L"years", L"year", L"y", L"months", L"month", L"m", L"s",
                              L"m/s", L"ft/s", L"cm/s", L"in/s", L"sq m", L"sq ft", L"cu m",
                              L"cu ft", L"L", L"gals.", L"mm", L"cm", L"m", L"ft", L"in",
                              L"N", L"S", L"E", L"W"};
    for (uint32_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(StringTable::Text(9900 + i), words[i]) << 9900 + i;
}
