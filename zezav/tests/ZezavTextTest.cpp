// The photo text: the plan text with a plain "Height" size row, saved as the plan text is.
#include "zezav/ZezavText.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"

#include <gtest/gtest.h>

using namespace zezavtest;

namespace {

// Compares the photo text with CadText, first through the default rows and the rows of an object
// that has been set up, then through saved text. The string table is loaded once before the tests,
// because the size row is searched for a table text.
class ZezavTexts : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
};

TEST_F(ZezavTexts, TheSizeRowIsAPlainHeightOfSix)
{
    ZezavText::InitDefaultProps();
    const Prop* row = ZezavText::DefaultProps().Find(17);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(std::wcstof(row->value.c_str(), nullptr), 6.0f);
    EXPECT_EQ(row->params.substr(0, 4), L"0,0,") << "plain number, 0 decimals";
    EXPECT_NE(row->params.find(L"1.000000,100.000000"), std::wstring::npos);
    EXPECT_NE(row->params.find(StringTable::Text(6303)), std::wstring::npos);
    // Every other row is the plan text's.
    CadText::InitDefaultProps();
    EXPECT_EQ(ZezavText::DefaultProps().Find(14)->value, CadText::DefaultProps().Find(14)->value);

    ZezavText t;
    t.Setup({10, 0, 20}, L"Hi", 0, 0, 0xFF000000u, 12, 0, 0, 1, 0);
    PropList rows;
    t.GetProps(rows);
    // The object's own height of 12 takes the place of the default 6, while the range stays 1 to
    // 100.
    ASSERT_NE(rows.Find(17), nullptr);
    EXPECT_FLOAT_EQ(std::wcstof(rows.Find(17)->value.c_str(), nullptr), 12.0f);
    EXPECT_NE(rows.Find(17)->params.find(L"1.000000,100.000000"), std::wstring::npos);
}

TEST_F(ZezavTexts, SavedAsThePlanTextUnderItsOwnClass)
{
    ZezavText t;
    t.Setup({10, 0, 20}, L"Hi", 0, 0, 0xFF000000u, 12, 30, 1, 1, 0);
    CadText plan;
    plan.Setup({10, 0, 20}, L"Hi", 0, 0, 0xFF000000u, 12, 30, 1, 1, 0);
    // Equal Setup arguments give equal saved text, so these lines do not tell the two classes
    // apart; the class name is checked separately for that reason.
    EXPECT_EQ(SavedText(t), SavedText(plan));
    EXPECT_STREQ(t.ClassName(), L"ZezavText");
    ZezavText back;
    LoadText(back, SavedText(t));
    EXPECT_FLOAT_EQ(back.Height, 12.0f);
    EXPECT_EQ(SavedText(back), SavedText(t));
}

} // namespace
