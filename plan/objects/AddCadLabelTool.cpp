#include "plan/objects/AddCadLabelTool.h"

#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "plan/objects/CadLabelPropDlg.h"
#include "render/RText.h"

#include <memory>

namespace {
// The rich-text row the text dialog's answer goes to.
constexpr int kLabelTextRow = 19;
} // namespace

AddCadLabelTool::~AddCadLabelTool() = default;

void AddCadLabelTool::OpenDefaultsPanel()
{
    CadLabel::InitDefaultProps();
    auto panel = std::make_unique<CadLabelPropDlg>();
    panel->InitForDefaults(&CadLabel::DefaultProps(), CadLabel::kClassId, -1, -1, CadLabel::kToggleRow,
                           CadLabel::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddCadLabelTool::FinishLabel(CadLabel* made)
{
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
