#pragma once

#include "core/Vec2.h"
#include "core/Vec3.h"
#include "tools/Tool.h"
#include "tools/ToolViewpoint.h"

#include <string>

class Object;

// What the view tool draws over the perspective view, in pixels of the view's rectangle: the
// corner brackets of a square about the centre and of the rectangle inset by 2 % of its width,
// a centre cross, and where the path's name and viewpoint counter go.
struct EditViewOverlayShape
{
    // Each bracket: the end of its horizontal arm, the corner, the end of its vertical arm. The
    // first four belong to the centre square, the last four to the inset rectangle.
    Vec2 brackets[8][3];
    Vec2 cross[2][2];
    float half = 0, arm = 0, inset = 0;
    // The top-left corner of the inset brackets; the top centre of the counter's line.
    Vec2 nameAt, counterAt;
};

// Aims a stored viewpoint by looking through it: the viewpoint of the one selected viewpoint
// object is shown in the perspective view, the user navigates with the usual controls, and the
// viewpoint follows. While the tool is current the perspective camera may look upward.
class EditViewTool : public Tool
{
public:
    // The viewpoint objects (camera paths, 3D view labels) give and take their viewpoints through
    // the program.
    using Viewpoint = ToolViewpoint;
    // Nothing for a null object or a negative index.
    static bool ReadViewpoint(Object* object, int index, Viewpoint& out);
    static void WriteViewpoint(Object* object, int index, const Viewpoint& viewpoint);
    // Whether two viewpoints agree within 1e-5 in every value.
    static bool SameViewpoint(const Viewpoint& a, const Viewpoint& b);

    // Lowest pitch of the perspective orbit while the tool is current: 89 degrees upward.
    static constexpr float kLookUpPitch = -1.553343f;
    // A settled change: this long after the last camera movement.
    static constexpr float kSettleSeconds = 0.25f;

    EditViewTool() : Tool(80) {}
    bool Activate() override;
    void Deactivate() override;
    int GetPromptId() const override { return 10296; }
    bool WorksOnSelection() const override { return true; }
    bool UsesEditPointsMode() const override { return true; }
    void Update() override;
    bool OnMouseWheel(int delta) override;
    void Cancel() override;
    void DrawOverlay(int pass) override;

    static EditViewOverlayShape OverlayShape(float left, float top, float right, float bottom);
    // "Viewpoint %d/%d" with the index counted from 1.
    static std::wstring CounterText(int index, int count);
    // The brackets' and the cross's lines; the cross is this wide.
    static constexpr float kCrossWidth = 4.0f;
    static constexpr float kTextHeight = 16.0f;

    // The viewpoint object being edited, null when none or when it is no longer the one selected
    // object (deleted, deselected).
    Object* EditedObject() const;
    int ViewpointIndex() const { return m_index; }
    // A viewpoint (world space) changed outside the tool, as by the property panel: the
    // perspective camera shows it at ground + height with its heading and pitch.
    void ShowViewpoint(const Viewpoint& viewpoint);
    // Takes the one selected viewpoint object and its current viewpoint and shows it in the
    // perspective view; without one the tool ends.
    void LoadViewpoint();
    // Records the change since the viewpoint was loaded as one undoable "Edit View" step; nothing
    // when it did not change.
    void CommitViewpoint();
    // The same two steps as the tool's own frame and activation run them.
    void Sync() { LoadViewpoint(); }
    void Commit() { CommitViewpoint(); }

private:
    void ApplyToView(const Viewpoint& viewpoint);
    // The viewpoint the perspective camera shows now, from the one last synchronised.
    Viewpoint FromCamera() const;

    Object* m_object = nullptr;
    int m_previousView = 2;
    Vec3 m_previousEye, m_previousTarget;
    Vec3 m_perspectiveEye, m_perspectiveTarget;
    bool m_savedDof = false;
    float m_savedDofStart = 0, m_savedDofRange = 0, m_savedDofBlur = 0;
    Vec3 m_appliedEye, m_appliedTarget;
    double m_lastChangeTime = 0;
    Viewpoint m_synced;
    int m_index = -1;
    int m_editSerial = 0;
    int m_labelFont = -1;
    // Counts the activations: changes of one activation merge into one undo step.
    static inline int s_editSerials = 0;
};
