#include "plan/objects/AddCadLabelTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadLabelPropDlg.h"
#include "render/DrawSprite.h"
#include "render/RText.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cwchar>
#include <memory>

namespace {
// The rich-text row the text dialog's answer goes to.
constexpr int kLabelTextRow = 19;
} // namespace

AddCadLabelTool::~AddCadLabelTool() { RemovePreviewObjects(); }

int AddCadLabelTool::GetClassId() const { return CadLabel::kClassId; }

const PropList* AddCadLabelTool::GetDefaults() const
{
    CadLabel::InitDefaultProps();
    return &CadLabel::DefaultProps();
}

void AddCadLabelTool::OpenDefaultsPanel()
{
    CadLabel::InitDefaultProps();
    auto panel = std::make_unique<CadLabelPropDlg>();
    panel->InitForDefaults(&CadLabel::DefaultProps(), CadLabel::kClassId, -1, -1, CadLabel::kToggleRow,
                           CadLabel::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddCadLabelTool::GetPickFlags() const { return kGroundPickMask; }

int AddCadLabelTool::GetPointValue() const
{
    const Prop* row = GetDefaults()->Find(CadLabel::kCurveTypeRow);
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

void AddCadLabelTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, 0.0f);
}

void AddCadLabelTool::PointAdded()
{
    if (label || points.size() != 1)
        return;
    label = dynamic_cast<CadLabel*>(TheToolHost().CreateObject(CadLabel::kClassId));
    if (!label)
        return;
    UpdateLabelPoints();
    label->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(label);
}

void AddCadLabelTool::UpdateLabelPoints()
{
    if (!label || points.empty())
        return;
    std::vector<Vec3> leader = points;
    std::vector<int> types = pointValues;
    if (cursorPoint.x != kUnset) {
        leader.push_back(cursorPoint);
        types.push_back(GetPointValue());
    }
    types.resize(leader.size(), GetPointValue());
    label->Setup(leader, types, nullptr, *GetDefaults());
}

void AddCadLabelTool::Update()
{
    AddShapeTool::Update();
    UpdateLabelPoints();
}

void AddCadLabelTool::DrawOverlay(int pass)
{
    // The label in the scene shows the leader: no rubber band.
    if (!label && cursorPoint.x != kUnset)
        DrawControlPointSprite(cursorPoint, 0);
    TheToolHost().ShowToolPrompt();
    CreateTool::DrawOverlay(pass);
}

CadLabel* AddCadLabelTool::TakeLabel()
{
    CadLabel* taken = label;
    label = nullptr;
    if (!taken)
        return nullptr;
    if (!taken->HasState(Object::StateRemoved))
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->RemoveObject(taken);
    taken->SetStateBits(Object::StateRemoved, false);
    taken->EndEdit();
    return taken;
}

void AddCadLabelTool::RemovePreviewObjects()
{
    if (CadLabel* preview = TakeLabel())
        TheToolHost().DeleteObject(preview);
}

void AddCadLabelTool::RemoveLastPoint()
{
    AddShapeTool::RemoveLastPoint();
    if (points.empty())
        RemovePreviewObjects();
}

void AddCadLabelTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 2)
        return;
    if (!label) {
        ClearPoints();
        return;
    }
    for (Vec3& p : points)
        p.y = 0.0f;
    label->Setup(points, pointValues, nullptr, *GetDefaults());
    CadLabel* made = TakeLabel();
    ClearPoints();
    std::wstring text;
    made->Text->ToString(text);
    // A label may be left without a text: its leader still points at something.
    if (!TheToolHost().EditRichText(text, true)) {
        TheToolHost().DeleteObject(made);
        return;
    }
    made->SetProperty(kLabelTextRow, text);
    // A placed label draws over the plan objects already there.
    if (const Scene* scene = TheDesignHost().OpenDesign())
        made->SetRenderPriority(scene->GetObjectList().NextRenderPriority(CadObject::kRenderClass));
    AddObject(made, kCommandId);
}

void AddCadLabelTool::Deactivate()
{
    RemovePreviewObjects();
    ClearPoints();
    AddShapeTool::Deactivate();
}

void AddCadLabelTool::Cancel()
{
    RemovePreviewObjects();
    ClearPoints();
    AddShapeTool::Cancel();
}
