// The slider: values, drags, spin-button timing on the injected clock, and the row slider that
// drives a number edit.
#include "platform/window/Dialog.h"
#include "ui/Slider.h"
#include "ui/UIFloatEdit.h"
#include "ui/UISlider.h"
#include "ui/tests/UiTestHost.h"

namespace {
// A slider that records what it reports.
class RecordingSlider : public Slider
{
public:
    std::vector<std::pair<float, bool>> changes;

protected:
    void OnValueChanged(float position, bool tracking) override
    {
        changes.emplace_back(position, tracking);
        Slider::OnValueChanged(position, tracking);
    }
};
} // namespace

TEST_F(UiTest, SliderValueRules)
{
    Slider small, large;
    ASSERT_TRUE(small.Create(host.get(), {0, 0, 200, 20}, 1, true));
    ASSERT_TRUE(large.Create(host.get(), {0, 30, 200, 50}, 2, true));
    small.max = 5;
    small.SetValue(2.3f);
    EXPECT_FLOAT_EQ(small.value, 2.0f);
    small.SetValue(2.5f);
    EXPECT_FLOAT_EQ(small.value, 2.5f);
    large.SetValue(37.25f);
    EXPECT_FLOAT_EQ(large.value, 37.25f);
    large.SetValue(150);
    EXPECT_FLOAT_EQ(large.value, 100.0f);
    large.clamping = false;
    large.SetValue(150);
    EXPECT_FLOAT_EQ(large.value, 150.0f);
    // Unclamped values beyond the range keep the thumb at the track's end.
    large.SetValue(100);
    const int atEnd = large.ThumbPosition();
    large.SetValue(150);
    EXPECT_EQ(large.ThumbPosition(), atEnd);
    // Equal ends: the thumb stands at the left.
    small.min = small.max = 3;
    EXPECT_EQ(small.ThumbPosition(), small.Inset() - Slider::ThumbWidth() / 2);
}

TEST_F(UiTest, SliderDragTracksThenEndsFinal)
{
    RecordingSlider slider;
    ASSERT_TRUE(slider.Create(host.get(), {10, 10, 210, 34}, 7, true));
    const int left = slider.Inset();
    const int length = 200 - 2 * left - 1;
    input->MoveTo(&slider, {left, 12});
    input->Press(&slider, {left, 12});
    input->MoveTo(&slider, {left + length / 2, 12});
    input->MoveTo(&slider, {left + length / 2, 30}); // same x: no report
    input->MoveTo(&slider, {500, 12});              // beyond the end: the maximum
    input->Release(&slider, {500, 12});
    ASSERT_EQ(slider.changes.size(), 3u);
    EXPECT_TRUE(slider.changes[0].second);
    EXPECT_NEAR(slider.changes[0].first, 50.0f, 0.5f);
    EXPECT_FLOAT_EQ(slider.changes[1].first, 100.0f);
    EXPECT_FALSE(slider.changes[2].second);
    EXPECT_EQ(Wnd::GetCapture(), nullptr);
    PumpPostedMessages();
    ASSERT_EQ(host->scrolls.size(), 3u);
    EXPECT_EQ(host->scrolls[0], (7u << 16) + SB_THUMBTRACK);
}

TEST_F(UiTest, SpinButtonRepeatsOnTheInjectedClock)
{
    RecordingSlider slider;
    ASSERT_TRUE(slider.Create(host.get(), {10, 10, 210, 34}, 7, true));
    slider.SetValue(10);
    // Hidden until the mouse rests over the slider (checked every 100 ms).
    EXPECT_FALSE(slider.plusButton.IsWindowVisible());
    input->MoveTo(&slider, {100, 12});
    AdvanceClock(100);
    ASSERT_TRUE(slider.plusButton.IsWindowVisible());
    ASSERT_TRUE(slider.minusButton.IsWindowVisible());

    const uint64_t start = ProgramClockMs();
    std::vector<uint64_t> times;
    const Point plus{195, 12};
    input->MoveTo(&slider, plus);
    input->Press(&slider, plus);
    for (int ms = 0; ms < 1000; ms += 5) {
        const size_t before = slider.changes.size();
        AdvanceClock(5);
        if (slider.changes.size() > before)
            times.push_back(ProgramClockMs() - start);
    }
    input->Release(&slider, plus);
    ASSERT_GE(times.size(), 2u);
    EXPECT_GT(times[0], 200u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 31u);
    for (size_t i = 0; i + 1 < slider.changes.size(); ++i)
        EXPECT_TRUE(slider.changes[i].second);
    EXPECT_FALSE(slider.changes.back().second); // the release: one more step, final
    EXPECT_FLOAT_EQ(slider.value, 10.0f + static_cast<float>(slider.changes.size()));

    // A click makes exactly one step.
    const float before = slider.value;
    input->Press(&slider, {5, 12});
    input->Release(&slider, {5, 12});
    EXPECT_FLOAT_EQ(slider.value, before - 1);

    // The mouse leaves: the buttons hide again.
    input->MoveTo(&slider, {300, 200});
    AdvanceClock(100);
    EXPECT_FALSE(slider.plusButton.IsWindowVisible());
}

