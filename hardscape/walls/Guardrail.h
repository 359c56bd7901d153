/*
 * Declares a guardrail object that keeps its outline in the base class and adds two materials, a
 * height, a post spacing, a side flag and a reference to its own model. The fields are the source
 * and the model is derived from them: a direct write to a field shows after MarkChanged and the
 * Rebuild that follows. The making functions fill an object from points or from another shape, and
 * both mark it changed themselves.
 */
#pragma once

#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "objects/OutlineHolder.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;

// A road guardrail along an open outline on the ground: a beam of a fixed cross-section on
// square posts with spacer blocks, a bolt head on the beam at each post.
class Guardrail : public OutlineHolder<Object>
{
    SODWICK_CONTROL_CLASS(Guardrail, Object)
public:
    // The materials' rows start one past their group rows, 12 and 22. Rows 32 and up belong to the
    // guardrail itself, so a material must not grow into the next group's ids.
    static constexpr int kRailBase = 13;
    static constexpr int kPostBase = 23;
    static constexpr int kNameId = 8309;
    static constexpr const wchar_t* kRailTexture = L"data\\road\\accessory\\texture\\Guardrail.jpg";
    static constexpr const wchar_t* kRailFolders = L"#material,data\\road\\accessory\\texture\\";
    static constexpr const wchar_t* kPostTexture = L"data\\deck_fence\\composite5.jpg";
    static constexpr const wchar_t* kPostFolders = L"#material,data\\deck_fence\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Guardrail(const ObjectHandle& handle);
    // Delegates, so an object without a handle still gets its model, materials and profile.
    Guardrail() : Guardrail(kNoHandle) {}
    ~Guardrail() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    // The short forms pass no undo data and share the full versions below, so a new row needs
    // handling just there.
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 2; }
    bool CanDragPointHeights() const override { return true; }
    Box3 GetBounds3D() const override;
    Rect2 GetViewRect() const override;
    void TransformShape(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    // Passing no defaults makes the guardrail take the new line and keep its materials and sizes.
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;
    unsigned GetItemCount() const override { return 1; }

    // ---- Making ----
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types);
    // Copies the shape, removes its holes and opens its first curve; defaults may be null.
    void InitFromShape(const Shape& shape, int classId, const PropList* defaults);

    // Can be null, so callers test it before use.
    Model* GetGuardrailModel() const;

    float Height = 29.0f;
    // Kept as read: the builders step by at least their smallest spacing.
    float PostSpacing = 75.0f;
    // Reverses the points given to the builders, not the stored outline. TransformShape flips it
    // under a mirror.
    bool SwitchSides = false;
    ObjectMaterial RailMaterial;
    ObjectMaterial PostMaterial;

private:
    // Holds the model made in the constructor; Rebuild empties and refills that model and does not
    // replace it.
    ResourceRef GuardrailModel;
};
