#pragma once

#include "catalog/CustomMaterials.h"
#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "hardscape/regions/AccentLinks.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectHandle.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "render/SurfaceTriangleList.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class ModelListMgr;
class Part;
class PersistStream;
class PropList;
class RailProfileCatalog;
class Texture;
class WideLine;

// Where a hosted object (stairs, a curb ramp) stands on a deck's edge: the edge by the id of
// the control point that starts it and the fraction of its length.
struct HostPosition
{
    ObjectHandle host = kNoHandle;
    Vec3 position{0, 0, 0};
    int edgeId = 0;
    float distance = 0.0f;
};

// The construction and railing choices a deck carries inline and a style file holds alone.
struct DeckStyle
{
    static constexpr const wchar_t* kDeckTexture = L"data\\deck_fence\\wood8.jpg";
    static constexpr const wchar_t* kBalusterModel = L"data\\deck_fence\\baluster\\Metal5.bfm";

    float FasciaHeight = 9.5f;
    float BoardDir = 0.0f;
    float BalusterWidth = 1.5f;
    float TopRailHeight = 36.0f;
    float BalusterSpacing = 4.0f;
    int CapStyleIndex = 0;
    bool DefaultRailPosts = true;
    std::wstring RailPostTexture = kDeckTexture;
    float RailPostSize = 3.5f;
    float RailPostSpacing = 96.0f;
    bool RailPostInside = false;
    bool DefaultTopRail = true;
    std::wstring TopRailTexture = kDeckTexture;
    int TopRailIndex = 0;
    bool DefaultBottomRail = true;
    std::wstring BottomRailTexture = kDeckTexture;
    int BottomRailIndex = 0;
    bool AddSupportBlocks = true;
    bool DefaultBalusters = true;
    std::wstring BalusterModel = kBalusterModel;
    bool DefaultFascia = true;
    bool DefaultFrame = true;
    std::wstring FrameTexture = kDeckTexture;
    bool AddSkirting = false;
    bool AutoSkirtingHeight = true;
    float SkirtingHeight = 36.0f;
    bool AddSkirtingTrim = true;
    uint32_t SkirtingTrimColor = 0xFFFFFFFFu;
    int PostTrimIndex = 0;

    bool operator==(const DeckStyle&) const = default;
};

