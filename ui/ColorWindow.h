#pragma once

// The small clickable colour field of dialogs and property rows: the colour in a thin frame,
// a light-yellow inner frame while the cursor is over it. A click sends WM_COMMAND (control id,
// notification 0) to the parent, which opens the colour chooser and sets the new colour.
#include "platform/window/Wnd.h"

#include <cstdint>

class ColorWindow : public Wnd
{
public:
    // The inner frame shown while the cursor is over the swatch.
    static constexpr Color kHotColor = 0x96FFFF;

    ~ColorWindow() override;

    // Made at the rectangle (parent's client coordinates).
    bool Create(Wnd* parent, const Rect& rect, int id, uint32_t color);
    // Takes over the dialog's placeholder control: its place and id; the placeholder is hidden
    // and keeps id 0.
    bool CreateFromPlaceholder(Wnd* dialog, int placeholderId, uint32_t color);
    // 0 shows the background; otherwise the low 24 bits (red lowest). Colours of the property
    // texts carry 0xFF in the top byte, so black is 0xFF000000.
    void SetColor(uint32_t value);
    uint32_t GetColor() const { return color; }
    bool IsHot() const { return hot; }

    uint32_t color = 0;
    bool hot = false;
    int timerId = 0;

protected:
    void PreSubclassWindow() override;
    void DrawItem(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    // A button of its dialog: a tab stop that Space presses (BM_CLICK, as a click).
    unsigned OnGetDlgCode() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnTimer(int id) override;
    void OnDestroy() override;
};

// The platform's colour chooser over the owner, opened on the colour's low 24 bits with the 16
// custom colours of the settings, which OK stores back; false when cancelled.
bool ChooseCustomColor(Wnd* owner, uint32_t& color);
