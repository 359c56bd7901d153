#pragma once

// The tools that place a height grid or a height map by two corner clicks on the ground: the
// first click fixes a corner, the mouse drags the other, and a click, Enter or a right click
// makes the object.
#include "core/Vec3.h"
#include "terrain/SculptorPanels.h"
#include "tools/CreateTool.h"

#include <vector>

class HeightRectTool : public CreateTool
{
public:
    using CreateTool::CreateTool;

    void Deactivate() override;
    void RestoreCursor() override;
    void DrawOverlay(int pass) override;
    void OpenDefaultsPanel() override { ShowSculptorDefaultsPanel(GetClassId()); }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    // Makes the object when both corners exist and lie far enough apart on screen.
    void Finish();
    // Makes the object of the class from the corners (the caller adds it to the design).
    virtual Object* CreateFromPoints() const = 0;

    // The fixed corner and the moving corner, once the first click is made.
    std::vector<Vec3> corners;
    // The snapped ground point under the mouse.
    Vec3 cursor{0, 0, 0};

protected:
    virtual int CursorEntry() const = 0;
    // The moving corner as the drag allows it.
    virtual Vec3 Constrain(const Vec3& fixed, const Vec3& moving) const = 0;
    // The moving corner made the far corner of a square while Shift or Ctrl is held.
    static Vec3 SquareWhenHeld(const Vec3& fixed, const Vec3& moving);

private:
    void PickCursor(int x, int y);
};

class AddHeightGridTool : public HeightRectTool
{
public:
    AddHeightGridTool() : HeightRectTool(64) {}
    int GetPromptId() const override { return 1514; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    Object* CreateFromPoints() const override;

protected:
    int CursorEntry() const override { return 30; }
    Vec3 Constrain(const Vec3& fixed, const Vec3& moving) const override;
};

class AddHeightMapTool : public HeightRectTool
{
public:
    AddHeightMapTool() : HeightRectTool(65) {}
    int GetPromptId() const override { return 1515; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    Object* CreateFromPoints() const override;

protected:
    int CursorEntry() const override { return 31; }
    Vec3 Constrain(const Vec3& fixed, const Vec3& moving) const override;
};
