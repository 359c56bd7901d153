#pragma once

// The photo object whose footprint is an editable outline in the photo plane and which carries
// a picture: masks, regions, pictures and plants. What they share lives here: the picture and
// its options with the picture text they are handed around in, fitting four corners to the
// picture's proportions, the plan drawing and picking on the photo plane. Each subclass builds
// its geometry into the model in its own rebuild.
#include "core/Rect2.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "shape/Shape.h"
#include "zezav/ZezavObject.h"

#include <memory>
#include <string>
#include <vector>

class Mesh;
class PersistStream;
class PropList;
class Texture;
struct Material;
struct ModelMesh;

class ZezavShape : public ZezavObject
{
    SODWICK_CONTROL_CLASS(ZezavShape, ZezavObject)
public:
    static constexpr const wchar_t* kDefaultPicture = L"data\\picture\\tree12.tga";
    static constexpr const wchar_t* kWhitePicture = L"data\\default\\default_white.dds";
    static constexpr const wchar_t* kBumpPicture = L"data\\default\\default_bump.dds";
    static constexpr int kPictureTextFormat = 4;
    // Undo slots of the picture row: the four-corner outline, then transparency and flips.
    static constexpr size_t kOutlineSlot = 10, kOptionsSlot = 11;
    static constexpr int kTitleType = 0, kGroupType = 1, kStaticType = 2, kFloatType = 4,
                         kTextureType = 5, kButtonType = 10, kToggleType = 11, kCheckType = 12,
                         kPlantNamesType = 19, kCurveTypeType = 23;
    // Picture rows.
    static constexpr int kPictureGroupRow = 12, kPictureRow = 13, kShadowRow = 14,
                         kTransparencyRow = 15, kFlipHorizRow = 16, kFlipVertRow = 17,
                         kShapeGroupRow = 18, kEditPointsRow = 19, kCurveTypeRow = 20;

    explicit ZezavShape(const ObjectHandle& handle);
    ~ZezavShape() override;

    static PropList& DefaultProps();
    static void InitDefaultProps();
    // The rows of the photo shape table from its second row on, for the subclasses' tables.
    static void AppendBaseDefaults(PropList& table);

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override
    {
        SetProperty(id, value, nullptr);
    }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override
    {
        GetProperty(id, value, nullptr);
    }
    void GetProps(PropList& props) const override { ListProperties(props); }
    virtual void ListProperties(PropList& rows) const;
    bool ShowsEditMarks() const;
    Rect2 GetViewRect() const override;
    virtual std::wstring GetDisplayName() const { return m_picturePath; }
    Shape* GetShape() const override { return &m_shape; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override { return AcceptsPick(query); }
    bool AcceptsPick(const PickQuery& query) const;
    void IntersectRay(PickQuery& query) override;

    // ---- Photo shape ----
    // A new shape for a creation tool: next render priority of the photo class, the options,
    // one closed curve through the points, then the picture.
    virtual void Setup(const std::vector<Vec3>& points, const std::vector<int>& types,
                       const std::wstring& picture, bool flipHoriz, bool flipVert, bool shadow,
                       float transp);
    virtual bool SelectsAsRectangle() const = 0;
    virtual void SetPicture(const std::wstring& text);
    virtual void FitToPicture();
    virtual std::wstring GetPictureText() const;

    Model* GetModel() const;
    Texture* Picture() const;
    const std::wstring& PicturePath() const { return m_picturePath; }
    // The picture's width over its height as loaded (its own size, not a padded one); 1 when
    // there is no picture or a side is 0.
    float PictureAspect() const;
    // The four world corners of the first curve when it has exactly four points.
    bool FourCorners(Vec3 corners[4]) const;
    // Replaces the root part's meshes by the mesh finished with the material (nothing when it
    // is empty), with the sort key 0, and takes the bounds from the model.
    void ReplaceMeshes(Mesh& mesh, const Material& material);
    // The same with ready meshes, which the model takes.
    void ReplaceMeshes(const std::vector<ModelMesh*>& meshes);
    // One closed curve through the points in their order, under the transform.
    void SetOutline(const Mat4& transform, const std::vector<Vec3>& points,
                    const std::vector<int>& types);

    bool FlipHoriz = false;
    bool FlipVert = false;
    bool Shadow = true;
    float Transp = 0.0f;

protected:
    // The shared white and bump pictures, loaded once per run.
    static Texture* WhitePicture();
    static Texture* BumpPicture();
    void LoadPicture(const std::wstring& path);
    // The picture text's options and path, as ZezavShape reads it.
    void ReadPictureText(const std::wstring& text);
    static bool FlipOf(const std::wstring& text);
    static std::vector<std::wstring> SplitAt(const std::wstring& text, wchar_t separator);
    // The rows after the title, with the picture row given.
    void ListShapeRows(PropList& rows, bool pictureRows, bool curveTypeRow,
                       const wchar_t* pictureLabel) const;

    mutable Shape m_shape;
    ResourceRef m_model;
    ResourceRef m_picture;
    std::wstring m_picturePath = kDefaultPicture;
};

// Clips a polygon by the planes (normal, offset): inside where n.p + d >= 0. The polygon is
// replaced only by a result of three points or more; fewer empty it.
struct ClipPlane
{
    Vec3 normal;
    float offset;
};
void ClipPolygonByPlanes(std::vector<Vec3>& polygon, const std::vector<ClipPlane>& planes);
