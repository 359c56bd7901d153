/*
 * Places a plan symbol whose picture, angle, transparency and aspect setting come from the default
 * table. UpdatePreview writes them all to the preview again on each call, so changed defaults show
 * at the next update. The panel is opened on that same table.
 */
#include "plan/objects/AddCadSymbolTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/CadSymbolPropDlg.h"
#include "core/TextCompare.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/DimensionRows.h"

#include <memory>
#include <string>

int AddCadSymbolTool::GetClassId() const { return CadSymbol::kClassId; }

const PropList* AddCadSymbolTool::GetDefaults() const
{
    CadSymbol::InitDefaultProps();
    return &CadSymbol::DefaultProps();
}

void AddCadSymbolTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<CadSymbolPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddCadSymbolTool::UpdatePreview(const Vec3& point)
{
    auto* symbol = static_cast<CadSymbol*>(preview);
    const PropList& rows = *GetDefaults();
    using namespace dimension;
    // The priority is asked for at each update, so the symbol takes the next one after the objects
    // then in the design.
    if (const Scene* scene = TheDesignHost().OpenDesign())
        symbol->SetRenderPriority(scene->GetObjectList().NextRenderPriority(CadObject::kRenderClass));
    symbol->Pos = point;
    // A size of 0 takes the picture's natural size.
    symbol->Size[0] = symbol->Size[1] = 0.0f;
    symbol->Angle = RowNumber(rows, 14);
    symbol->Transp = RowNumber(rows, 18);
    symbol->Aspect = RowInt(rows, 15) > 0;
    const std::wstring* row = Row(rows, 13);
    // A missing row counts as an empty path.
    const std::wstring path = MakeRelativePath(row ? *row : std::wstring());
    // The path is set only when it differs, ignoring case, so merely moving the preview does not
    // set the same picture again.
    if (!EqualNoCase(path, symbol->Path))
        symbol->SetPath(path);
    // Matrix and geometry come last, since they must reflect the position, size and angle set
    // above.
    symbol->UpdateMatrix();
    symbol->Rebuild();
}