TEST_F(UiTest, SliderPictureShowsThumbAndSpinButtons)
{
    Slider slider;
    ASSERT_TRUE(slider.Create(host.get(), {10, 10, 210, 34}, 7, true));
    slider.SetValue(75);
    input->MoveTo(&slider, {20, 12});
    AdvanceClock(100);
    const DrawBitmap picture = slider.Grab();
    ASSERT_EQ(picture.Width(), 200);
    const int p = slider.ThumbPosition();
    const int mid = 12;
    // The track: the divider colour's two lines across the middle, away from the thumb.
    const PixelStats track = Stats(picture, {40, mid - 1, 60, mid + 1});
    const PixelStats above = Stats(picture, {40, 2, 60, 6});
    EXPECT_LT(track.meanLuma, above.meanLuma - 20);
    // The thumb's face is drawn over the track: the track's lines are hidden under its middle,
    // and its left edge is the face's darker border.
    const PixelStats underThumb = Stats(picture, {p + 4, mid - 1, p + Slider::ThumbWidth() - 4, mid + 1});
    EXPECT_GT(underThumb.meanLuma, track.meanLuma + 20);
    const PixelStats thumbEdge = Stats(picture, {p + 1, 6, p + 2, 18});
    EXPECT_LT(thumbEdge.meanLuma, above.meanLuma - 20);
    // The spin buttons' signs: the plus has more ink than the minus.
    const int spin = Slider::SpinWidth();
    const int minusInk = Stats(picture, {0, 0, spin, 24}).dark;
    const int plusInk = Stats(picture, {200 - spin, 0, 200, 24}).dark;
    EXPECT_GT(minusInk, 3);
    EXPECT_GT(plusInk, minusInk);
}

TEST_F(UiTest, RowSliderDrivesTheNumberEdit)
{
    UIFloatEdit edit(host.get(), 0, 0, 10, 0);
    edit.MoveWindow({0, 0, 100, 20});
    edit.SetText(L"7.5", true, false);
    UISlider slider(host.get(), &edit, 0, 10, 0, 0);
    slider.MoveWindow({0, 30, 200, 54});
    EXPECT_FLOAT_EQ(slider.value, 75.0f);
    EXPECT_NEAR(slider.step, 10.0f, 1e-3f);

    const int left = slider.Inset();
    const int length = 200 - 2 * left - 1;
    const int x40 = left + static_cast<int>(std::ceil(length * 0.4));
    input->MoveTo(&slider, {x40, 12});
    input->Press(&slider, {x40, 12});
    input->Release(&slider, {x40, 12});
    EXPECT_EQ(edit.GetWindowText(), L"4");
    ASSERT_FALSE(host->reports.empty());
    EXPECT_EQ(host->reports.back().id, UIFloatEdit::kId);
    EXPECT_TRUE(host->reports.back().isFinal);
    EXPECT_EQ(Wnd::GetFocus(), &edit);

    UISlider flat(host.get(), &edit, 5, 5, 0, 0);
    EXPECT_FLOAT_EQ(flat.scale, 1.0f);
}

TEST_F(UiTest, SliderOverAPlaceholderExchangesWholeNumbers)
{
    Wnd placeholder;
    ASSERT_TRUE(placeholder.CreateChild(host.get(), {20, 40, 220, 50}, 1200));
    Slider slider;
    ASSERT_TRUE(slider.CreateFromPlaceholder(host.get(), 1200, 2, 8));
    EXPECT_EQ(slider.GetWindowRect(), (Rect{20, 40, 220, 40 + Slider::MinHeight()}));
    EXPECT_FALSE(placeholder.IsWindowVisible());
    EXPECT_FALSE(placeholder.IsWindowEnabled());
    EXPECT_EQ(host->GetDlgItem(1200), &slider);
    EXPECT_FLOAT_EQ(slider.value, 0.0f); // the value is left alone until exchanged

    DataExchange load;
    int number = 5;
    slider.Exchange(load, 1200, number);
    EXPECT_FLOAT_EQ(slider.value, 5.0f);
    slider.max = 100;
    slider.SetValue(6.5f);
    DataExchange save;
    save.saveAndValidate = true;
    slider.Exchange(save, 1200, number);
    EXPECT_EQ(number, 7); // half away from zero
    EXPECT_FALSE(Slider().CreateFromPlaceholder(host.get(), 4321, 0, 1));
}
