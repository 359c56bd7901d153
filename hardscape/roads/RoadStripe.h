#pragma once

#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"

#include <memory>
#include <string>
#include <vector>

class Curve;
class Mesh;
class Model;
class PropList;

// A painted line on the ground along a drawn curve: one band of paint, or dashes of a length with
// gaps of a spacing between them, draped over the ground and lifted an inch along its normal.
class RoadStripe : public OutlineHolder<Object>
{
    SODWICK_CONTROL_CLASS(RoadStripe, Object)
public:
    // What a dash may measure: a dash of no length never moves the cut on, a tiny one makes
    // millions of dashes, a huge width millions of vertices across.
    static constexpr float kMinLength = 1.0f, kMaxLength = 600.0f;
    static constexpr float kMinWidth = 0.5f, kMaxWidth = 120.0f;

    static void InitDefaultProps();
    static PropList& DefaultProps();
    // The paint's alpha for a transparency in percent.
    static float AlphaOf(float transp);

    explicit RoadStripe(const ObjectHandle& handle);
    RoadStripe() : RoadStripe(kNoHandle) {}
    ~RoadStripe() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override;
    void IntersectRay(PickQuery& query) override;
    bool IsPickable(const PickQuery& query) const override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override;
    void AddToMaterialList() override;

    // ---- RoadStripe ----
    // The drawn points as the one curve, with the class defaults' paint.
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed,
                        const PropList& defaults);
    Model* GetModel() const;
    // The 3D length of the sampled outline.
    float OutlineLength() const;

    uint32_t Color = 0xFFFFFFFF;
    float Transp = 10.0f;
    float Width = 4.0f;
    float Length = 120.0f;
    float Spacing = 360.0f;
    Box3 bounds = kEmptyBox3;

private:
    // The paint mesh of one piece of the curve.
    void BuildDash(const Curve& piece, bool closedStripe, float cell, Mesh& mesh) const;

    ResourceRef m_model;
};
