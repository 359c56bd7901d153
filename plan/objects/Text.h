#pragma once

// Solid letters standing in the design: a rich text extruded to a depth, lying flat or standing
// up by its tilt, turned by its angle and raised above the ground by its elevation. Seen in the
// perspective views, the walkthrough and shadows through the model its rebuild makes.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <memory>
#include <string>

class Model;
class PropList;
class RText;

class Text : public Object
{
    SODWICK_CONTROL_CLASS(Text, Object)
public:
    static constexpr int kFileVersion = 101;
    static constexpr float kMinHeight = 1.0f, kMaxHeight = 240.0f, kMaxElevation = 3600.0f;
    static constexpr uint32_t kDefaultColour = 0xFFFF8000u;

    static PropList& DefaultProps();
    static void InitDefaultProps();
    // Whether a render of that purpose draws a text with the walkthrough flag off.
    static bool DrawnWithoutRoamview(uint32_t purpose, bool walkthrough) { return purpose == 1 && !walkthrough; }

    explicit Text(const ObjectHandle& handle);
    Text() : Text(kNoHandle) {}
    ~Text() override;

    // The tool's preview at the position, set up from the class default table.
    void SetupFromDefaults(const Vec3& position);
    // Places the built model: tilt, turn, the ground under the anchor and the elevation.
    void UpdatePlacement();

    void Draw() override;
    void DrawShadow() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override;
    // The placement follows the keys alone.
    void SetTransform(const Mat4&) override {}
    Vec3 GetPosition() const override { return {Pos.x, Pos.y + Elevation, Pos.z}; }
    // Moves, turns and scalings start from the anchor at the elevation.
    Vec3 GetMovePivot() const override { return {Pos.x, Elevation, Pos.z}; }
    Vec3 GetScale() const override { return {Height, Height, Height}; }
    float GetRotation() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                   bool snap) override;
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
               const Vec3& change) override;
    void TransformShape(const Mat4& matrix) override;

    Model* GetModel() const;

    // Saved.
    std::unique_ptr<RText> Rich;
    Vec3 Pos = {0, 0, 0};
    float Angle = 0.0f; // degrees
    float Tilt = 90.0f; // degrees; 90 flat, 0 upright
    float Height = 48.0f;
    float LineSpacing = 1.0f;
    float Depth = 12.0f;
    float Elevation = 0.0f;
    bool ShowRoamview = true;

private:
    bool ShownInCurrentRender(bool shadow) const;
    ResourceRef m_model;
};
