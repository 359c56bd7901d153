#pragma once

// The plant label of the plan: a leader with an arrow head, and at its last point a picture of
// a plant inside an outline with the plant's names beside it. The text is a template in which
// "<COM>" and "<BOT>" stand for the plant's common and botanical names. The picture is drawn by
// a symbol the label owns, never part of the design.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CadSymbol;
class PropList;
class RText;
class WideLine;
struct ModelMesh;

class CadPlantLabel : public CadObject
{
    SODWICK_CONTROL_CLASS(CadPlantLabel, CadObject)
public:
    static constexpr int kVersion = 100;
    static constexpr int kToggleRow = 22;
    static constexpr int kCurveTypeRow = 23;
    static constexpr int kArrowStyleRow = 19;
    static constexpr int kArrowSizeRow = 20;
    // TextAlign values.
    enum Placement : int32_t { AlignLeft = 0, AlignRight = 1, AlignTop = 2, AlignBottom = 3, AlignAuto = 4 };

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadPlantLabel(const ObjectHandle& handle);
    CadPlantLabel() : CadPlantLabel(kNoHandle) {}
    ~CadPlantLabel() override;

    // A new label from its rows through the points; a null text reads the two names.
    void Setup(const std::vector<Vec3>& points, const std::vector<int>& types, const std::wstring* text,
               const PropList& rows);
    // The plant: its picture (a model's rendered once into the cache) and its names.
    void SetPath(const std::wstring& path);
    // The cache picture of a plant model, made when it is not there yet.
    std::wstring GetPictureCachePath();
    // Renders the plant model into the cache file; false when nothing was written.
    bool CreatePictureCache(const std::wstring& cacheFile);

    void Draw() override;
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
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    float GetRotation() const override;
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void TransformShape(const Mat4& matrix) override;
    bool CanOffsetShape() const override { return false; }
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;

    // Saved.
    mutable Shape shape;
    int32_t ArrowIndex = 1;
    float ArrowSize = 24.0f;
    LineStyle lineStyle;
    std::wstring Path;
    float Size = 60.0f;  // inches, the picture's longer side
    float Angle = 0.0f;  // degrees
    std::unique_ptr<RText> Text;
    std::unique_ptr<RText> DisplayText;
    float TextHeight = 36.0f;
    int32_t TextOutline = 3;
    int32_t TextAlign = AlignAuto;
    float TextPadding = 20.0f;
    uint32_t FillColor = 0xFFFFFFFFu;
    float FillTransp = 0.0f;
    // Derived by Rebuild.
    Vec3 TextAnchor = {0, 0, 0};
    Mat4 ArrowTransform = kIdentityMatrix;
    Poly TextBlock;
    Poly LeaderLine;
    Poly PictureOutline;
    ModelMesh* FillMesh = nullptr;
    Box3 Bounds = kEmptyBox3;
    std::wstring CommonName;
    std::wstring BotanicalName;
    CadSymbol* PictureSymbol = nullptr;
    // Set by a symbol that holds the label: the opacity of everything but the leader.
    float DrawOpacity = 1.0f;

private:
    void FreeFill();
    std::unique_ptr<WideLine> m_outlineLine;
    std::unique_ptr<WideLine> m_leaderLine;
};
