#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/properties/PropUndoData.h"
#include "render/RenderItems.h"
#include "shape/Shape.h"
#include "walkthrough/CameraPose.h"

#include <memory>
#include <string>
#include <vector>

class CameraCaption;
class PathFrameTarget;
class PersistStream;
class PropList;
class RenderProgress;
struct LightingRecord;

// A series of viewpoints on one curve: the script the walkthrough plays and movies record.
class RoamCam : public Object
{
    SODWICK_CONTROL_CLASS(RoamCam, Object)
public:
    static constexpr int kVersion = 304;
    static constexpr int kChannels = 16;
    enum Channel {
        kDirection = 0,
        kAngle = 1,
        kElevation = 2,
        kHoldTime = 5,
        kSpeed = 6,
        kTransition = 7,
        kDecelerate = 8,
        kAccelerate = 9,
        kTimeOfDay = 10,
        kCaption = 11,
        kDepthOfField = 12,
        kFocusStart = 13,
        kFocusRange = 14,
        kBlur = 15
    };
    // The most poses one sampling makes: a film of about nine minutes at 30 frames a second.
    static constexpr size_t kMaxPoses = size_t(1) << 20;
    // The upper limit of the camera speed row, kept program-wide.
    static float MaxWalkthruSpeed;

    static void InitDefaultProps();
    static PropList& DefaultProps();
    // The channel values of a viewpoint on a new path (heading and pitch aside).
    static void NewViewpointData(float data[kChannels]);

    explicit RoamCam(const ObjectHandle& handle);
    RoamCam() : RoamCam(kNoHandle) {}
    ~RoamCam() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    // The caption rows hand out, and on undo take back, every caption record's text form.
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void GetProps(PropList& props) const override;
    Shape* GetShape() const override { return &m_shape; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void TransformShape(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    Box3 GetBounds3D() const override { return m_markerBounds; }
    Box3 GetCullBounds() const override { return m_fullBounds; }
    void TakeShape(const Shape& shape, int classId) override { SetFromShape(shape, classId, false); }
    // Captions follow their viewpoints through point edits and their undo.
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override;

    // ---- The camera path's own ----
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed);
    void SetFromShape(const Shape& source, int sourceClassId, bool force);
    void CompactCaptions();
    void SaveCaptions(PersistStream& stream) const;
    void LoadCaptions(PersistStream& stream);
    // Rows 39-48 merged over the caption records of the selected viewpoints; with undo, the
    // text forms of all records joined by backspaces.
    void GetCaptionProperty(int id, std::wstring& value, PropUndoData* undo) const;
    // The caption list and every viewpoint's caption index, kept beside a point edit.
    void SaveCaptionUndo(std::vector<std::vector<uint8_t>>& extraData) const;
    void RestoreCaptionUndo(const std::vector<std::vector<uint8_t>>& extraData);
    // Queues the record's caption over the current render; nothing when it is not enabled.
    void DrawCaption(int record);
    // One pose per frame at the rate, cached until the next rebuild; the number of frames.
    int SamplePoses(float rate);
    int FrameForViewpoint(int viewpoint);
    // Puts the camera marker at viewpoint k, or for -1 at the preview position's pose.
    void PlaceMarker(int viewpoint);
    const Mat4& MarkerMatrix() const { return m_markerMatrix; }
    // Renders frame i (held in the film) of the film at the rate into the target with the
    // current context's projection; in cube-face mode from the pose's eye along the current
    // context's face. False when there is no film or no target.
    bool RenderFrame(PathFrameTarget& target, int frame, bool cubeFace, RenderProgress* progress, float rate);
    // The current viewpoint's own view into the target, its caption over it, with the current
    // context's projection and environment: the panel's preview while points are edited.
    void RenderViewpointPreview(PathFrameTarget& target);
    // The one selected viewpoint while the path is selected in edit-points mode; -1 otherwise.
    int CurrentViewpoint() const;
    // The same point as the view tool synchronises with.
    int GetSelectedPoint() const { return CurrentViewpoint(); }
    // Shows the current viewpoint again in the view-edit tool when it works on this path.
    void ShowViewpointInEditView();
    // The plan's marker and, selected, the icons of every stretch and caption.
    void DrawPathOverlay();
    bool IsClosed() const;
    size_t ViewpointCount() const;

    const std::vector<CameraPose>& Poses() const { return m_poses; }
    const std::vector<std::unique_ptr<TransitionFrame>>& Transitions() const { return m_transitions; }
    float CachedRate() const { return m_cachedRate; }
    const std::vector<std::unique_ptr<CameraCaption>>& Captions() const { return m_captions; }
    std::vector<std::unique_ptr<CameraCaption>>& Captions() { return m_captions; }

    std::wstring name;
    bool chosen = false;
    int currentViewpoint = 0;
    float previewPosition = 0;
    bool reverse = false;

private:
    void SetShapeSettings();
    void ClampViewpoints();
    void ClearCaches();
    void SetCaptionProperty(int id, const std::wstring& value, const PropUndoData* undo);
    // The caption records of the selected viewpoints (record 0 and bad indices skipped).
    std::vector<CameraCaption*> SelectedCaptions() const;

    mutable Shape m_shape;
    std::vector<std::unique_ptr<CameraCaption>> m_captions;
    std::vector<CameraPose> m_poses;
    std::vector<std::unique_ptr<TransitionFrame>> m_transitions;
    float m_cachedRate = 0;
    ResourceRef m_marker;
    Mat4 m_markerMatrix = kIdentityMatrix;
    Box3 m_markerBounds = kEmptyBox3;
    Box3 m_fullBounds = kEmptyBox3;
};

// One frame of a camera path's film for the device: the frame's caption over the scene.
class RoamCamItems : public RenderItems
{
public:
    // transition: the frame's incoming view instead of its pose; noCaption in cube faces.
    RoamCamItems(RoamCam& path, int frame, bool transition, bool noCaption);
    void Draw() override;
    void DrawShadow() override {}
    Box3 GetBounds() override { return kEmptyBox3; }

private:
    RoamCam& m_path;
    int m_frame;
    bool m_transition;
    bool m_noCaption;
};

// One viewpoint's view for the device: its caption over the scene.
class RoamCamItems2 : public RenderItems
{
public:
    RoamCamItems2(RoamCam& path, int viewpoint);
    void Draw() override;
    void DrawShadow() override {}
    // The ground's extent, from far below to far above it.
    Box3 GetBounds() override;

private:
    RoamCam& m_path;
    int m_viewpoint;
};

// The pose's hour with its daylight and sun, and its focus, over a render's lighting.
void ApplyPoseEnvironment(LightingRecord& lighting, const CameraPose& pose);

// The first camera path of every name (without case), sorted by name without case.
void ListCameraPaths(std::vector<ObjectHandle>& handles);
// The index in such a list of the path named name (without case); -1 when none.
int FindCameraPath(const std::vector<ObjectHandle>& handles, const std::wstring& name);
