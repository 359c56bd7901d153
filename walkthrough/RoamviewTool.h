#pragma once

// The walkthrough: the perspective view walked at eye height with the keyboard and the mouse,
// or a camera path played as a looping film. Entered only through the design's walkthrough
// start, left with Esc.
#include "core/Vec3.h"
#include "tools/Tool.h"

#include <memory>
#include <vector>

class Object;
class PathFrameTarget;
class RoamCam;
class View;

class RoamviewTool : public Tool
{
public:
    static constexpr int kToolIndex = 16;
    static constexpr float kPitchLimit = 1.4835298f;

    RoamviewTool();
    ~RoamviewTool() override;

    bool Activate() override;
    void Deactivate() override;
    int GetPromptId() const override { return 0; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int, int) override { return true; }
    bool OnMButtonDown(int, int) override { return true; }
    bool OnMButtonUp(int, int) override { return true; }
    bool OnRButtonDown(int x, int y) override;
    bool OnRButtonUp(int, int) override { return true; }
    bool OnMouseWheel(int) override { return true; }
    bool OnKeyUp(int key) override;
    bool OnKeyDown(int key) override;
    bool ReturnToSelectOnCancel() const override { return false; }

    void SelectCameraPath();
    void SetFromEyeAt(const Vec3& eye, const Vec3& target);
    void ApplyMovement(const Vec3& move, float speed);
    float WalkGroundHeight(const Vec3& position) const;
    void FollowPath();
    void RecentreCursor();
    void ThrowFishFood();
    // F1: the key menu, then the action picked in it.
    void ShowKeyMenu();
    // The dialogs the walkthrough's keys open over it, each with the cursor recentred after;
    // none while a path plays.
    void ShowEnvironmentSettings();
    void ShowGraphicsSettings();
    void ShowProgramSettings();
    void EditViewpoints();
    // F5: "Export to File" of the walker's view, at any aspect, pictures only.
    void SaveScreenshot();

    // Inches per second of the walking and running settings.
    static float WalkingSpeedOf(int setting);
    static float RunningSpeedOf(int setting);
    // The start hint's opacity this long after entering.
    static float HintOpacity(float sinceEntry);

    float hintEnd = 0;
    double entryTime = 0;
    double entrySimTime = 0;
    Vec3 eye{0, 0, 0};
    Vec3 target{0, 0, 1};
    float pitch = 0, yaw = 0;
    float targetPitch = 0, targetYaw = 0;
    double heightKeyStart = 0;
    double mouseIgnoreUntil = 0;
    RoamCam* followedPath = nullptr;
    int savedView = 2;
    Vec3 savedEye{0, 0, 0}, savedTarget{0, 0, 1};
    std::vector<Object*> savedSelection;
    uint32_t savedPathFlags = 0;
    // Keys held now, from the view's key presses and releases.
    bool keyHeld[256] = {};
    // Keys pressed since the last frame: a press and release between two slow frames still
    // counts as held for one.
    bool keyPressed[256] = {};
    bool lastKnown = false;
    int lastCursor[2] = {0, 0};
    // The frame of the followed path shown last; -1 before the first.
    int pathFrame = -1;
    // The program's pause count when the walk began; it is the count again when the walk ends.
    int savedPauseCount = 0;
    // Held while the walk hides the cursor: one hide, undone once when it goes.
    struct HiddenCursor
    {
        HiddenCursor();
        ~HiddenCursor();
        HiddenCursor(const HiddenCursor&) = delete;
        HiddenCursor& operator=(const HiddenCursor&) = delete;
    };
    std::unique_ptr<HiddenCursor> cursorGuard;
    // The view's drawing window is out of the main window while walking (none without windows).
    bool detached = false;
    // Where the followed path's frames are composed: on the viewport's own target set, so they
    // land on screen.
    std::unique_ptr<PathFrameTarget> frameTarget;

private:
    // Alt+Enter: the walk's window between the main window's place and the whole monitor; the
    // choice is kept in the profile.
    void ToggleFullScreen();
    // A frame target on the view's current target set, made again when the window's set was
    // replaced (a resize) since.
    void FitFrameTarget(View& view);
    bool Held(int key) const { return key > 0 && key < 256 && (keyHeld[key] || keyPressed[key]); }
};
