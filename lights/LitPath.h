#pragma once

// What a string light and a strip light are alike: a light laid along an outline drawn point by
// point, every control point with its own height and beam direction, lit by the time of day and
// lighting the scene through its batches. The two keep their own rows, keys, cord and drawing;
// the outline's placement, picking and view, and the rows and keys they name alike, are here.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/ResourceRef.h"
#include "lights/StripLightBatchList.h"
#include "objects/Object.h"
#include "objects/properties/Prop.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Material;
class Mesh;
class Model;
class PropList;
class WideLine;
struct PolyVertexInfo;

class LitPath : public Object
{
public:
    // The row types of the lights' property rows.
    enum RowType {
        kTitleRowType = 0, kGroupRowType = 1, kStaticRowType = 2, kTextRowType = 3, kToggleRowType = 11,
        kListRowType = 13, kCurveTypeRowType = 23, kShapeOptionsRowType = 25, kLineStyleRowType = 28
    };

    // The model is made new under the name (the host numbers it).
    LitPath(const ObjectHandle& handle, const wchar_t* modelName);
    ~LitPath() override;

    int GetChangeReach() const override { return 3; }
    Shape* GetShape() const override { return &shape; }
    bool CanDragPointHeights() const override { return true; }
    Box3 GetBounds3D() const override { return bounds; }
    Box3 GetCullBounds() const override { return lightBounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    // Previews a pending transform: the light rebuilt with the matrix applied, the transform kept.
    void RebuildTransformed(const Mat4& matrix);
    Vec3 GetMovePivot() const override { return GetPivot(); }
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    Rect2 GetViewRect() const override;
    void GetModels(std::vector<Model*>& models) const override;

    // The light volumes along the path, each sample's beam turned by its control point's
    // direction; they bound the light with the outline and the cord.
    void BuildLightBatches(const std::vector<Vec3>& path, const std::vector<PolyVertexInfo>& records,
                           const std::vector<uint8_t>& flags);

    // x and z the centre of the bounds, y the elevation.
    Vec3 GetPivot() const;
    bool IsClosed() const;
    Model* GetModel() const;

    ResourceRef model;
    mutable Shape shape;
    std::wstring product;
    Box3 bounds = kEmptyBox3;
    Box3 lightBounds = kEmptyBox3;
    float elevation = 0.0f;
    float brightness = 300.0f;
    float startRange = 0.0f;
    float endRange = 48.0f;
    float beamAngle = 90.0f;
    int32_t onTime = 3;
    float fxSpeed = 100.0f;
    float fxOffset = 0.0f;
    StripLightBatchList batches;
    LineStyle lineStyle;
    std::unique_ptr<WideLine> planLine;

protected:
    static constexpr const wchar_t* kOnTimeChoices = L"On time,Off,Night,Dusk to dawn,Always";

    static long ParseInt(const std::wstring& text);
    // A typed number that is none (or no finite one) keeps the current value.
    static float ParseFloat(const std::wstring& text, float current);
    static uint32_t SwapRedBlue(uint32_t colour);
    // A default row's number, or the fallback when the row is missing.
    static float RowFloat(const PropList& rows, int id, float fallback);
    static long RowInt(const PropList& rows, int id, long fallback);
    // A number a design gives that is no finite one reads as 0, as a missing key does.
    static float ReadFloat(PersistStream& stream, const wchar_t* key);

    static Prop TitleRow(const std::wstring& text);
    static Prop GroupRow(int id, const std::wstring& label, const wchar_t* className);
    static Prop ListRow(int id, long value, const wchar_t* params);
    static Prop LineStyleRow(int id, const LineStyle& style);
    static Prop BrightnessRow(float value);
    static Prop HeightRow(int id, float value);
    static Prop ToggleRow(int id);
    static Prop ShapeOptionsRow(int id);
    static Prop CurveTypeDefaultRow(int id);

    // The outline's heights: channel 0, up from the elevation, within +-3600.
    void SetUpHeights();
    // Another object's outline, without holes, selection or orientation of its own.
    void TakeOutline(const Shape& source);
    // Every point's height and beam direction.
    void SetPointData(float height, float direction);
    // The first rows every light lists: title, options group, length, product, elevation.
    void ListHeadRows(PropList& props, uint32_t nameId, float length, int elevationId) const;
    // The outline's point-type row and the common height of the points, at the ids given.
    void ListPointRows(PropList& props, int curveTypeId, int heightId) const;
    // Closes or opens the outline as the flag text says.
    void SetClosedText(const std::wstring& value);
    void GetCurveTypeText(std::wstring& value) const;

    // ---- Rebuilding ----
    // The lowest ground under the outline, the base of the point heights; 0 with absolute
    // elevation.
    float LowestGroundBase();
    // The sampled outline without its nearly collinear samples (control points stay), with each
    // sample's record and whether it is a control point.
    void SimplifiedPath(bool closed, std::vector<Vec3>& path, std::vector<PolyVertexInfo>& records,
                        std::vector<uint8_t>& keep) const;
    // The cord mesh as the model's one part.
    void SetCordPart(Mesh& mesh, const Material& material, const wchar_t* partName);
    // The bounds of the sampled outline and the model.
    void BoundOutlineAndModel();
    // A closed loop's light runs on to its first sample.
    static void CloseLightLoop(std::vector<Vec3>& path, std::vector<PolyVertexInfo>& records,
                               std::vector<uint8_t>& keep);
    // The plan line over the whole sampled outline.
    void MakePlanLine(bool closed);
};
