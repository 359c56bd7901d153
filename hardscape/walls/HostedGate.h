#pragma once

// What a board fence's gate and a panel fence's gate do alike: a gate model hung on one segment
// of its fence, found, kept and let go through its host link, opened by an angle about a hinge
// that can switch sides, and the rows and keys that say so. Each gate keeps how its fence
// places it, how its leaves turn, its model's set-up and its own texts; the fence type is the
// template's.
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "hardscape/buildings/HostLink.h"
#include "objects/Object.h"
#include "objects/properties/Prop.h"

#include <string>
#include <vector>

class Model;
class PersistStream;
class PlanShadows;
class PropList;
class SnapEngine;

class Part;

// The footprint of a gate's model from above: for each mesh of a visible part, the four plan
// corners of its box, at its top, where the part's world matrix puts them (the leaves turned
// with their opening angle). From above a leaf is thinner than a pixel at most plan scales, and
// its meshes alone show no more than a dot: the plan outlines these boxes.
void GateFootprints(const Part& root, std::vector<Vec3>& corners);
// The footprints' colour in the plan: the gate's wood, lighter than its fence's line.
inline constexpr uint32_t kGatePlanColour = 0xFF4573A6;
// Their width in pixels.
inline constexpr float kGatePlanWidth = 3.0f;

// The texts and codes in which the gates' rows differ.
struct GateRowTexts
{
    int nameId;            // the type's name in the title rows
    int pickerTipId;       // the model picker's tip
    const wchar_t* folder; // the model picker's folder
    const wchar_t* className;
    int classId;
    int editCode; // what the picker's edit button opens (0 none)
};

template <class Base, class Host>
class HostedGate : public Base
{
public:
    static constexpr float kMaxOpenAngle = 160.0f;
    // Beyond any fence: a gate's nearest fence at any distance.
    static constexpr float kAnyDistance = 9999999.0f;

    using Base::Base;

    // Width and OpenAngle on the leaves, as each gate hangs them.
    virtual void PoseLeaves() = 0;

    Host* GetFence() const;
    Model* GetGateModel() const;

    void DetachFromHost() override;
    void OnHostMirrored() override;
    void SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine) override;
    bool UsesModel(const std::wstring& path) const override;
    void GetModels(std::vector<Model*>& models) const override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    // The model for the current pass; in the plan also its footprint (GateFootprints), and, for
    // a selected or highlighted gate, the rectangle its model covers on the screen.
    void DrawGate();

    HostLink hostLink;
    float Width = 0.0f;
    float OpenAngle = 0.0f;
    bool SwitchHingeSide = false;
    // The model path as saved ("Path").
    std::wstring ModelPath;
    ResourceRef GateModel;
    float NaturalWidth = 1.0f;

protected:
    static Host* HostOf(const ObjectHandle& handle);
    // An angle from a file or a panel: a number, within the row's range.
    static float OpenAngleOf(float v);

    // The fence (of the candidates, else every visible fence of the design) whose line runs
    // nearest the point, when nearer than maxDist; the first of equal distances wins.
    bool FindNearestHost(const Vec3& point, SnapEngine* engine, float maxDist, const std::vector<Object*>* candidates,
                         HostLink& kept) const;
    // A fence read before the gate came through its link already; one read after it through
    // the map, now that every object of the stream exists. False when the link names none.
    bool RejoinHost();

    // The keys after the model path: the placement, width, angle, hinge side and the link.
    void SaveGateKeys(PersistStream& stream, const Mat4& placement);
    // A width that is no width (0 or missing among them) reads as 0, for the model's to take.
    void LoadGateKeys(PersistStream& stream);

    static void FillDefaultRows(PropList& table, const GateRowTexts& texts, const wchar_t* defaultModel);
    void ListGateRows(PropList& props, const GateRowTexts& texts) const;
    // Width, open angle and hinge side (rows 14 to 16); false for any other row. A new angle
    // or side poses the leaves.
    bool SetGateRow(int id, const std::wstring& value);
    bool GetGateRow(int id, std::wstring& value) const;

private:
    enum RowType { kTitleRow = 0, kGroupRow = 1, kModelPickerRow = 6, kCheckboxRow = 12 };
    static constexpr int kAngleKind = 3;

    static Prop OpenAngleRow(float angle);
};
