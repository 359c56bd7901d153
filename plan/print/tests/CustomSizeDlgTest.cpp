// The custom size dialogs: a field left is read in the user's units, held to its range and shown
// again; OK hands back the clamped texts.
#include "plan/print/CustomDrawingSizeDlg.h"
#include "plan/print/CustomLotSizeDlg.h"
#include "plan/print/CustomPrintScaleDlg.h"
#include "plan/print/tests/PrintDialogFixture.h"

namespace {

class CustomSizeDlgTest : public PrintDialogFixture
{
protected:
    // The length a paper text stands for, as the page set-up reads it back.
    static float PaperLength(std::wstring text)
    {
        AppendDefaultPaperUnit(text);
        return ParseLength(text);
    }
};

} // namespace

TEST_F(CustomSizeDlgTest, PrintScaleFieldsReadTheirUnits)
{
    struct Case
    {
        bool metric;
        const wchar_t* paper;
        float paperInches;
        const wchar_t* design;
        float designInches;
    } cases[] = {
        {false, L"0.5", 0.5f, L"1", 12},
        {true, L"0.5", 0.5f / 2.54f, L"1", 100 / 2.54f},
        {false, L"2 mm", 2 / 25.4f, L"0", 1},
        {true, L"2 mm", 2 / 25.4f, L"0", 1},
        {false, L"200", 96, L"4000'", 36000},
        {true, L"200", 200 / 2.54f, L"-3", 1},
    };
    for (const Case& c : cases) {
        UnitSystem units(c.metric);
        CustomPrintScaleDlg dialog(nullptr, 120, 1);
        const int result = Run<CustomPrintScaleDlg>(dialog, [&](CustomPrintScaleDlg& d) {
            Type(d, CustomPrintScaleDlg::kPaperEdit, c.paper);
            Type(d, CustomPrintScaleDlg::kDesignEdit, c.design);
            Command(d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // The field shows three decimals of its unit.
        EXPECT_NEAR(PaperLength(dialog.second), c.paperInches, 6e-4f) << c.paper;
        EXPECT_NEAR(ParseLength(dialog.first), c.designInches, 1e-3f * c.designInches) << c.design;
    }
}

TEST_F(CustomSizeDlgTest, DrawingSidesAreFourToTwoHundredInches)
{
    CustomDrawingSizeDlg dialog(nullptr, 25, 25);
    EXPECT_NEAR(ParseLength(dialog.first), 25, 1e-3);
    Run<CustomDrawingSizeDlg>(dialog, [&](CustomDrawingSizeDlg& d) {
        // A bare number is the large unit: 20 ft is held to 200 in; 2 in is raised to 4.
        Type(d, CustomDrawingSizeDlg::kWidthEdit, L"20");
        Type(d, CustomDrawingSizeDlg::kHeightEdit, L"2\"");
        Command(d, IDOK);
    });
    EXPECT_NEAR(ParseLength(dialog.first), 200, 1e-3);
    EXPECT_NEAR(ParseLength(dialog.second), 4, 1e-3);
}

TEST_F(CustomSizeDlgTest, ALotAboveTheLargestIsHeldAndNamedTwice)
{
    for (const bool metric : {false, true}) {
        UnitSystem units(metric);
        texts.clear();
        CustomLotSizeDlg dialog(nullptr, 3000, 3000);
        Run<CustomLotSizeDlg>(dialog, [&](CustomLotSizeDlg& d) {
            EXPECT_FLOAT_EQ(d.maxLot, metric ? 35984.254f : 36000.0f);
            Type(d, CustomLotSizeDlg::kWidthEdit, L"4000'");
            Type(d, CustomLotSizeDlg::kDepthEdit, L"5'");
            Command(d, IDOK);
        });
        EXPECT_NEAR(ParseLength(dialog.first), metric ? 35984.254f : 36000.0f, 40.0f);
        // Shown without decimals: within what the last digit holds.
        EXPECT_NEAR(ParseLength(dialog.second), 120, 0.5);
        ASSERT_EQ(texts.size(), 1u) << metric;
        const std::wstring most = FormatValue(1, metric ? 35984.254f : 36000.0f, 0);
        EXPECT_EQ(texts[0], L"The maximum lot size is " + most + L" x " + most + L".");
    }
    UnitSystem feet(false);
    EXPECT_EQ(FormatValue(1, 36000, 0), L"3000'");
}

TEST_F(CustomSizeDlgTest, OkWhileAFieldHoldsTheFocusReturnsItClamped)
{
    CustomLotSizeDlg dialog(nullptr, 3000, 3000);
    Run<CustomLotSizeDlg>(dialog, [&](CustomLotSizeDlg& d) {
        Wnd* edit = d.GetDlgItem(CustomLotSizeDlg::kDepthEdit);
        edit->SetFocus();
        edit->SetWindowText(L"9000'");
        Command(d, IDOK);
    });
    EXPECT_NEAR(ParseLength(dialog.second), 36000, 1e-3);
    EXPECT_EQ(texts.size(), 1u);
}
