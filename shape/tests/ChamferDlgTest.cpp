/*
 * Types distances into the chamfer dialog and checks the rewritten field after each edit and the
 * value kept by OnOK: inch entries are held within 0 to 36000, and text that is no number ends as
 * 0.
 */
#include "shape/ChamferDlg.h"
#include "core/Measure.h"
#include "core/tests/UnitSystem.h"

#include <gtest/gtest.h>

TEST(ChamferDlg, DistanceIsClampedAndShownWithTwoDecimals)
{
    UnitSystem imperial(false);
    ChamferDlg dlg;
    EXPECT_EQ(dlg.distanceText, FormatValue(kValueLength, 0.0f, 2));
    struct Case
    {
        const wchar_t* typed;
        float distance;
    };
    const Case cases[] = {{L"-5\"", 0.0f}, {L"40000\"", 36000.0f}, {L"6\"", 6.0f}, {L"nonsense", 0.0f}};
    for (const Case& c : cases) {
        std::wstring field = c.typed;
        dlg.OnDistanceEditDone(field);
        EXPECT_EQ(field, FormatValue(kValueLength, c.distance, 2)) << c.typed;
        dlg.OnOK(field);
        EXPECT_FLOAT_EQ(dlg.Distance(), c.distance) << c.typed;
    }
}