// A raised wooden platform on a closed outline: decking, fascia, skirting, framing and railings
// at its elevation, all built from the style it carries.
class Deck : public Object
{
    SODWICK_CONTROL_CLASS(Deck, Object)
public:
    static constexpr int kVersion = 201;
    static constexpr uint32_t kStateBits = 0x905406;
    static constexpr uint32_t kUpdatePriority = 0xF000000;
    static constexpr int kDeckingBase = 22;
    static constexpr int kFasciaBase = 77;
    static constexpr int kSkirtingBase = 89;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr const wchar_t* kDefaultStyle = L"data\\deck_fence\\deck_style\\Deck Style12.sty";
    static constexpr const wchar_t* kStyleFolder = L"data\\deck_fence\\deck_style\\";
    static constexpr const wchar_t* kCustomStyleFolder = L"deck_fence\\deck_style\\Custom\\";
    static constexpr const wchar_t* kSkirtingTexture = L"data\\accessory\\texture\\Lattice4.jpg";
    static constexpr const wchar_t* kMaterialFolders = L"#material,data\\deck_fence\\,data\\washes\\,data\\hatch\\";
    static constexpr const wchar_t* kSkirtingFolders =
        L"#material,data\\deck_fence\\,data\\deck_fence\\board\\,data\\building\\wall\\,data\\building\\wall2\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Deck(const ObjectHandle& handle);
    Deck() : Deck(kNoHandle) {}
    ~Deck() override;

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
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override { return &m_shape; }
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    CustomMaterials* GetCustomMaterials() const override { return const_cast<CustomMaterials*>(&balusterMaterials); }
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    unsigned GetItemCount() const override { return 1; }
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, false); }
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override;
    void TransformShape(const Mat4& matrix) override;
    void AddToMaterialList() override;
    SurfaceTriangleList* GetAccentSurface() override;
    bool AddAccentLink(AccentLink* link) override;
    void FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const override;
    void RemoveAccent(Object* accent) override;
    bool HasAccents() const override { return !accents.Empty(); }

    // ---- Creation ----
    void CreateFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes);
    void InitFromShape(const Shape& shape, int sourceClassId, bool takeDefaults);

    // ---- Hosted objects ----
    void AttachStairs(Object* stairs);
    void DetachStairs(Object* stairs);
    void InvalidateStairsEdges();
    // Recomputes the point of a hosted position from its edge and fraction.
    void PositionOnEdge(HostPosition& where) const;
    // Distance from the point to the nearest point of the top outline (9999999 without one);
    // fills the hosted position and the nearest point when asked.
    static float AttachToNearestEdge(const Deck& deck, const Vec3& point, HostPosition* out, const void* snapEngine,
                                     Vec3* outPoint);
    static void ReadHostPosition(HostPosition& where, PersistStream& stream);
    static void WriteHostPosition(const HostPosition& where, PersistStream& stream);

    // ---- Rebuild steps ----
    void BuildTopOutline();
    void ApplyMaterials();
    void BuildGeometry();

    // ---- Style ----
    void WriteStyle(PersistStream& stream) const;
    void ReadStyle(PersistStream& stream);
    // Reads the file named by Style; false (an error box, nothing changed) when it cannot.
    bool LoadStyleFile();
    // Writes the style record alone as a style file; false (nothing replaced) when any write fails.
    bool WriteStyleFile(const std::wstring& path) const;
    void SaveCustomStyle();
    void SetBalusterModel(const std::wstring& path);
    float EffectiveRailPostSize() const { return style.DefaultRailPosts ? 3.5f : style.RailPostSize; }
    float EffectiveRailPostSpacing() const { return style.DefaultRailPosts ? 96.0f : style.RailPostSpacing; }
    bool EffectiveRailPostInside() const { return style.DefaultRailPosts ? false : style.RailPostInside; }
    float EffectiveFasciaHeight() const { return style.DefaultFascia ? 9.5f : style.FasciaHeight; }
    Model* GetRailPostCapModel() const;

    Model* GetDeckModel() const;
    Model* GetBalusterModel() const;
    Texture* GetStyleTexture(int which) const;
    const std::vector<Vec3>& SampledOutline() const { return m_shape.poly.points; }

    std::wstring Style;
    ViewMaterial deckingMaterial;
    ObjectMaterial BoardMaterial;
    ViewMaterial BoardViewMaterial;
    float Elevation = 0.0f;
    float OutlineRise = 0.0f;
    float TopHeight = 0.0f;
    std::vector<ObjectHandle> AttachedStairs;
    float RailingLength = 0.0f;
    float SkirtingArea = 0.0f;
    int PlanMode = 0;
    bool AddPostsBeams = true;
    bool HideDecking = false;
    std::unique_ptr<WideLine> planRibbon;
    float SurfaceHeight = 0.0f;
    Poly TopOutline;
    Box3 deckBounds = kEmptyBox3;
    // The user has been told that the outline is too detailed to build.
    bool m_detailTold = false;
    // The user has been told that the deck is too large to frame.
    bool m_framingTold = false;
    bool AddJoists = true;
    bool AddFootings = true;
    DeckStyle style;
    ObjectMaterial fasciaMaterial;
    ObjectMaterial skirtingMaterial;
    Part* topPart = nullptr;
    Part* bodyPart = nullptr;
    Part* framePart = nullptr;
    SurfaceTriangleList accentSurface;
    AccentLinks accents;
    // What the designer put in place of the baluster model's own materials.
    CustomMaterials balusterMaterials;

    // The decking, fascia and skirting pictures loaded; a material a record left without one
    // takes the deck's default picture.
    void LoadMaterialPictures();

private:
    void LoadStyleTextures();

    mutable Shape m_shape;
    ResourceRef DeckModel;
    ResourceRef m_balusterModel;
    ResourceRef m_textures[4];  // rail post, top rail, bottom rail, frame
};

// ---- Shared lists of the styles ----
ModelListMgr& GetPostCapList();
ModelListMgr& GetPostTrimList();
RailProfileCatalog& GetTopRailCatalog();
RailProfileCatalog& GetBottomRailCatalog();
// The board variant of a texture path ("<folder>board\<name>_boards<ext>") when that file
// exists, else the path itself; an empty path gives the plain white texture's.
std::wstring GetBoardTexture(const std::wstring& texturePath);
std::wstring GetBaseTextureOfBoard(const std::wstring& texturePath);
// The deck's shared default white texture path.
inline constexpr const wchar_t* kDeckWhiteTexture = L"data\\default\\default_white.dds";
