#pragma once

#include "core/Vec3.h"
#include "tools/Tool.h"
#include "tools/ToolViewpoint.h"

class Object;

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

    // The viewpoint object being edited, null when none or when it is no longer the one selected
    // object (deleted, deselected).
    Object* EditedObject() const;
    int ViewpointIndex() const { return m_index; }

private:
    void Sync();
    // Records the change since the last synchronisation as one undoable step.
    void Commit();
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
    // Counts the activations: changes of one activation merge into one undo step.
    static inline int s_editSerials = 0;
};
