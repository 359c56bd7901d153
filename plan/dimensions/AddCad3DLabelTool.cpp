/*
 * Grows one label object from the points being placed and hands it over once the outline is
 * finished. The label pointer is the shared state: OnPointAdded fills it, Update keeps sending it
 * the current points, and TakeLabel empties it and brings the object back out of the scene. Finish
 * passes the taken label on to be added, while the destructor, Cancel, Deactivate and the removal
 * of the last point have it deleted.
 */
#include "plan/dimensions/AddCad3DLabelTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "plan/dimensions/Cad3DLabelPropDlg.h"
#include "render/DrawSprite.h"
#include "core/StringTable.h"
#include "render/RText.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cwchar>
#include <memory>

AddCad3DLabelTool::~AddCad3DLabelTool() { RemovePreviewObjects(); }

int AddCad3DLabelTool::GetClassId() const { return Cad3DLabel::kClassId; }

const PropList* AddCad3DLabelTool::GetDefaults() const
{
    Cad3DLabel::InitDefaultProps();
    return &Cad3DLabel::DefaultProps();
}

void AddCad3DLabelTool::OpenDefaultsPanel()
{
    Cad3DLabel::InitDefaultProps();
    auto panel = std::make_unique<Cad3DLabelPropDlg>();
    panel->InitForDefaults(&Cad3DLabel::DefaultProps(), Cad3DLabel::kClassId, -1, -1, Cad3DLabel::kToggleRow,
                           Cad3DLabel::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddCad3DLabelTool::GetPickFlags() const { return kGroundPickMask; }

int AddCad3DLabelTool::GetPointValue() const
{
    // A missing row gives type 0, and so does text that does not start with a number, since wcstol
    // then returns 0.
    const Prop* row = GetDefaults()->Find(Cad3DLabel::kCurveTypeRow);
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

void AddCad3DLabelTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, 0.0f);
}

void AddCad3DLabelTool::OnPointAdded()
{
    // Later points return here because the label exists; they reach it through Update.
    if (label || points.empty())
        return;
    label = dynamic_cast<Cad3DLabel*>(TheToolHost().CreateObject(Cad3DLabel::kClassId));
    if (!label)
        return;
    // The label gets its points before it enters the scene, so it is not added without a shape.
    UpdateLabelPoints(false);
    label->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(label);
}

void AddCad3DLabelTool::UpdateLabelPoints(bool final)
{
    if (!label || points.empty())
        return;
    // The list sent is the leader and then the camera point, which is always last. With P placed
    // and the cursor at C it is P, C, P - (0, 0, 24); a final A, B, C becomes A, B, C, A - (0, 0,
    // 24).
    std::vector<Vec3> outline = points;
    std::vector<int> types = pointValues;
    // Types must match the points one to one: missing ones take the current default and surplus
    // ones are cut.
    types.resize(outline.size(), GetPointValue());
    const bool cursor = cursorPoint.x != kUnset;
    if (!final && cursor) {
        outline.push_back(cursorPoint);
        types.push_back(GetPointValue());
    }
    // One placed point: the leader runs from it to the cursor, where the frame stands.
    while (outline.size() < 2) {
        outline.push_back(cursor ? cursorPoint : outline.front());
        types.push_back(GetPointValue());
    }
    Vec3 camera = outline.front();
    camera.z -= kCameraOffset;
    outline.push_back(camera);
    types.push_back(0);
    label->Setup(outline, types);
}

void AddCad3DLabelTool::Update()
{
    AddShapeTool::Update();
    if (label)
        UpdateLabelPoints(false);
}

void AddCad3DLabelTool::DrawOverlay(int pass)
{
    if (!label && cursorPoint.x != kUnset)
        DrawControlPointSprite(cursorPoint, 0);
    TheToolHost().ShowToolPrompt();
    CreateTool::DrawOverlay(pass);
}

Cad3DLabel* AddCad3DLabelTool::TakeLabel()
{
    // The member is cleared first, so a second call returns null and RemovePreviewObjects can be
    // repeated without deleting twice.
    Cad3DLabel* taken = label;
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

void AddCad3DLabelTool::RemovePreviewObjects()
{
    if (Cad3DLabel* preview = TakeLabel())
        TheToolHost().DeleteObject(preview);
}

void AddCad3DLabelTool::RemoveLastPoint()
{
    AddShapeTool::RemoveLastPoint();
    if (points.empty())
        RemovePreviewObjects();
}

void AddCad3DLabelTool::Finish(bool /*closed*/)
{
    if (points.size() < 2 || !label)
        return;
    // The leader is flattened to height 0, and the camera with it, as it is derived from the first
    // point.
    for (Vec3& p : points)
        p.y = 0.0f;
    UpdateLabelPoints(true);
    // The label is taken after its last set-up, which needs the points, and before the caption is
    // asked for. From here the tool no longer holds it, so a later RemovePreviewObjects cannot
    // delete the added label.
    Cad3DLabel* made = TakeLabel();
    ClearPoints();
    std::wstring text;
    made->Text->ToString(text);
    if (made->Text->charCount <= 0)
        text = StringTable::Text(10142);
    // Cancelling keeps the caption the label has: the label is added either way.
    if (TheToolHost().EditRichText(text, true))
        made->SetProperty(Cad3DLabel::kTextRow, text, nullptr);
    if (const Scene* scene = TheDesignHost().OpenDesign())
        made->SetRenderPriority(scene->GetObjectList().NextRenderPriority(CadObject::kRenderClass));
    AddObject(made, kCommandId);
}

void AddCad3DLabelTool::Deactivate()
{
    RemovePreviewObjects();
    ClearPoints();
    AddShapeTool::Deactivate();
}

void AddCad3DLabelTool::Cancel()
{
    RemovePreviewObjects();
    ClearPoints();
    AddShapeTool::Cancel();
}
