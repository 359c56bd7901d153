#pragma once

#include "core/LineStyle.h"
#include "core/MeshVertex.h"
#include "core/ResourceRef.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"
#include "objects/ViewMaterial.h"
#include "render/MeshProfile.h"
#include "shape/Poly.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Mesh;
class Model;
class Part;
class PersistStream;
class PropList;
class Texture;
class WideLine;

// One joint across the strip: from the curb line to the far edge, in plan.
struct JointLine
{
    float inner[2] = {0, 0};
    float outer[2] = {0, 0};
    bool falseJoint = false;
    std::shared_ptr<WideLine> planLine;
};

// A stretch of the strip's centre line covered by one section kind.
struct SectionRun
{
    int kind = 0;
    float start = 0.0f;
    float end = 0.0f;
};

// A piece of the section model, in rows, as the sidewalk mesher scales and copies it.
using SectionMesh = MeshProfile;

// The section pieces every sidewalk, curb and road sidewalk is swept from, read once from the
// section model: [curb type 0..3][kind 0..4][0 curb, 1 walk]. Curb type 0 has no curb pieces.
struct SidewalkSectionTable
{
    static constexpr int kCurbTypes = 4;
    static constexpr int kKinds = 5;
    static constexpr const wchar_t* kModelPath = L"data\\road\\data\\Sidewalk.bfm";
    static constexpr const char* kKindNames[kKinds] = {"straight", "drive_left", "drive_ramp", "drive_right",
                                                       "walk_ramp"};

    static SidewalkSectionTable& Get();
    // A curb type the table has: anything else reads as type 0.
    static int CurbIndex(int curbType) { return curbType >= 0 && curbType < kCurbTypes ? curbType : 0; }
    // The across size of the curb piece of a curb type's straight section (0 for none).
    float DefaultCurbWidth(int curbType);
    const SectionMesh& Piece(int curbType, int kind, int piece) const
    {
        return pieces[CurbIndex(curbType)][kind][piece];
    }
    bool loaded = false;
    SectionMesh pieces[kCurbTypes][kKinds][2];
};

// Fills the section table from the section model, once for the program run; a model that lacks
// a piece (or holds one twice, or one of other than one mesh) stops the program.
void LoadSidewalkSections();

// A strip of slabs laid along one drawn curve (the curb line), optionally with a curb along the
// curve; the walk lies on one side of it, the other with SwitchSides. Curbs are sidewalks
// without the walk, and roads make sidewalks of their own along their flagged edges.
class Sidewalk : public OutlineHolder<Object>
{
    SODWICK_CONTROL_CLASS(Sidewalk, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x11000000;
    static constexpr const wchar_t* kWalkTexture = L"data\\region\\Paver132.jpg";
    static constexpr const wchar_t* kCurbTexture = L"data\\road\\curb\\Curb1.jpg";
    static constexpr const wchar_t* kWalkFolders = L"#material,data\\road\\sidewalk\\,data\\washes\\,data\\hatch\\";
    static constexpr const wchar_t* kCurbFolders =
        L"#material,data\\road\\curb\\,data\\retwall\\,data\\washes\\,data\\hatch\\";
    static constexpr int kWalkBase = 13;
    static constexpr int kCurbBase = 37;
    static constexpr float kBuilding = -9999999.0f;
    // The material types of the built meshes, by which the plan gives each its look.
    static constexpr int kCurbSurface = 19;
    static constexpr int kWalkSurface = 20;
    static constexpr int kCurbJointDecal = 21;
    static constexpr int kWalkJointDecal = 22;

    static void InitDefaultProps();
    static PropList& DefaultProps();
    // The joint decal beside a material picture: "<folder>joint\<name><suffix>.tga", then .png,
    // then the fallback; exists answers whether the program's files hold a path.
    static std::wstring FindJointTexture(const std::wstring& texture, const wchar_t* suffix,
                                         const wchar_t* fallback,
                                         const std::function<bool(const std::wstring&)>& exists);

    explicit Sidewalk(const ObjectHandle& handle);
    Sidewalk() : Sidewalk(kNoHandle) {}
    ~Sidewalk() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawGrassBlocker() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override;
    void TransformShape(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void CollectAttached(std::vector<Object*>& list, int which) const override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override;
    void AddToMaterialList() override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override;

    // ---- Sidewalk ----
    // The plan look: the surfaces in their materials' plan looks, the joint decals where no
    // plan look hides them, and the outline, joint and curb lines of the plan line styles.
    void DrawPlanView();
    virtual float GetPeakHeight() const { return PeakHeight; }
    virtual bool IsCurb() const { return false; }

    // A new strip along the drawn points with a tool's class defaults.
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed,
                        const PropList& defaults);
    void LoadJointTextures();
    bool OutlineClosed() const;
    // The curb line and the far edge, point by point, as the mesher builds them.
    void BuildMesh();
    // The runs of one piece type (0 curb, 1 walk) over a strip of length L and their piece rows
    // (the caller owns them); while the joint list is empty it is filled (positive: expansion,
    // negative: a false joint at that distance).
    void BuildSectionRuns(float length, const std::vector<RampSpan>& ramps, float acrossOffset, int piece,
                          std::vector<float>& joints, std::vector<SectionRun>& runs,
                          std::vector<MeshProfileRow*>& rows) const;
    Model* GetModel() const;
    Shape& Outline() const { return m_shape; }

    ViewMaterial SidewalkMaterial;
    ViewMaterial CurbMaterial;
    float Width = 24.0f;
    float Height = 6.0f;
    float SlabLength = 120.0f;
    bool SwitchSides = false;
    int JointType = 2;
    int CurbType = 3;
    float CurbWidth = 12.0f;
    Poly StripOutline;
    Poly CurbLine;
    float PeakHeight = 0.0f;
    float StripWidth = 0.0f;
    std::vector<std::unique_ptr<JointLine>> JointLines;
    LineStyle JointLineStyle;
    float GroundRef = 0.0f;
    CurbRampMgr ramps;
    // The joint positions of the last build (signed as BuildSectionRuns fills them).
    std::vector<float> plannedJoints;

protected:
    void ApplyDefaults(const PropList& defaults);

private:
    void SweepSegment(const std::vector<MeshProfileRow*>& pieceRows, std::vector<MeshProfileRow*>& world,
                      const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1, float s0, float s1, bool c0,
                      bool c1);
    bool EmitSectionRow(const std::vector<MeshProfileRow*>& pieceRows, float s, const Vec3& p, const Vec3& q,
                        MeshProfileRow& out, std::vector<float>* across = nullptr) const;
    void BuildPieceMeshes(int piece, const std::vector<MeshProfileRow*>& world, Part* meshPart, bool closed,
                          Mesh* decals[3], const class Material& material);

    ResourceRef m_model;
    Part* m_decals = nullptr;
    ResourceRef JointTexture, FalseJointTexture, CurbJointTexture;
};
