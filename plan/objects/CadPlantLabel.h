#pragma once

// The plant label of the plan: a leader with an arrow head, and at its last point a picture of
// a plant inside an outline with the plant's names beside it. The text is a template in which
// "<COM>" and "<BOT>" stand for the plant's common and botanical names. The picture is drawn by
// a symbol the label owns, never part of the design.
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/PlanLabel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CadSymbol;
class PropList;

class CadPlantLabel : public PlanLabel
{
    SODWICK_CONTROL_CLASS(CadPlantLabel, CadObject)
public:
    static constexpr int kVersion = 100;
    static constexpr int kToggleRow = 22;
    static constexpr int kCurveTypeRow = 23;
    static constexpr int kArrowStyleRow = 19;
    static constexpr int kArrowSizeRow = 20;
    // TextAlign values.
    enum Placement : int32_t { AlignLeft = 0, AlignRight = 1, AlignTop = 2, AlignBottom = 3, AlignAuto = 4 };

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadPlantLabel(const ObjectHandle& handle);
    CadPlantLabel() : CadPlantLabel(kNoHandle) {}
    ~CadPlantLabel() override;

    // A new label from its rows through the points; a null text reads the two names.
    void Setup(const std::vector<Vec3>& points, const std::vector<int>& types, const std::wstring* text,
               const PropList& rows);
    // The plant: its picture (a model's rendered once into the cache) and its names.
    void SetPath(const std::wstring& path);
    // The cache picture of a plant model, made when it is not there yet.
    std::wstring GetPictureCachePath();
    // Renders the plant model into the cache file; false when nothing was written.
    bool CreatePictureCache(const std::wstring& cacheFile);

    void DrawPlan() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void Pick(PickQuery& query) override;
    // Picked, turned, mirrored and shadowed as every plan label is.
    using PlanLabel::AcceptsPick;
    using PlanLabel::AddPlanShadows;
    using PlanLabel::GetAngle;
    using PlanLabel::GetHoverInfo;
    using PlanLabel::TransformBy;

    // Saved, beside the leader, arrow, text, outline and fill fields of every plan label.
    std::wstring Path;
    float Size = 60.0f;  // inches, the picture's longer side
    float Angle = 0.0f;  // degrees
    int32_t TextAlign = AlignAuto;
    // Derived by Rebuild.
    std::unique_ptr<RText> DisplayText;
    Poly TextBlock;
    Poly PictureOutline;
    std::wstring CommonName;
    std::wstring BotanicalName;
    CadSymbol* PictureSymbol = nullptr;
    // Set by a symbol that holds the label: the opacity of everything but the leader.
    float DrawOpacity = 1.0f;

protected:
    float& TurnDegrees() override { return Angle; }
    // Left and right placement exchanged.
    void MirrorText() override;

public:
    // Held once by the family's base; this class answers to the same names.
    using PlanLabel::GetShape;
    using PlanLabel::GetTransform;
    using PlanLabel::GetViewRect;
    using PlanLabel::Rotate;
    using PlanLabel::SetTransform;
};
