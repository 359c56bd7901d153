#pragma once

// "Gradient Options": the two colours of a two-colour gradient texture value, each set with the
// colour chooser or picked from the screen, with a preview of the gradient.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ColorWindow.h"
#include "ui/PickColor.h"
#include "ui/Static.h"

#include <cstdint>
#include <string>
#include <vector>

class GradientDlg : public BaseDialog
{
public:
    static constexpr int kPreviewId = 3218, kStartId = 3051, kStartPickId = 3052, kEndId = 3004, kEndPickId = 3016;
    static constexpr int kHelpTopic = 637;
    static constexpr int kPreviewSize = 128;

    // The colours (0xAABBGGRR, red in the low byte) and the path of the value's spec.
    GradientDlg(uint32_t start, uint32_t end, std::wstring path);
    ~GradientDlg() override;

    // The dialog modal over the owner over the two colours; false when cancelled.
    static bool Run(Wnd* owner, uint32_t& start, uint32_t& end);

    // The swatch's colour chooser and the pick button's screen colour for the start or end.
    void OnSwatch(bool start);
    void OnPicked(bool start);
    // The preview's rectangle in client coordinates.
    Rect PreviewRect() const { return m_previewRect; }
    // A pixel (0xAARRGGBB) of the 128 x 128 preview picture.
    uint32_t PreviewPixel(int x, int y) const { return m_preview[size_t(y) * kPreviewSize + size_t(x)]; }
    ColorWindow& Swatch(bool start) { return start ? m_start : m_end; }
    PickColor& Picker(bool start) { return start ? m_startPick : m_endPick; }

    uint32_t startColor = 0;
    uint32_t endColor = 0;
    std::wstring path;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    void OnPaint(DrawContext& dc) override;

private:
    void FillPreview();
    std::vector<uint32_t> m_preview;
    // The colours the preview was last filled with.
    uint32_t m_shownStart = 0, m_shownEnd = 0;
    Rect m_previewRect;
    Static m_startLabel, m_endLabel;
    ColorWindow m_start, m_end;
    PickColor m_startPick, m_endPick;
    Button m_ok, m_cancel, m_help;
};
