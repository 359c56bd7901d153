#pragma once

// The plan-only outline object: a shape of one or more curves drawn in the plan as an optional
// textured fill (with its own transparency) and an optional styled outline. The plan lines,
// curves, arcs, pies, circles, ellipses and rectangles are all of this class; they differ only
// in their class and the defaults their tools take.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/ObjectMaterial.h"
#include "plan/objects/CadObject.h"
#include "shape/CurvePoint.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;
class WideLine;
struct ModelMesh;

class CadShape : public CadObject
{
    SODWICK_CONTROL_CLASS(CadShape, CadObject)
public:
    static constexpr int kVersion = 100;
    static constexpr int kMaterialBase = 13;
    static constexpr int kTransparencyRow = 22, kLineStyleRow = 23, kClosedRow = 25, kToggleRow = 26,
                         kCurveTypeRow = 28;
    static constexpr float kNoElevation = 9999999.0f;
    static constexpr const wchar_t* kDefaultTexture = L"data\\washes\\solid49.jpg";
    static constexpr const wchar_t* kMaterialFolders =
        L"#material,data\\region\\,data\\retwall\\,data\\rock\\,data\\deck_fence\\board\\,data\\building\\wall,"
        L"data\\building\\wall2,data\\washes\\,data\\hatch\\";

    explicit CadShape(const ObjectHandle& handle);
    CadShape() : CadShape(kNoHandle) {}
    ~CadShape() override;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    // The rows every kind's class default table shares, in their order; material says whether
    // the kind offers a fill material, transparency is the row's text (empty: no row),
    // lineParams the line-style row's params and curveType whether the curve-type row is there.
    // Creation options, when a kind has them, come before (the caller adds them).
    static void AddKindRows(PropList& table, int classId, const wchar_t* className, bool material,
                            const std::wstring& transparency, const wchar_t* lineParams, bool curveType);
    // "Add %s" with the kind's name.
    static std::wstring KindTitle(uint32_t nameId);

    // Set-up by the drawing tools and drawing import, from a class default table.
    void SetupFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed,
                         float transparency, const PropList& defaults);
    void SetupFromCurvePoints(const std::vector<CurvePoint>& points, bool closed, float transparency,
                              const PropList& defaults);
    // The transparency a tool passes for its kind: row 22 of the table, 0 without one.
    static float DefaultTransparency(const PropList& defaults);

    // ---- Object ----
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
    void DrawPlanShadow(PlanShadows& shadows) override;
    // Only a mostly opaque fill casts a plan drop shadow.
    bool CastsPlanShadow() const { return FillMesh && Transparency < 30.0f; }
    Rect2 GetViewRect() const override;
    std::wstring GetResourcePath() const override { return Material.texture; }
    void GetHoverInfo(std::wstring& name, int& nameId) const override;
    Shape* GetShape() const override { return &m_shape; }
    // The rebuilt bounds; while a rebuild is pending (after a move, before the next frame) those
    // of the control points, so commands that run in between see where the shape now is.
    Box3 GetBounds3D() const override;
    // The centre of the bounds: where the shape is moved, turned and replaced from.
    Vec3 GetPosition() const override;
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    // Only tools' object picks in the plan view: plan shapes are not in the 3D scene.
    bool AcceptsPick(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    virtual void InitFromShape(const Shape& shape, int flags, const PropList* defaults);

    // Saved.
    ObjectMaterial Material;
    float Transparency = 0.0f; // percent, fill only
    LineStyle lineStyle;
    // Derived by Rebuild.
    ModelMesh* FillMesh = nullptr;
    // The fill's colour as its material gives it (white over a picture, the colour itself for a
    // plain-colour material); drawing only scales its alpha.
    float FillColour[4] = {1, 1, 1, 1};
    Box3 Bounds = kEmptyBox3;
    // Set by an owner that draws the shape (a symbol): the height its fill's top is drawn at
    // (none: on top of everything) and the opacity of fill and outline.
    float DrawElevation = kNoElevation;
    float DrawOpacity = 1.0f;

protected:
    mutable Shape m_shape;

private:
    void FreeFill();
    void BuildFill();
    // Whether the first curve is closed.
    bool IsClosed() const;
    // The line style of a default table's row 23 (an empty text keeps the current one).
    void TakeDefaults(const PropList& defaults, float transparency);

    std::unique_ptr<WideLine> m_outline;
};
