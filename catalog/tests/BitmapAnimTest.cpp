// The preview slide show: its timing on the program clock, what a paint draws, and the shows the
// library's information panel makes for season and time-of-day strips.
#include "catalog/browser/BitmapAnim.h"
#include "catalog/tests/PatternStrip.h"
#include "core/ProgramClock.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "platform/draw/DrawContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

uint64_t g_now = 0;

// The program clock at the test's command, and the log lines the test causes.
class SlideShow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_now = 0;
        SetProgramMillisecondClock([] { return g_now; });
    }
    void TearDown() override { SetProgramMillisecondClock(nullptr); }

    static void At(double seconds) { g_now = uint64_t(seconds * 1000.0 + 0.5); }

    // Two slides of 2 s fading from 1 s, started at 0.
    static void AddTwoSlides(BitmapAnim& show, const wchar_t* first, const wchar_t* second)
    {
        show.AddFrame(first, 0, 2.0f, 1.0f);
        show.AddFrame(second, 1, 2.0f, 1.0f);
        At(0.0);
        show.Restart();
    }
    // A paint of the show over a picture of one colour.
    static DrawBitmap PaintOver(BitmapAnim& show, int side, Color background, const Rect& bind,
                                const Rect& dest)
    {
        DrawBitmap target(side, side);
        target.Fill(background);
        {
            DrawContext dc(target);
            show.Paint(dc, bind, dest);
        }
        return target;
    }

    struct LineLog : CoreHostOverlay
    {
        void LogLine(std::wstring_view line) override { lines.push_back(WideToUtf8(line)); }
        std::vector<std::string> lines;
    } log;
};

// A strip of tiles, each filled with its colour (0xAARRGGBB).
DrawBitmap Strip(const std::vector<uint32_t>& tiles)
{
    DrawBitmap strip(200 * int(tiles.size()), 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < strip.Width(); ++x)
            strip.SetPixel(x, y, tiles[size_t(x / 200)]);
    return strip;
}

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;

// Each channel of the pixel within the tolerance of the expected one.
::testing::AssertionResult Near(uint32_t pixel, int r, int g, int b, int tolerance)
{
    const int got[] = {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)};
    const int want[] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") is not (" << r << ", "
                   << g << ", " << b << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(SlideShow, SlidesRunTheirDurationAndFadeIntoTheNextInTheirLastPart)
{
    BitmapAnim show(Strip({kRed, kBlue, kGreen}));
    show.AddFrame(L"First", 0, 2.0f, 1.0f);
    show.AddFrame(L"Second", 1, 2.0f, 1.0f);
    show.AddFrame(L"Third", 2, 2.0f, 1.0f);
    At(10.0);
    EXPECT_FLOAT_EQ(show.Restart(), 10.0f);

    struct Step
    {
        double at;   // program seconds
        bool update; // Update called at that time
        int current;
        float fraction;
        const wchar_t* caption;
    };
    // Duration 2 with the fade from 1 s: the next tile comes in over the second second, the
    // caption changes when it is half in, and at 2 s the next slide shows alone.
    const Step steps[] = {
        {10.0, true, 0, 0.0f, L"First"}, // a slide starts without any fade
        {10.5, true, 0, 0.0f, L"First"},
        {11.0, true, 0, 0.0f, L"First"}, // the fade starts after its start, not at it
        {11.25, true, 0, 0.25f, L"First"},
        {11.5, true, 0, 0.5f, L"Second"}, // half faded: the next slide's caption
        {11.75, true, 0, 0.75f, L"Second"},
        {12.0, false, 0, 1.0f, L"Second"}, // run out, not yet switched: fully faded
        {12.4, false, 0, 1.0f, L"Second"}, // and stays so until Update switches
        {12.4, true, 1, 0.0f, L"Second"},  // the next slide, starting now
        {14.15, true, 1, 0.75f, L"Third"},
        {14.4, true, 2, 0.0f, L"Third"},
        {16.4, true, 0, 0.0f, L"First"}, // around to the first again
    };
    for (const Step& step : steps) {
        At(step.at);
        if (step.update)
            show.Update();
        EXPECT_EQ(show.current, step.current) << step.at;
        EXPECT_NEAR(show.GetFadeFraction(), step.fraction, 1e-4) << step.at;
        EXPECT_EQ(show.ShownCaption(), step.caption) << step.at;
    }
    EXPECT_FLOAT_EQ(show.slideStart, 16.4f);
}

