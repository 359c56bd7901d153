/*
 * Declares an animation object whose influence box and optional path share one Shape, m_shape. Its
 * transform is the object's own, read through GetTransform even when no path is used. UsePath
 * decides whether outside code sees that shape: GetShape returns null while it is off, though Path
 * still returns it. Public fields hold the settings, while private members hold the running state,
 * which other code reads through the accessors.
 */
#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;

// An influence box that carries the animatable objects touching it: they turn about the box's
// centre at constant speeds and, with "Use path", travel its path. Each driven object keeps the
// transform it had at the start and receives that followed by the motion every frame.
class AnimObj : public Object
{
    SODWICK_CONTROL_CLASS(AnimObj, Object)
public:
    // At this rate kMaxSamples comes to 30 * 3600 = 108000 samples, so a longer path cannot grow
    // the sample vectors without limit.
    static constexpr float kSampleRate = 30.0f;
    // A path's samples: at most 30 an hour of travel, however its points' data read.
    static constexpr int kMaxSamples = 30 * 3600;
    static constexpr float kNever = 9999999.0f;

    static void InitDefaultProps();
    static PropList& DefaultProps();
    // The animation that drives the object, or null.
    static AnimObj* DriverOf(const Object* object);

    explicit AnimObj(const ObjectHandle& handle);
    AnimObj() : AnimObj(kNoHandle) {}
    ~AnimObj() override;

    // ---- Object ----
    void Draw() override;
    void DrawShadow() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    // The short forms forward a null undo record to the three-argument forms, so both routes share
    // one implementation. Both are declared here because overriding one overload would hide the
    // base's others of the same name.
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrame() override;
    void UpdateFrameLate() override;
    void OnRemoved() override;
    Shape* GetShape() const override { return UsePath ? &m_shape : nullptr; }
    // Heights can't be dragged while the path snaps to the ground. With UsePath off the answer is
    // true whatever SnapToGround holds, so test UsePath as well where a path is required.
    bool CanDragPointHeights() const override { return !(UsePath && SnapToGround); }
    bool IsAbsoluteElevation() const override;
    // Two boxes serve two questions: m_influence is the object's own extent, and m_extended is the
    // one used for culling. Both start empty, so neither covers anything until it is filled.
    Box3 GetBounds3D() const override { return m_influence; }
    Box3 GetCullBounds() const override { return m_extended; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void StartWalkthrough() override;
    void StopWalkthrough() override;
    void TakeShape(const Shape& shape, int classId) override;
    std::wstring GetDescription(int& nameId) const override;
    void GetModels(std::vector<Model*>& models) const override;
    Rect2 GetViewRect() const override;

    // ---- Own operations ----
    void InitFromBox(const Vec3& centre, const Vec3& extent);
    bool Start();
    void Stop();
    void UpdateMotion();
    void BuildPathSamples();
    void ResetHeading();
    void StepAlongPath(Mat4& motion);
    void PlaceOnPath(Mat4& motion, const Vec3& position, const Vec3& direction, const Vec3& up, float blend);
    int GetPreviewPointIndex() const;

    Model* GetMarkerModel() const;
    // Hands out a modifiable shape from a const object and, unlike GetShape, ignores UsePath.
    Shape& Path() const { return m_shape; }
    bool IsRunning() const { return m_running; }
    bool EndReached() const { return m_endReached; }
    const Mat4& Motion() const { return m_motion; }
    // These accessors return references to the live vectors. Copy the contents if they must
    // outlast a change to the animation.
    const std::vector<Vec3>& SamplePositions() const { return m_samplePos; }
    const std::vector<Vec3>& SampleDirections() const { return m_sampleDir; }
    const std::vector<Vec3>& PointFramePositions() const { return m_framePos; }
    const std::vector<ObjectHandle>& DrivenObjects() const { return m_driven; }
    float PathTime() const { return m_pathTime; }
    const Vec3& ReferencePosition() const { return m_position; }

    Vec3 Size{1, 1, 1};
    bool UsePath = false;
    float Speed = 6.0f;
    Vec3 RotateSpeed{0, 0, 0};
    float StartDelay = 0.0f;
    bool Preview = false;
    bool Loop = true;
    bool SnapToGround = true;
    int Follow = 1;

private:
    void ClearSamples();

    // Mutable because the const functions GetShape and Path give out non-const access to it.
    mutable Shape m_shape{0};
    Box3 m_influence = kEmptyBox3;
    Box3 m_extended = kEmptyBox3;
    ResourceRef m_model;
    Vec3 m_position{0, 0, 0};
    float m_pendingStart = 0.0f;
    bool m_running = false;
    bool m_endReached = false;
    // Held as handles rather than pointers, so an entry has to be resolved to an object before
    // use.
    std::vector<ObjectHandle> m_driven;
    std::vector<Mat4> m_saved;
    float m_pathTime = 0.0f;
    float m_angles[3] = {0, 0, 0};
    Vec3 m_forward{0, 0, 1};
    Vec3 m_up{0, 1, 0};
    // Starts as the identity, so a saved transform followed by this motion is unchanged until
    // something moves.
    Mat4 m_motion = kIdentityMatrix;
    int m_previewPoint = -1;
    std::vector<Vec3> m_samplePos, m_sampleDir, m_sampleUp;
    std::vector<Vec3> m_framePos, m_frameDir, m_frameUp;
    int m_sampleCount = 0;
};
