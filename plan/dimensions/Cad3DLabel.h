#pragma once

// The 3D view label of the plan: a camera viewpoint on the plan and a frame that shows the
// design as seen from it, with a leader from the viewpoint to the frame and a caption. The
// picture is rendered only while the label is selected or the plan is printed; otherwise the
// frame shows a placeholder. The outline's points are the leader's, then the frame centre, then
// the camera point.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PropList;
class RText;
class WideLine;
struct ModelMesh;

class Cad3DLabel : public CadObject
{
    SODWICK_CONTROL_CLASS(Cad3DLabel, CadObject)
public:
    static constexpr int kVersion = 100;
    static constexpr int kToggleRow = 27;
    static constexpr int kEditViewRow = 28;
    static constexpr int kCurveTypeRow = 29;
    static constexpr int kTextRow = 31;
    static constexpr uint32_t kInteractivePurpose = 0x200, kPrintPurpose = 0x2;
    enum Placement : int32_t { AlignLeft = 0, AlignRight = 1, AlignTop = 2, AlignBottom = 3, AlignAuto = 4 };

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit Cad3DLabel(const ObjectHandle& handle);
    Cad3DLabel() : Cad3DLabel(kNoHandle) {}
    ~Cad3DLabel() override;

    // A new label from the class defaults through the points (leader, frame centre, camera).
    void Setup(const std::vector<Vec3>& points, const std::vector<int>& types);
    // Renders the view from the label's camera into a new picture.
    void RenderView();
    // The picture's pixel size for a frame, on screen or while printing.
    static void PictureSize(float width, float depth, bool printing, int32_t size[2]);
    // Only leader points go; a deletion that would leave fewer than three points is refused.
    void DeletePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>* records);

    void DrawPlan() override;
    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void AddPlanShadows(PlanShadows& shadows) override;
    void Select(bool on) override;
    Rect2 GetViewRect() const override;
    void GetHoverInfo(std::wstring& name, int& nameId) const override;
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    float GetAngle() const override { return Angle; }
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void TransformBy(const Mat4& matrix) override;
    bool CanOffsetShape() const override { return false; }
    bool SupportsShapeFiles() const override { return false; }
    bool CanSplitAt(int) const override { return false; }
    bool CanConnect(int, const Object*, int) const override { return false; }
    bool CanDeletePoints(const std::vector<int>& ids) const override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    bool AcceptsPick(const PickQuery& query) const override;
    void Pick(PickQuery& query) override;

    // Saved.
    mutable Shape shape;
    int32_t ShapeType = 1;
    int32_t ArrowIndex = 1;
    float ArrowSize = 24.0f;
    LineStyle lineStyle;
    float Size[2] = {240.0f, 180.0045f};
    float Angle = 0.0f; // radians
    std::unique_ptr<RText> Text;
    float TextHeight = 36.0f;
    int32_t TextAlign = AlignAuto;
    float TextPadding = 20.0f;
    float Elevation = 72.0f;
    float Heading = 0.0f; // degrees
    float Pitch = 0.0f;   // degrees
    int32_t PrintStyle = 0;
    bool EnableDof = false;
    float DofStart = 0.0f, DofRange = 0.0f, DofBlur = 0.0f;
    // Not saved.
    std::unique_ptr<RText> Placeholder;
    Model* CameraModel = nullptr;
    ResourceRef Picture;
    ModelMesh* PictureMesh = nullptr;
    Vec3 CameraPosition = {0, 0, 0};
    Vec3 FrameCentre = {0, 0, 0};
    float FrameSize[2] = {0, 0};
    Poly FrameOutline;
    Poly LeaderLine;
    Mat4 ArrowTransform = kIdentityMatrix;
    Vec3 TextAnchor = {0, 0, 0};
    Poly TextBox;
    float PlaceholderHeight = 0.0f;
    Vec3 PlaceholderAnchor = {0, 0, 0};
    Box3 Bounds = kEmptyBox3;
    // The purpose of the last render made (0 before any), for the outside checks of a label.
    uint32_t LastRenderPurpose = 0;
    int32_t LastPictureSize[2] = {0, 0};

private:
    void FreeMesh();
    bool IsBlank() const;
    ResourceRef m_camera;
    std::unique_ptr<WideLine> m_frameLine;
    std::unique_ptr<WideLine> m_leaderLine;

public:
    // Held once by the family's base; this class answers to the same names.
    using Object::PickEdge;
    using Object::PickOutline;
};