TEST_F(SlideShow, AClockReadingThatGoesBackCountsAsThePreviousOne)
{
    BitmapAnim show(Strip({kRed, kBlue}));
    show.AddFrame(L"First", 0, 2.0f, 1.0f);
    show.AddFrame(L"Second", 1, 2.0f, 1.0f);
    At(5.0);
    show.Restart();
    At(6.5);
    EXPECT_NEAR(show.GetFadeFraction(), 0.5f, 1e-4);
    // An earlier reading is 6.5 s again: the fade neither goes back nor turns negative.
    At(4.0);
    EXPECT_NEAR(show.GetFadeFraction(), 0.5f, 1e-4);
    show.Update();
    EXPECT_EQ(show.current, 0);
    EXPECT_FLOAT_EQ(show.Restart(), 6.5f);
    EXPECT_EQ(show.GetFadeFraction(), 0.0f);
}

TEST_F(SlideShow, ASlideThatEndsBeforeItsFadeLastsUntilTheFadeStartAndNeverFades)
{
    BitmapAnim show(Strip({kRed}));
    show.AddFrame(L"Only", 0, 0.5f, 1.0f);
    ASSERT_EQ(show.slides.size(), 1u);
    EXPECT_EQ(show.slides[0].duration, 1.0f);
    EXPECT_EQ(show.slides[0].fadeStart, 1.0f);
    At(0.0);
    show.Restart();
    struct Step
    {
        double at;
        float slideStart; // after Update at that time
    };
    // One slide starts again after each second, always without a fade.
    const Step steps[] = {{0.5, 0.0f}, {0.999, 0.0f}, {1.0, 1.0f},
                          {1.7, 1.0f}, {2.0, 2.0f},   {3.5, 3.5f}};
    for (const Step& step : steps) {
        At(step.at);
        EXPECT_EQ(show.GetFadeFraction(), 0.0f) << step.at;
        show.Update();
        EXPECT_EQ(show.current, 0) << step.at;
        EXPECT_FLOAT_EQ(show.slideStart, step.slideStart) << step.at;
        EXPECT_EQ(show.ShownCaption(), L"Only");
    }
}

TEST_F(SlideShow, OneSlideDrawsItsTileOnceWithoutCrossFadingIntoItself)
{
    // A half-transparent red tile: drawn a second time over itself it would come out redder.
    BitmapAnim show(Strip({0x80FF0000}));
    show.AddFrame(L"Only", 0, 2.0f, 1.0f);
    At(0.0);
    show.Restart();
    At(1.5);
    ASSERT_NEAR(show.GetFadeFraction(), 0.5f, 1e-4);
    const DrawBitmap target =
        PaintOver(show, 100, Rgb(0, 255, 0), {0, 0, 100, 100}, {0, 0, 100, 100});
    // Red at alpha 128/255 over green, once.
    EXPECT_TRUE(Near(target.Pixel(50, 50), 128, 127, 0, 2));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SlideShow, PaintCrossFadesTheCurrentTileIntoTheNext)
{
    BitmapAnim show(Strip({kRed, kBlue}));
    AddTwoSlides(show, L"Red", L"Blue");
    struct Case
    {
        double at;
        int r, g, b;
    };
    // 0.25 of blue over red: 255 x 0.75 = 191, 255 x 0.25 = 64. At 2 s the blue slide is current
    // alone: its own fade towards red has not begun.
    const Case cases[] = {{0.5, 255, 0, 0},
                          {1.25, 191, 0, 64},
                          {1.5, 128, 0, 128},
                          {2.0, 0, 0, 255},
                          {3.5, 128, 0, 128}};
    for (const Case& c : cases) {
        At(c.at);
        // The destination lies in the bound part, 10 pixels in from the picture's corner.
        const DrawBitmap target =
            PaintOver(show, 120, Rgb(255, 255, 255), {10, 10, 110, 110}, {0, 0, 100, 100});
        EXPECT_TRUE(Near(target.Pixel(60, 60), c.r, c.g, c.b, 2)) << c.at;
        EXPECT_TRUE(Near(target.Pixel(12, 107), c.r, c.g, c.b, 2)) << c.at;
        EXPECT_EQ(target.Pixel(5, 5), kWhite) << c.at;
        EXPECT_EQ(target.Pixel(112, 60), kWhite) << c.at;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SlideShow, TileNIsTheStripsPixelsFrom200NTo200NPlus200)
{
    const DrawBitmap strip = PatternStrip();
    for (int tile = 0; tile < 4; ++tile) {
        BitmapAnim show(strip);
        show.AddFrame(L"Tile", tile, 2.0f, 1.0f);
        At(0.0);
        show.Restart();
        // At full size the tile arrives pixel for pixel.
        DrawBitmap target(200, 200);
        {
            DrawContext dc(target);
            show.Paint(dc, {0, 0, 200, 200}, {0, 0, 200, 200});
        }
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 0}, {199, 0}, {0, 199}, {199, 199}, {57, 131}})
            EXPECT_EQ(target.Pixel(x, y), strip.Pixel(200 * tile + x, y))
                << tile << " " << x << "," << y;
    }
}

