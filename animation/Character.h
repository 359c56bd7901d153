/*
 * Declares a scene object that joins a path shape to a skeletal model and plays clip variants on
 * it. The shape is a permanent member and carries the object's transform, yet GetShape offers it
 * only while the character walks. Each frame enters through UpdateFrame, which hands straight on
 * to Animate. Pose bounds and culling bounds are kept as separate boxes.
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

class AnimCtrl;
class CharacterAnim;
struct CharacterAnimSet;
class Model;
class Part;
class PersistStream;
class PropList;

// An animated person: it idles in place in the variants of its action, or walks the path the
// user drew when the action's clip carries it forward. In the editor it stands posed in the
// first frame at the path's start and plays only while selected with "Preview animation" on.
class Character : public Object
{
    SODWICK_CONTROL_CLASS(Character, Object)
public:
    static constexpr const wchar_t* kDefaultModel = L"data\\character\\Woman12.bfm";
    static constexpr const wchar_t* kStanding = L"Standing";
    // Below 2^24, so a float holds it exactly and a time set to it still compares equal to it.
    static constexpr float kNever = 9999999.0f;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Character(const ObjectHandle& handle);
    Character() : Character(kNoHandle) {}
    ~Character() override;

    // ---- Object ----
    void Draw() override;
    void DrawShadow() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    // Both short overloads pass a null undo pointer to the three-argument overrides, so those must
    // accept null.
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrame() override { Animate(); }
    int GetChangeReach() const override { return 3; }
    // Null while the character stays in place, so callers must test it. GetTransform and Path
    // still reach the same shape then.
    Shape* GetShape() const override { return m_walks ? &m_shape : nullptr; }
    // Point heights are locked only when both flags hold; walking with SnapToGround off, or not
    // walking at all, gives true.
    bool CanDragPointHeights() const override { return !(m_walks && SnapToGround); }
    bool IsAbsoluteElevation() const override;
    Box3 GetBounds3D() const override { return m_poseBounds; }
    Box3 GetCullBounds() const override { return m_extendedBounds; }
    Rect2 GetViewRect() const override;
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void GetPlacement(Mat4& out) const override;
    void SetPlacement(const Mat4& base, const Mat4& transform) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void StartWalkthrough() override;
    void StopWalkthrough() override;
    void TakeShape(const Shape& shape, int classId) override;
    std::wstring GetDescription(int& nameId) const override;
    void GetModels(std::vector<Model*>& models) const override;
    std::wstring GetResourcePath() const override { return ModelPath; }

    // ---- Own operations ----
    void SetModel(const std::wstring& path);
    void SetAnimation(const std::wstring& action);
    void StartAnimation();
    void StopAnimation();
    void Animate();
    void UpdatePose();
    void WalkAlongPath(Vec3& point, Mat4& matrix);
    Vec3 GetRootOffset() const;
    void ScheduleSwing();
    void PlaceAt(const Vec3& point);

    Model* GetModel() const;
    // The character keeps ownership, so the pointer dies with it or when the controller is
    // replaced.
    AnimCtrl* GetController() const { return m_controller.get(); }
    bool Walks() const { return m_walks; }
    bool IsPlaying() const;
    bool IsShown() const;
    // Whether the pose meets the current render's view volume.
    bool InCurrentFrustum() const;
    const std::wstring& Action() const { return m_action; }
    const std::wstring* ActionList() const { return m_actionList; }
    CharacterAnimSet* ActionSet() const { return m_set; }
    int VariantIndex() const { return m_variantIndex; }
    float Heading() const { return m_heading; }
    // Stores the value only; neither the pose nor the transform changes here.
    void SetHeading(float heading) { m_heading = heading; }
    const std::vector<Vec3>& PathPoints() const { return m_pathPoints; }
    float PathLength() const { return m_pathLength; }
    float StartTime() const { return m_startTime; }
    bool Finished() const { return m_finished; }
    // Hands out a writable shape even from a const character and, unlike GetShape, whether or not
    // it walks.
    Shape& Path() const { return m_shape; }
    const Mat4& Placement() const { return m_placement; }

    std::wstring ModelPath;
    float StartDelay = 0.0f;
    bool Preview = false;
    bool Loop = true;
    bool SnapToGround = true;
    float scale = 1.0f;

private:
    bool PlaysVariant() const;

    // Mutable because the const accessors GetShape and Path return it for writing.
    mutable Shape m_shape{0};
    Box3 m_poseBounds = kEmptyBox3;
    Box3 m_extendedBounds = kEmptyBox3;
    ResourceRef m_model;
    // AnimCtrl is incomplete in this header, so the destructor has to be defined where the full
    // type is visible.
    std::unique_ptr<AnimCtrl> m_controller;
    std::wstring m_action = kStanding;
    std::vector<Part*> m_chainParts;
    // CharacterAnimLib::GetAnimSet returns such a pointer while the library keeps ownership, and
    // returns null when it finds no clip file. A set in turn owns its variants, so m_variant must
    // not outlive the set it came from.
    CharacterAnimSet* m_set = nullptr;
    CharacterAnim* m_variant = nullptr;
    const std::wstring* m_actionList = nullptr;
    int m_variantIndex = 0;
    bool m_walks = false;
    std::vector<Vec3> m_pathPoints;
    float m_pathLength = 0;
    float m_walked = 0;
    float m_cycleProgress = 0;
    float m_heading = 0;
    bool m_finished = false;
    float m_startTime = 0;
    float m_nextVariantTime = 0;
    float m_nextPulseTime = 0;
    float m_swingStart = 0;
    float m_nextSwingTime = 0;
    float m_swingFrom = 0, m_swingTo = 0;
    float m_animValues[4] = {0, 0, 0, 0};
    Mat4 m_placement = kIdentityMatrix;
};
