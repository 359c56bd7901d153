#pragma once

// An embedded document on the plan: a rectangle showing a document made by another program.
// No program here edits such documents; the object keeps the stored bytes and the reported
// size unchanged, shows a placeholder in the rectangle and writes the bytes back as read.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"

#include <memory>
#include <string>

class OleItem;
class OleTexture;
struct ModelMesh;
class PropList;

class CadOle : public CadObject
{
    SODWICK_CONTROL_CLASS(CadOle, CadObject)
public:
    static constexpr float kDefaultSize = 600.0f;
    static constexpr float kNoElevation = 9999999.0f;

    static PropList& DefaultProps();
    static void InitDefaultProps();
    // The key value of the embed shader: how much of the white background turns transparent.
    static float KeyValue(bool transparentBack) { return transparentBack ? 2.996f : 10.0f; }
    // A size read from a document: 0 means none was reported (100), a negative one is 1.
    static int32_t BoundExtent(int32_t pixels) { return pixels == 0 ? 100 : pixels < 0 ? 1 : pixels; }

    explicit CadOle(const ObjectHandle& handle);
    CadOle() : CadOle(kNoHandle) {}
    ~CadOle() override;
    CadOle(const CadOle&) = delete;
    CadOle& operator=(const CadOle&) = delete;

    // The tool's new object with its item at the plan point, sized from the class defaults.
    void SetupFromDefaults(std::unique_ptr<OleItem> item, const Vec3& point);

    void DrawPlan() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrame() override;
    Rect2 GetViewRect() const override;
    void GetHoverInfo(std::wstring& name, int& nameId) const override;
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override { return QuadMatrix; }
    // The inverse of GetTransform: its rows hold half the width and half the length.
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetPosition() const override { return Pos; }
    Vec3 GetScale() const override { return {Size[0], 1.0f, Size[1]}; }
    float GetAngle() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                   bool snap) override;
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
               const Vec3& change) override;
    void TransformBy(const Mat4& matrix) override;
    void AddPlanShadows(PlanShadows& shadows) override;
    bool AcceptsPick(const PickQuery& query) const override;
    void Pick(PickQuery& query) override;

    // Whether the object casts a plan shadow: a mostly transparent one does not.
    bool CastsPlanShadow() const { return ShadowMesh && Transp < 30.0f; }
    OleItem* Item() const { return m_item.get(); }

    // Saved.
    Vec3 Pos = {0, 0, 0};
    float Size[2] = {kDefaultSize, kDefaultSize}; // width x, length z; a width of 0: not yet sized
    float Angle = 0.0f;                           // degrees
    float Transp = 0.0f;                          // percent
    bool Aspect = true;
    bool TranspBack = true;
    bool FlipHoriz = false, FlipVert = false;
    LineStyle Line;
    // Derived.
    float PictureAspect = 1.0f;
    Poly Outline;
    Mat4 QuadMatrix = kIdentityMatrix;
    Box3 Bounds = kEmptyBox3;
    // The rectangle as an untextured white quad, only for the plan's drop shadows; owned.
    ModelMesh* ShadowMesh = nullptr;
    // Rasterises the document (here its placeholder) for drawing; made with the object.
    std::unique_ptr<OleTexture> Raster;
    // Set by a container just before it draws the object as a member.
    float DrawElevation = kNoElevation;
    float DrawOpacity = 1.0f;

private:
    void BuildShadowMesh();

    std::unique_ptr<OleItem> m_item;
};
