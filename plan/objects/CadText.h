#pragma once

// The multi-line text of the plan: a rich text placed at a point, turned by an angle and sized
// in world units, so that it scales with the plan.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"

#include <cstdint>
#include <memory>
#include <string>

class PropList;
class RText;

class CadText : public CadObject
{
    SODWICK_CONTROL_CLASS(CadText, CadObject)
public:
    static constexpr int kVersion = 100;
    static constexpr float kMinHeight = 1.0f, kMaxHeight = 2400.0f;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadText(const ObjectHandle& handle);
    CadText() : CadText(kNoHandle) {}
    ~CadText() override;

    // A new text; a text that is serialised rich text is read as such. Angle in degrees,
    // transparency in percent.
    void Setup(const Vec3& position, const std::wstring& text, int32_t font, uint32_t styleFlags, uint32_t colour,
               float height, float angle, int32_t alignment, float lineSpacing, float transparency);

    void DrawPlan() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void ListProperties(PropList& list) const;
    void GetProps(PropList& props) const override { ListProperties(props); }
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    void GetHoverInfo(std::wstring& name, int& nameId) const override;
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override { return World; }
    // Mirrors keep the text readable.
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetScale() const override { return {Height, Height, Height}; }
    // Angle in radians.
    float GetAngle() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                   bool snap) override;
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
               const Vec3& change) override;
    void TransformBy(const Mat4& matrix) override;
    bool AcceptsPick(const PickQuery& query) const override;
    void Pick(PickQuery& query) override;

    // Saved.
    Vec3 Pos = {0, 0, 0};
    float Angle = 0.0f; // degrees
    std::unique_ptr<RText> Text;
    float Height = 48.0f;
    float LineSpacing = 1.0f;
    float Transparency = 0.0f; // percent
    // Set by a container just before it draws the text as a member.
    float DrawOpacity = 1.0f;
    // Derived by Rebuild.
    Mat4 World = kIdentityMatrix;
    Box3 Bounds = kEmptyBox3;
    Poly Outline;

private:
    void LayOut();
};
