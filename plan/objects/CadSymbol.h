#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"

#include <string>
#include <vector>

struct ModelMesh;
class PropList;
class Texture;

// A plan symbol: a picture laid flat as one textured quad, or the plan objects read from a
// symbol file (its members), which it owns outside the design and draws through its placement.
// The picture form also draws the design's company logo.
class CadSymbol : public CadObject
{
    SODWICK_CONTROL_CLASS(CadSymbol, CadObject)
public:
    static constexpr int kBreakRow = 19;
    static constexpr int kBreakCommand = 1052;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadSymbol(const ObjectHandle& handle);
    CadSymbol() : CadSymbol(kNoHandle) {}
    ~CadSymbol() override;

    // A ".sym" path names a symbol file; anything else a picture.
    bool IsSymbolFile() const;
    // Takes a plan object (made through the object table, never in the design) as the next
    // member, placed as it stands.
    void AddPart(Object* part);
    // The members that still resolve, in order.
    std::vector<Object*> GetParts() const;

    // Stores the path in its relative form, gives up the old contents and loads the symbol file
    // or the picture, taking its natural size. Callers follow it with UpdateMatrix.
    void SetPath(const std::wstring& path);
    // Size into its limits (0 takes the natural size, the aspect lock derives the length),
    // then the placement; marks the symbol changed.
    void UpdateMatrix();
    // The objects become the members (the list is emptied), centred on the symbol's origin.
    void SetMembers(std::vector<Object*>& objects);
    // The same for the legends, whose tables the symbol draws as its children.
    void SetChildren(std::vector<Object*>& objects) { SetMembers(objects); }
    // Gives up the members, the picture and its quad.
    void ReleaseContents();
    void ComputeBounds();
    // The plan outline a click picks the symbol in: the rectangle of its bounds.
    void UpdateOutline();
    void BuildPictureMesh();
    // Reads the symbol file Path names into the members.
    void LoadSymbolFile();
    // Every member shape with a visible line gets at least this line width.
    void RaiseLineWidths(float width);
    // The same, as the thumbnail renderer asks it.
    void SetMinLineWidth(float width) { RaiseLineWidths(width); }
    // Renders the symbol from above into a picture file; true when it was saved.
    bool RenderPicture(const std::wstring& imagePath);
    Texture* GetPicture() const;
    // A symbol whose natural size is not positive (a picture that failed) has nothing to show.
    bool HasNaturalSize() const { return NaturalSize[0] > 0.0f && NaturalSize[1] > 0.0f; }

    // "Path", "Pos", "Size", "Angle", "Aspect", "Transp", "Mirror" after the plan object's
    // keys; loading sets the path and the placement anew.
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    // Panel values 13 path, 14 angle, 15 scale evenly, 16 width, 17 length, 18 transparency.
    // Undo data (entry 0) holds width and length: an undo restores them and applies the value
    // without the aspect rule; a user's edit keeps the aspect.
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    void Rebuild() override;
    // Plan drawing: the members and the picture quad at the symbol's elevation and opacity.
    void DrawPlan() override;
    void AddPlanShadows(PlanShadows& shadows) override;
    Box3 GetBounds3D() const override { return Bounds; }
    Rect2 GetViewRect() const override;
    // The symbol file's path: what hovering over the symbol shows after its type.
    std::wstring GetHoverName() const { return Path; }
    void GetHoverInfo(std::wstring& name, int& nameId) const override;
    Mat4 GetTransform() const override { return Placement; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetPosition() const override { return Pos; }
    Vec3 GetScale() const override { return {Size[0], 1.0f, Size[1]}; }
    float GetAngle() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
               const Vec3& change) override;
    void CollectSnapCandidates(SnapEngine& engine) override;
    void TransformBy(const Mat4& matrix) override;
    bool AcceptsPick(const PickQuery& query) const override;
    void Pick(PickQuery& query) override;
    // Where the query's ray meets the ground inside the symbol's plan rectangle.
    bool HitsPlanRect(const PickQuery& query, Vec3& hit) const;
    void SetHost(const ObjectHandle* host) override;
    void AddToMaterialList() override;

    static constexpr float kNoElevation = 9999999.0f;

    std::wstring Path;
    ResourceRef Picture;
    ModelMesh* PictureMesh = nullptr;
    // Owned; never in the design.
    std::vector<Object*> Members;
    // Each member's placement about the symbol's centre, at scale 1.
    std::vector<Mat4> MemberMatrices;
    Vec3 Pos = {0, 0, 0};
    float Size[2] = {120.0f, 120.0f};
    float NaturalSize[2] = {120.0f, 120.0f};
    float MinSize = 1.0f;
    float MaxSize = 6000.0f;
    float Angle = 0.0f;  // degrees
    float Transp = 0.0f; // percent
    bool Aspect = true;
    bool Mirror = false;
    Mat4 Placement = kIdentityMatrix;
    Poly Outline;
    Box3 Bounds = kEmptyBox3;
    // Set by the owner before drawing: the height the symbol is drawn at (none: on top of
    // everything) and the opacity it is drawn with.
    float DrawElevation = kNoElevation;
    float DrawOpacity = 1.0f;
};

// Writes the open design's selected plan objects as a symbol file; false, with the reason
// shown, when the file cannot be made or there is nothing to write.
bool WriteSymbolFile(const std::wstring& path);