TEST_F(SlideShow, APreviewWithoutAPictureDrawsNothingAndLogsNothing)
{
    BitmapAnim show{DrawBitmap()};
    AddTwoSlides(show, L"Summer", L"Fall");
    At(1.5);
    const DrawBitmap target =
        PaintOver(show, 100, Rgb(0, 255, 0), {0, 0, 100, 100}, {0, 0, 100, 100});
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {50, 50}, {99, 99}})
        EXPECT_EQ(target.Pixel(x, y), kGreen);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SlideShow, ABindOutsideThePictureIsLoggedAndDrawsNothing)
{
    BitmapAnim show(Strip({kRed, kBlue}));
    AddTwoSlides(show, L"Red", L"Blue");
    DrawBitmap target(100, 100);
    target.Fill(Rgb(0, 255, 0));
    {
        DrawContext dc(target);
        show.Paint(dc, {50, 50, 150, 150}, {0, 0, 100, 100});
        // The show still moved on.
        At(2.5);
        show.Paint(dc, {0, 0, 0, 0}, {0, 0, 100, 100});
    }
    EXPECT_EQ(show.current, 1);
    EXPECT_EQ(target.Pixel(70, 70), kGreen);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Error: BindDC returned 80070057H",
                                                   "Error: BindDC returned 80070057H"}));
}

TEST_F(SlideShow, SeasonAndTimeOfDayShowsPlayStripsTwiceAsWideAsHigh)
{
    struct Case
    {
        int width, height; // 0 x 0: no picture
        bool timesOfDay;
        std::vector<std::wstring> captions; // empty: no show
    };
    const std::vector<std::wstring> seasons = {L"Summer", L"Fall", L"Winter", L"Spring"};
    const std::vector<std::wstring> times = {L"Daytime", L"Sunrise/sunset", L"Evening"};
    const Case cases[] = {
        {800, 200, false, seasons}, {600, 200, true, times}, {400, 200, false, seasons},
        {400, 200, true, times},    {399, 200, false, {}},   {200, 200, true, {}},
        {200, 400, false, {}},      {0, 0, false, {}},
    };
    At(7.0);
    for (const Case& c : cases) {
        const DrawBitmap strip = c.width ? DrawBitmap(c.width, c.height) : DrawBitmap();
        const std::unique_ptr<BitmapAnim> show = MakePreviewSlideShow(strip, c.timesOfDay);
        if (c.captions.empty()) {
            EXPECT_EQ(show, nullptr) << c.width << " x " << c.height;
            continue;
        }
        ASSERT_NE(show, nullptr) << c.width << " x " << c.height;
        ASSERT_EQ(show->slides.size(), c.captions.size());
        for (size_t i = 0; i < c.captions.size(); ++i) {
            EXPECT_EQ(show->slides[i].caption, c.captions[i]);
            EXPECT_EQ(show->slides[i].tile, int(i));
            EXPECT_EQ(show->slides[i].duration, 2.0f);
            EXPECT_EQ(show->slides[i].fadeStart, 1.0f);
        }
        // Started: the first slide from now.
        EXPECT_EQ(show->current, 0);
        EXPECT_FLOAT_EQ(show->slideStart, 7.0f);
    }
}

// Start, as the information panel begins a show: the first slide, starting at the program time.
TEST_F(SlideShow, StartGoesBackToTheFirstSlideAtTheProgramTime)
{
    BitmapAnim show(Strip({kRed, kBlue}));
    AddTwoSlides(show, L"First", L"Second");
    At(2.5);
    show.Update();
    ASSERT_EQ(show.current, 1);
    At(7.25);
    show.Start();
    EXPECT_EQ(show.current, 0);
    EXPECT_FLOAT_EQ(show.slideStart, 7.25f);
}
