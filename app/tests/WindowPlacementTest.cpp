// The main frame's stored placement: the 44-byte record and where the frame starts from it.
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks that a placement survives the trip through its byte record and that StartRect turns any
// stored rectangle into a usable one. Each case pairs a stored rectangle and a screen with the
// start expected from them.
struct StartCase
{
    const char* name;
    Rect stored;
    Rect screen;
    Rect expected;
};

WindowPlacement Stored(const Rect& normal)
{
    WindowPlacement placement;
    placement.showCmd = 1;
    placement.normal = normal;
    return placement;
}

} // namespace

TEST(WindowPlacement, RecordOfExactly44BytesReadsBack)
{
    // A negative edge and the largest 32-bit value show that the edges keep sign and full width.
    const WindowPlacement placement = Stored({-5, 10, 1280, 2147483647});
    const auto bytes = placement.ToBytes();
    EXPECT_EQ(bytes[0], 44);
    const auto back = WindowPlacement::FromBytes({bytes.begin(), bytes.end()});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->normal, placement.normal);
    EXPECT_EQ(back->showCmd, 1);
    // One byte too few and, below, one too many are both refused.
    EXPECT_FALSE(WindowPlacement::FromBytes({bytes.begin(), bytes.end() - 1}));
    std::vector<uint8_t> longer(bytes.begin(), bytes.end());
    longer.push_back(0);
    EXPECT_FALSE(WindowPlacement::FromBytes(longer));
}

TEST(WindowPlacement, StartRectKeepsTheFrameOnTheScreenAndWithinItsSides)
{
    const Rect screen{0, 0, 1920, 1080};
    // Sides are held between 200 and 16384, then the corner is moved. For "off to the right" the
    // 800 by 600 size stays, while left becomes 1920 - 200 = 1720 and top 1080 - 200 = 880. The
    // lower bound 0 wins over that limit, as the 100 by 100 screen shows.
    const StartCase cases[] = {
        {"as stored", {60, 40, 1340, 840}, screen, {60, 40, 1340, 840}},
        {"small grows to 200", {100, 100, 150, 120}, screen, {100, 100, 300, 300}},
        {"inverted grows to 200", {500, 500, 100, 100}, screen, {500, 500, 700, 700}},
        {"off to the right", {5000, 3000, 5800, 3600}, screen, {1720, 880, 2520, 1480}},
        {"negative corner", {-300, -50, 500, 550}, screen, {0, 0, 800, 600}},
        {"second screen to the left", {-1500, 100, -500, 700}, {-1920, 0, 0, 1080}, {0, 100, 1000, 700}},
        {"screen smaller than the least", {10, 10, 400, 400}, {0, 0, 100, 100}, {0, 0, 390, 390}},
        // Edges at the ends of the 32-bit range: no wrap-around, no surface of gigabytes.
        {"whole range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, screen, {0, 0, 16384, 16384}},
        {"far corner", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, screen, {1720, 880, 1920, 1080}},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(Stored(c.stored).StartRect(c.screen), c.expected) << c.name;
}
