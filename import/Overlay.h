#pragma once

#include "core/Mat4.h"
#include "core/Vec3.h"
#include "hardscape/regions/Region.h"
#include "import/DwgDrawing.h"
#include "import/DwgShapeDlgOptions.h"
#include "objects/ControlClass.h"
#include "objects/TransformObj.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class EmbeddedTexture;
class PersistStream;
class PropList;

// A picture or a drawing laid flat on the lot to trace over. The rectangle is the region's
// outline and the picture its material; a picture file that carries a PDF page or a drawing
// draws the document itself in the plan, drawn anew at every zoom so that its lines stay sharp.
class Overlay : public Region
{
    SODWICK_CONTROL_CLASS(Overlay, Region)
public:
    static constexpr int kVersion = 402;
    static constexpr float kMaxSize = 72000.0f;
    static constexpr float kSoftMaxSize = 36000.0f;
    // A size read from a file or a row that is not a number takes the class default.
    static constexpr float kDefaultSize = 240.0f;
    static constexpr const wchar_t* kDefaultPicture = L"data\\overlay\\compass2.dds";
    static constexpr const wchar_t* kPictureFolder = L"data\\overlay\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Overlay(const ObjectHandle& handle);
    Overlay() : Overlay(kNoHandle) {}
    ~Overlay() override;

    // Overlays are pictures laid on the lot: their outline is the picture's frame.
    bool CanRoundCorners() const override { return false; }
    bool CanBevelCorners() const override { return false; }
    bool CanOffsetShape() const override { return false; }

    // ---- Object ----
    void Draw() override;
    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    Mat4 GetTransform() const override { return placement; }
    Vec3 GetPosition() const override { return Pos; }
    float GetRotation() const override { return Angle * 0.017453292f; }
    Vec3 GetScale() const override { return {Width, 1.0f, Length}; }
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
               const Vec3& change) override;
    std::unique_ptr<ScaleObj> NewScaleObj() override;
    void ApplyScale(ScaleObj& record) override;
    void RestoreScale(ScaleObj& record) override;
    void TransformShape(const Mat4& matrix) override;
    void AddToMaterialList() override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    // ---- Region ----
    void ListProperties(PropList& rows) const override;
    void ComputeBounds() override;
    bool IsSurfaceTranslucent() const override { return HasTransparency(); }
    float GetPlanOpacity(bool forPlan) const override;
    bool SkipOutlineCheck() const override { return true; }

    // ---- Overlay ----
    // Places a new overlay from the class rows: position, size, angle, flags and picture; a
    // given size replaces the rows' one.
    void InitFromDefaults(const Vec3& position, const PropList& defaults,
                          std::optional<std::pair<float, float>> size = std::nullopt);
    // The same as the road-marking tool places its preview.
    void PlaceFromDefaults(const Vec3& point, const PropList& defaults,
                           std::optional<std::pair<float, float>> size = std::nullopt)
    {
        InitFromDefaults(point, defaults, size);
    }
    // Keeps the width at least 1 and the length at least 1, or, scaling evenly, the width over
    // the picture's aspect; marks the overlay changed only when the size differs.
    void SetSize(float width, float length);
    void SetDwgLayers(const DwgLayerArray& list);
    // Opens, keeps or drops the document embedded in the picture file.
    void ChooseDocument();
    // False for rotations (kind 4) while the overlay follows the compass.
    bool AllowsTransform(int kind) const { return !(kind == 4 && UseCompass); }
    bool HasTransparency() const;
    // The picture's width over its height: the drawing's own for a drawing, else the picture's.
    float Aspect() const;
    // The rotation in degrees: the design's compass angle when following it, else Angle.
    float RotationDegrees() const;
    // The picture file whose document the overlay shows (the plan picture with a custom plan look).
    std::wstring PictureName() const;
    // Null unless the document is a drawing.
    DwgDrawing* Drawing() const;
    EmbeddedTexture* Document() const { return document.get(); }
    int DocumentKind() const;
    void DropDocument();
    // A picture file was replaced (path made relative): an overlay showing it drops its document
    // and is marked changed, so that the next rebuild reads the new file.
    void OnFileReplaced(const std::wstring& path);

    // Whether the overlay draws as a picture on the ground in a view of this kind and mode: the
    // plan always, the perspective while designing, the walkthrough and output only when asked.
    static bool DrawsAsRegion(int mode, bool outputRender, int viewKind, bool walkthroughRunning,
                              bool showInWalkthrough);
    // The state a picture change may replace, as a name=value text.
    std::wstring SaveDocumentState() const;
    void RestoreDocumentState(const std::wstring& text);

    Mat4 placement = kIdentityMatrix;
    Vec3 Pos{0, 0, 0};
    float Width = 0;
    float Length = 0;
    float Angle = 0;
    bool ScaleEvenly = true;
    bool ShowInWalkthrough = false;
    bool Mirror = false;
    float Transparency = 0;
    bool UseCompass = false;
    bool UseDrawingSize = true;
    std::wstring EncPoly;
    DwgLayerArray layers;
    DwgShapeDlgOptions shapeOptions;
    // The picture's width over its length as the last look at the picture found it; 1 until a
    // picture is known.
    float PictureAspect = 1;

private:
    // Non-finite sizes take the default, then both stay within 1..72000 keeping the aspect.
    void LimitSize();
    std::unique_ptr<EmbeddedTexture> document;
};

// A scale drag of an overlay: it stops following the drawing's size and gets it back when the
// drag is cancelled.
class ScaleOverlay : public ScaleObj
{
public:
    explicit ScaleOverlay(Overlay* overlay);
    bool savedUseDrawingSize = false;
};
