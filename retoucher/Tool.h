#pragma once

// The base of every tool of the picture editor: mouse capture, the navigation that works in
// every tool (middle-button pan, two-button zoom, wheel, arrow and plus/minus keys), the
// auto-scroll of drags past the view's edge, the cursor, the help text and the overlay.
#include "retoucher/Control.h"

#include <cstdint>
#include <string>

class DrawContext;

namespace retoucher {

class OptionsDlg;

class Tool : public Control
{
public:
    explicit Tool(ObjectHandle handle) : Control(handle) {}
    ~Tool() override;

    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Control::IsKindOf(classId); }
    virtual int GetClassId() const = 0;

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnLButtonDblClk(Point) override { return false; }
    bool OnMButtonDown(Point p) override;
    bool OnMButtonUp(Point p) override;
    bool OnRButtonDown(Point p) override;
    bool OnRButtonUp(Point p) override;
    bool OnMouseWheel(int direction) override;
    bool OnMouseMove(Point p) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnAppActivate() override { return false; }
    bool OnAppDeactivate() override;

    virtual void Activate() { UpdateCursor(); }
    virtual void BeginCapture();
    virtual void EndCapture();
    virtual void UpdateCursor();
    virtual uint32_t GetCommandId() const = 0;
    virtual OptionsDlg* CreateOptionsDialog() { return nullptr; }
    virtual bool IsModal() const { return false; }
    virtual int GetHelpId() const = 0;
    virtual void GetHelpText(std::wstring& text) const;
    virtual void DrawOverlay(DrawContext&) {}
    virtual void OnTimer() { Update(true, false); }
    virtual bool KeyboardNavigate();
    virtual bool Update(bool resendMove, bool repaintNow);

    bool Navigating() const { return navigationMode != 0; }

    Point mousePoint{0, 0};
    bool captured = false;
    Point capturePoint{0, 0};
    int navigationMode = 0;
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false, keyPlus = false, keyMinus = false;
    float savedPanX = 0, savedPanY = 0;
    float savedZoom = 1;

protected:
    bool EndNavigation(bool storePoint, Point p);
    // Whether the buttons are down now (the pointer's real state).
    static bool LeftButtonDown();
    static bool RightButtonDown();
};

// Cursor table entries the tools use.
enum CursorIndex
{
    kCursorArrow = 0,
    kCursorWait = 1,
    kCursorCross = 2,
    kCursorPan = 16,
    kCursorZoom = 17,
    kCursorFill = 27,
};
void SetToolCursor(int index);
// The view's selection pen (red without a view).
Color SelectionPenColor();

} // namespace retoucher
