/*
 * Turns a collected outline into a deck and adds it under this tool's command. The curve type in
 * the shared deck defaults supplies the point value, and the outline is also built as a shape.
 */
#include "hardscape/decks/AddDeckTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kDeckCurveTypeRow = 20;
} // namespace

int AddDeckTool::GetClassId() const { return Deck::kClassId; }

void AddDeckTool::OpenDefaultsPanel()
{
    Deck::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<DeckPropDlg>(&Deck::DefaultProps()));
}

const PropList* AddDeckTool::GetDefaults() const
{
    Deck::InitDefaultProps();
    return &Deck::DefaultProps();
}

// Parses the row's text as decimal: "2" gives 2, while a missing row or text without a leading
// number gives 0.
int AddDeckTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kDeckCurveTypeRow) ? int(std::wcstol(defaults.ValueOf(kDeckCurveTypeRow).c_str(), nullptr, 10))
                                            : 0;
}

void AddDeckTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(1, 0.0f);
}

void AddDeckTool::FinishOutline(bool closed)
{
    (void)closed;
    // Returning before ClearPoints keeps a one- or two-point outline intact.
    if (points.size() < 3)
        return;
    auto* deck = static_cast<Deck*>(TheToolHost().CreateObject(Deck::kClassId));
    if (deck)
        deck->CreateFromPoints(points, pointValues);
    // Must follow CreateFromPoints, which reads these points; they are cleared even if no deck was
    // created.
    ClearPoints();
    if (deck)
        AddObject(deck, kCommandId);
}
