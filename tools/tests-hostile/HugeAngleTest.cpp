// Angles typed far outside a turn: reading and showing them ends at once (stepping by 360 from
// 1e30 never ends, and in floats no step changes it).
#include "core/Vec3.h"
#include "tools/AngleDistDlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

TEST(HugeAngle, ReadingAndShowingEndAtOnce)
{
    struct Case
    {
        const wchar_t* typed;
        float parsed; // 90 less the typed angle, in [0, 360)
    } cases[] = {
        // 1e30 as a float is 1000000015047466219876688855040, 120 above a multiple of 360.
        {L"1e30", 330},
        {L"-1e30", 210},
        // Twenty nines read as the float 100000002004087734272, 272 above a multiple of 360.
        {L"99999999999999999999", 178},
        {L"1e39", 90}, // beyond floats: no number, read as 0
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_NEAR(ParseAngleText(c.typed), c.parsed, 1e-3f) << c.typed;
        AngleDistDlg dialog(Vec3{0, 0, 0}, Vec3{0, 0, 0});
        dialog.angleText = c.typed;
        dialog.NormalizeAngleText();
        // The field shows the angle itself, a turn's remainder, which reads back as before.
        EXPECT_NEAR(ParseAngleText(dialog.angleText), c.parsed, 1e-3f) << c.typed;
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0) << c.typed;
    }
}
