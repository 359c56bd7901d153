#pragma once

// The library browser's information panel: what the program knows of the chosen file, its
// title and the label and value rows of its description, for plants their botanical name,
// categories, zones, age and height with a large preview (a slide show of the seasons for
// high-detail plants, of the times of day for sky styles), a manufacturer's logo, and a row
// whose label names a website as a link to the user's web browser.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawFont.h"
#include "platform/window/Wnd.h"
#include "ui/ScrollBar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ArtBrowser;
class BitmapAnim;
class PreviewBitmap;

// Whether the value carries the manufacturer marker "[#COMPANY]"; for a marked value the logo
// paths "data\logo\<name>.jpg" and "data\logo\<name>_sm.tga" when asked.
bool GetCompanyLogoPaths(const std::wstring& value, std::wstring* large, std::wstring* small);

class ArtInfo : public Wnd
{
public:
    static constexpr int kTimerId = 1, kTimerMs = 20;
    static constexpr uint64_t kDoubleOpenMs = 500;
    static constexpr Color kValueColor = Rgb(100, 0, 0), kLinkColor = Rgb(0, 0, 255);

    explicit ArtInfo(ArtBrowser* browser);
    ~ArtInfo() override;

    void Show(const std::wstring& path);
    void SetLink(int row);
    void UpdateScrollBar();
    // A click at the client point: opens the link when it lies on it.
    void Click(Point point);

    ArtBrowser* browser = nullptr;
    DrawFont titleFont, captionFont, rowFont, linkFont;
    std::wstring caption;
    std::wstring title;
    std::vector<std::wstring> labels;
    std::vector<std::wstring> values;
    DrawBitmap logo;
    int titleLineHeight = 0, captionLineHeight = 0, rowHeight = 0;
    Rect linkRect{};
    std::wstring linkAddress;
    Rect logoRect{};
    int labelWidth = 0;
    int contentHeight = 0;
    int linkRow = -1;
    uint64_t lastClickTime = 0;
    std::unique_ptr<PreviewBitmap> preview;
    std::unique_ptr<BitmapAnim> slideShow;

protected:
    void OnPaint(DrawContext& dc) override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnTimer(int id) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    bool OnSetCursor() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    // A scroll bar request: its code in the low word, the dragged position in the high word.
    void OnVScroll(uintptr_t request);

private:
    void PlantRows(const std::wstring& path, const struct ResourceInfoRow& row, const struct ResourceInfoFolder* entry);
    // A high-detail plant's thumbnail, a strip of seasons, is shown as their slide show; one
    // still to be made is taken up when it is.
    void TakePlantPreview();
    int m_previewKind = -1;
    bool m_previewPending = false;
    void ProcessRows();
    void Measure();
    bool OverLink(Point point) const;
    int TextLeft() const;
    int PreviewSide() const;
    ScrollBar m_vbar{true};
    bool m_overLink = false;
};
