#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

#include <string>
#include <vector>

struct ModelMesh;
class Texture;

// A plan symbol: a picture laid flat as one textured quad, or the plan objects read from a
// symbol file (its parts, in order), which it owns outside the design. The picture form also
// draws the design's company logo.
class CadSymbol : public CadObject
{
    SODWICK_CONTROL_CLASS(CadSymbol, CadObject)
public:
    explicit CadSymbol(const ObjectHandle& handle) : CadObject(handle) {}
    ~CadSymbol() override;

    // A ".sym" path names a symbol file; anything else a picture.
    bool IsSymbolFile() const;
    // Takes a plan object (made through the object table, never in the design) as the next
    // part.
    void AddPart(Object* part);
    // The parts that still resolve, in order.
    std::vector<Object*> GetParts() const;

    // Stores the path in its relative form, gives up the old contents and loads the picture,
    // taking its natural size. Callers follow it with UpdateMatrix.
    void SetPath(const std::wstring& path);
    // Size into its limits (0 takes the natural size, the aspect lock derives the length),
    // then the placement; marks the symbol changed.
    void UpdateMatrix();
    // Gives up the picture and its quad (parts stay: they come from the symbol file).
    void ReleaseContents();
    void ComputeBounds();
    void BuildPictureMesh();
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

    void Rebuild() override;
    // Plan drawing: the picture quad at the symbol's elevation and opacity.
    void Draw() override;
    Box3 GetBounds3D() const override { return Bounds; }

    static constexpr float kNoElevation = 9999999.0f;

    std::wstring Path;
    ResourceRef Picture;
    ModelMesh* PictureMesh = nullptr;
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
    Box3 Bounds = kEmptyBox3;
    // Set by the owner before drawing: the height the symbol is drawn at (none: on top of
    // everything) and the opacity it is drawn with.
    float DrawElevation = kNoElevation;
    float DrawOpacity = 1.0f;

private:
    std::vector<ObjectHandle> m_parts;
};
