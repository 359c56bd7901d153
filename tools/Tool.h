#pragma once

// The base of every interactive tool. Whatever a tool does, it carries the camera navigation of
// the views: middle-button pan, right-button orbit, left-plus-right zoom, the wheel and the
// scrolling keys. A derived tool calls the base handler first and acts only on what the base
// left unconsumed, so navigation behaves the same in every tool.
//
// A drag keeps the camera pose and the cursor point of its start and hands them, with the total
// movement since, to the view's navigation on every move; the view folds the cursor's wrap at
// the window edges into the start point, so a drag never accumulates rounding and never ends
// at the window's edge.
#include "core/Vec3.h"

#include <string>

class SnapEngine;
class View;

class Tool
{
public:
    // Navigation modes.
    enum NavMode { kNavNone = 0, kNavPan = 1, kNavRightPressed = 2, kNavOrbit = 3, kNavZoom = 4, kNavHeight = 5 };
    // Bits of scrollKeys.
    enum ScrollKey { kKeyLeft = 1, kKeyRight = 2, kKeyUp = 4, kKeyDown = 8, kKeyZoomIn = 16, kKeyZoomOut = 32 };
    // Entries of the program's cursor table.
    enum NavCursor { kArrowCursor = 0, kHeightCursor = 4, kPanCursor = 10, kZoomCursor = 11, kOrbitCursor = 12 };

    explicit Tool(int index);
    virtual ~Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    virtual bool Activate();
    virtual void Deactivate();
    virtual void RestoreCursor();
    virtual void BeginCapture();
    virtual void EndCapture();
    // The string whose third line is the tool's help-bar prompt.
    virtual int GetPromptId() const { return 0; }
    // The tool's own cursor again, and its prompt (the command id of what it adds), as the
    // placing tools name them.
    void Reselect() { RestoreCursor(); }
    int PromptId() const { return GetPromptId(); }
    virtual bool ShowsContextMenu() const { return false; }
    virtual int GetHelpTopicId() const { return 0; }
    virtual void GetPromptText(std::wstring& text) const;
    virtual void AddSnapCandidates(SnapEngine& engine) { (void)engine; }
    virtual bool WorksOnSelection() const { return false; }
    virtual bool UsesEditPointsMode() const { return false; }
    virtual void SelectionChanged() {}
    virtual bool AcceptsShape() const { return false; }
    bool CanTakeShape() const { return AcceptsShape(); }
    virtual int GetRedirectToolId(int requested, int menuFlag) const;
    virtual void Update();
    virtual void DrawOverlay(int pass);
    // Points are the viewport's client pixels; true when consumed.
    virtual bool OnMouseMove(int x, int y);
    virtual bool OnLButtonDown(int x, int y);
    virtual bool OnLButtonUp(int x, int y);
    virtual bool OnMButtonDown(int x, int y);
    virtual bool OnMButtonUp(int x, int y);
    virtual bool OnRButtonDown(int x, int y);
    virtual bool OnRButtonUp(int x, int y);
    // delta: +1 or -1 per notch.
    virtual bool OnMouseWheel(int delta);
    // Virtual key codes.
    virtual bool OnKeyUp(int key);
    virtual bool OnKeyDown(int key);
    virtual void Cancel();
    virtual void ViewChanged(int code, int a, int b) { (void)code, (void)a, (void)b; }
    virtual bool ReturnToSelectOnCancel() const { return !capturing; }
    virtual bool SupportsView(int viewIndex) const { (void)viewIndex; return true; }
    // Pans and zooms while scrolling keys are held; true when the camera moved.
    virtual bool ScrollByKeys();
    virtual bool KeyHook(int key) { (void)key; return false; }

    // Enters a navigation mode (the navigation widget's parts); false when refused.
    bool SetNavMode(int mode);
    int Index() const { return index; }

    // Mouse buttons held now (MK_ flags), kept by the tool manager from every press and release
    // of the view, so that a tool sees the live state rather than a message's flags.
    static inline unsigned buttonsDown = 0;

protected:
    // The end every navigation shares: capture released, mode 0, the tool's cursor back.
    void EndNavigation();
    // The cursor of the table entry on the view's window (the arrow when the entry is empty).
    static void ShowCursor(int entry);
    static View* CurrentView();
    // The pan, orbit and zoom steps of a drag from the saved start.
    // Folds the viewport's cursor wrap into a drag's start point, so that the cursor's
    // movement since the start stays whole when it jumps to the opposite window edge.
    void WrapDragOrigin(int origin[2]);
    void PanStep();
    void OrbitStep();
    void ZoomStep();

public:
    const int index;
    int cursorPos[2] = {0, 0};
    bool capturing = false;
    int dragOrigin[2] = {0, 0};
    int pivot[2] = {0, 0};
    int navMode = kNavNone;
    Vec3 startEye{0, 0, 0};
    Vec3 startTarget{0, 0, 1};
    int scrollKeys = 0;
    double scrollStartTime = 0;
    double zoomKeyStartTime = 0;
    int rightPressPos[2] = {0, 0};
    float selectionStamp = 0;
};
