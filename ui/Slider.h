#pragma once

// The program's horizontal slider: a thin track, a themed thumb and two small spin buttons
// (minus at the left end, plus at the right end) that appear only while the mouse is over it.
// Every change the user makes calls OnValueChanged (value, tracking): while dragging or holding
// a spin button tracking is true; the end of a drag and every spin-button release report
// tracking false. The base version posts WM_HSCROLL to the parent with wParam = (control id <<
// 16) + SB_THUMBTRACK for both.
#include "platform/window/Wnd.h"
#include "ui/SliderSpinButton.h"

struct DataExchange;

class Slider : public Wnd
{
public:
    Slider();

    // A child window; clamping keeps the value in [min, max]. False when it cannot be made.
    bool Create(Wnd* parent, const Rect& rect, int id, bool clamping);
    // Over the dialog's placeholder control: its rectangle (at least the minimum slider height
    // tall), the same id, clamping on, range min..max; the placeholder is hidden and disabled.
    bool CreateFromPlaceholder(Wnd* dialog, int placeholderId, float min, float max);
    // Clamps when clamping is on, ignores changes under 1e-5, and keeps sliders whose maximum is
    // below 10 on whole numbers (unless exactly half way).
    void SetValue(float x);
    // Dialog data exchange as a whole number (saving rounds half away from zero).
    void Exchange(DataExchange& dx, int id, int& value);

    float value = 0;
    float min = 0;
    float max = 100;
    bool dragging = false;
    SliderSpinButton plusButton{true};
    SliderSpinButton minusButton{false};
    bool clamping = true;
    int hoverTimer = 0;
    bool buttonsShown = false;
    float step = 1.0f;

    // Process-wide sizes, scaled.
    static int ThumbWidth();
    static int ThumbHeight();
    static int SpinWidth();
    static int MinHeight();
    // The track inset g: thumb width / 2 + spin width + 1 px.
    int Inset() const { return m_inset; }
    // The thumb's left position p for the current value in the client rectangle.
    int ThumbPosition() const;
    // The value under the client x, limited to [min, max].
    float ValueAt(int x) const;

protected:
    friend class SliderSpinButton;
    virtual void OnValueChanged(float position, bool tracking);
    // Tells the parent of the current value as a tracking change (WM_HSCROLL, id and 5).
    void Notify() { OnValueChanged(value, true); }
    void Step(bool plus);

    void OnPaint(DrawContext& dc) override;
    // A tab stop whose arrow keys step the value as its spin buttons do.
    unsigned OnGetDlgCode() override;
    bool OnKeyDown(int key) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    bool OnSetCursor() override;
    void OnTimer(int id) override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

private:
    void DragTo(Point point);
    void EndDrag();
    int m_inset = 0;
};
