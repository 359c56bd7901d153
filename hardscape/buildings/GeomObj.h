#pragma once

// The base of the parametric solids (box, cylinder, ramp, and the swept ones): where the solid
// stands (plan position, elevation over the ground, three angles, a mirror flag), how it drops
// onto the ground or a surface below, its one material, and its own model whose root matrix is
// the world placement. A concrete class adds its sizes and builds its mesh in Rebuild, in its
// own frame: centred on x = 0 and z = 0, standing on y = 0.
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "shape/kernels/SolidBooleanOp.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class Part;
struct Material;
class PersistStream;
class PropList;

class GeomObj : public Object
{
    SODWICK_CONTROL_CLASS(GeomObj, Object)
public:
    static constexpr uint32_t kAddedState = 0x984000;
    static constexpr const wchar_t* kDefaultTexture = L"data\\retwall\\Stone76.jpg";
    static constexpr const wchar_t* kMaterialFolders =
        L"#material,data\\pool\\tile,data\\region\\,data\\retwall\\,data\\rock\\,data\\deck_fence\\,"
        L"data\\deck_fence\\board\\,data\\building\\wall,data\\building\\wall2\\,data\\washes\\,data\\hatch\\";
    // One texture unit per 36 inches.
    static constexpr float kTextureScale = 0.027777778f;
    static constexpr float kDegToRad = 0.017453292f;
    static constexpr float kRadToDeg = 57.295776f;
    // Row ids every primitive shares.
    enum Rows { kTitleRow = 27, kMaterialGroupRow = 12, kMaterialRow = 13, kOptionsGroupRow = 22,
                kElevationRow = 23, kAngleXRow = 24, kAngleYRow = 25, kAngleZRow = 26 };

    explicit GeomObj(const ObjectHandle& handle);
    ~GeomObj() override;

    // The abstract class's table: title, material group and row, options group, elevation.
    static void InitDefaultProps();
    static PropList& DefaultProps();
    // A concrete class's table: its own title, then every row of this table but the first.
    static void AppendBaseDefaults(PropList& table);

    // Sets up a primitive a drawing tool has just made: position, material and elevation from
    // the class table, no turn.
    static void InitFromDefaults(GeomObj& object, const Vec3& point, const PropList& table);

    // ---- The operations the class adds ----
    virtual void PlaceOnGround();
    // Whether the solid may be an operand of the solid boolean commands.
    virtual bool IsBooleanSolid(SolidBooleanOp operation, bool secondOperand) const = 0;
    virtual Vec3 GetScale() const override = 0;
    void Rebuild() override = 0;

    // ---- Object ----
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& text) override;
    void GetProperty(int id, std::wstring& text) const override;
    void GetProps(PropList& props) const override;
    void Draw() override;
    void DrawShadow() override;
    void DrawSnowBlocker() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDetailText() const { return MaterialSlot.texture; }
    std::wstring GetDescription(int& nameId) const override { return Describe(nameId); }
    virtual std::wstring Describe(int& nameId) const = 0;
    int GetChangeReach() const override { return GroundFollowLevel(); }
    int GroundFollowLevel() const { return 3; }
    Box3 GetBounds3D() const override;
    const Mat4& GetMatrixRef() const;
    void GetMatrix(Mat4& out) const { out = GetMatrixRef(); }
    Mat4 GetTransform() const override { return GetMatrixRef(); }
    void GetPlacement(Mat4& out) const override { GetMatrix(out); }
    void SetMatrix(const Mat4& a, const Mat4& b);
    void SetPlacement(const Mat4& base, const Mat4& transform) override { SetMatrix(base, transform); }
    Vec3 GetPosition() const override { return {Pos.x, Pos.y + Elevation, Pos.z}; }
    Vec3 GetBasePosition() const { return {Pos.x, Elevation, Pos.z}; }
    Vec3 GetMovePivot() const override { return GetBasePosition(); }
    float GetHeading() const { return Angles.y * kDegToRad; }
    float GetRotation() const override { return GetHeading(); }
    void Translate(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startHeading, float angle) override;
    bool CanMoveVertically() const { return true; }
    bool CanChangeElevation() const override { return CanMoveVertically(); }
    void SetElevation(float value) override;
    void ApplyTransform(const Mat4& matrix);
    void TransformShape(const Mat4& matrix) override { ApplyTransform(matrix); }
    void RayPick(PickQuery& query);
    void IntersectRay(PickQuery& query) override { RayPick(query); }
    void CollectModels(std::vector<Model*>& list) const;
    void GetModels(std::vector<Model*>& models) const override { CollectModels(models); }
    int CountModels() const { return 1; }
    unsigned GetItemCount() const override { return unsigned(CountModels()); }

    Model* GetOwnModel() const;
    // Replaces the root part by a new empty one with one named child, which is returned.
    Part* NewMeshPart(const wchar_t* childName);
    // The render material the meshes take from the material slot.
    void MakeRenderMaterial(Material& out) const;
    // Refreshes every mesh's render material from the material slot.
    void RefreshMaterials();
    // Moves the plan position as the pivot transform moves the start position; y is kept.
    void PlaceAboutPivot(const Mat4& transform, const Vec3& pivot, const Vec3& start);

    Vec3 Pos{0, 0, 0};
    float Elevation = 0;
    float RestElevation = 0;
    Vec3 Angles{0, 0, 0};
    ResourceRef OwnModel;
    ObjectMaterial MaterialSlot;
    bool Mirror = false;

protected:
    // The base rows of an object's panel (12 to 26), after the concrete class's title.
    void GetBaseProps(PropList& props) const;

public:
    // Held once by the family's base; this class answers to the same names.
    using Object::Scale;
};

// A number read from a panel or a file; the fallback for no number, NaN or an infinity.
float GeomNumber(const std::wstring& text, float fallback);
// Up to three comma-separated numbers into the vector; components that are missing or not
// finite keep their value.
void GeomReadTriple(const std::wstring& text, Vec3& out);
std::wstring GeomTripleText(const Vec3& v);
// "%f" of the value.
std::wstring GeomDecimalText(float v);
// A size component held to lo..hi; no number becomes lo.
float GeomClampSize(float v, float lo, float hi);
