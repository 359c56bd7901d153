/*
 * Keeps the mode toggles, the selected painters' paintMode and the running tool in step. A click
 * on a toggle writes the mode into the painters and then switches the tool; Refresh afterwards
 * reads the tool and the single selected painter back and sets the buttons from them. Toggle ids
 * 22 to 28 stand for modes 1 to 7, so the code converts by adding or subtracting 21. Erasing
 * everything goes through an undoable command, and a custom brush shape through the ordinary
 * property path.
 */
#include "terrain/HeightPainterPropDlg.h"

#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "terrain/HeightPainter.h"
#include "terrain/HeightPainterCmd.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"
#include "ui/UIListBoxString.h"
#include "ui/UIToggle.h"
#include "ui/UiHost.h"

#include <memory>

namespace {
constexpr int kShapeFileKind = 11;  // ".shp"
constexpr uint32_t kCustomShapeText = 10016; // "Custom Shape..."
constexpr uint32_t kShapesTitle = 5117;      // "Shapes"
} // namespace

void HeightPainterPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}

// Null for the defaults panel, for several selected objects and for a single object of another
// class.
HeightPainter* HeightPainterPropDlg::SinglePainter() const
{
    if (IsDefaults())
        return nullptr;
    const std::vector<Object*> selection = Selection();
    return selection.size() == 1 ? dynamic_cast<HeightPainter*>(selection[0]) : nullptr;
}

void HeightPainterPropDlg::SetPaintMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* object : Selection())
        if (auto* painter = dynamic_cast<HeightPainter*>(object))
            painter->paintMode = mode;
}

void HeightPainterPropDlg::Refresh()
{
    PropDlg::Refresh();
    HeightPainter* painter = SinglePainter();
    const ToolMgr* tools = ToolMgr::Current();
    const bool painting = tools && tools->GetCurrentTool() == HeightPainter::kPaintingTool;
    // A mode shows pressed only while the painting tool runs.
    const int shown = painter && painting ? painter->paintMode : 0;
    // This writes as well as shows: without the painting tool, or with several objects selected,
    // the mode of the selected painters falls back to 0.
    SetPaintMode(shown);
    const bool samples = painter && painter->HasSamples();
    for (int id = kFirstModeToggle; id <= kEraseToggle; ++id) {
        auto* toggle = dynamic_cast<UIToggle*>(FindControl(id));
        if (!toggle)
            continue;
        const bool enabled = id == kEraseToggle ? samples : painter != nullptr;
        // With mode 3 shown, id 24 gets state 1; mode 0 gives 21, which matches no toggle. State
        // -1 disables.
        toggle->SetState(!enabled ? -1 : (id == shown + 21 ? 1 : 0));
    }
    if (UIControl* button = FindControl(kEraseAllButton))
        button->Enable(samples);
}

void HeightPainterPropDlg::OnControlChanged(int childId)
{
    if (childId >= kFirstModeToggle && childId <= kEraseToggle)
        TogglePaintMode(childId);
    else if (childId == kEraseAllButton)
        EraseAll();
}

void HeightPainterPropDlg::OnControl(int childId, const std::wstring& text, bool isFinal)
{
    // Only the list's custom entry is held back here; its text is a caption and must not reach the
    // painter as a path.
    if (childId != kBrushShapeRow || text != StringTable::Text(kCustomShapeText)) {
        PropDlg::OnControl(childId, text, isFinal);
        return;
    }
    // The shapes the program ships are found below the program's data folder, wherever it is
    // installed: the library takes the folder in the program's own form.
    const HeightPainter* painter = SinglePainter();
    std::wstring chosen;
    if (TheUiHost().BrowseLibrary(this, {kShapeFileKind}, painter ? painter->BrushShape : std::wstring(),
                                  {L"data\\shape\\"}, StringTable::Text(kShapesTitle), 0, chosen) &&
        !chosen.empty()) {
        const std::wstring relative = MakeRelativePath(chosen);
        if (auto* list = dynamic_cast<UIListBoxString*>(FindControl(kBrushShapeRow)))
            list->SelectText(relative);
        PropDlg::OnControl(childId, relative, true);
        return;
    }
    // Cancelled: the list goes back to the painter's shape.
    Refresh();
}

void HeightPainterPropDlg::TogglePaintMode(int toggleId)
{
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(toggleId));
    if (!toggle || toggle->state == -1)
        return;
    SetEditPointsMode(false);
    if (toggle->state == 1) {
        toggle->SetState(0);
        SetPaintMode(0);
        ToolMgr::Switch(5);
    } else {
        toggle->SetState(1);
        // The mode is stored first, and the tool is made current before the Refresh below, which
        // would otherwise reset the mode to 0.
        SetPaintMode(toggleId - 21);
        // A painting tool already running takes the new mode from a fresh start.
        const ToolMgr* tools = ToolMgr::Current();
        if (tools && tools->GetCurrentTool() == HeightPainter::kPaintingTool)
            RestartHeightPainterTool();
        else
            ToolMgr::Switch(HeightPainter::kPaintingTool);
    }
    TheToolHost().ShowToolPrompt();
    Refresh();
}

void HeightPainterPropDlg::EraseAll()
{
    HeightPainter* painter = SinglePainter();
    if (!painter || !painter->HasSamples())
        return;
    // The rectangle spans the whole grid so that Undo gets back every sample; the two null arrays
    // make the command clear the painter.
    const int rect[4] = {0, 0, painter->nx, painter->nz};
    TheDesignHost().DoCommand(std::make_unique<HeightPainterCmd>(TheDesignHost().OpenDesign(), *painter, nullptr, nullptr, rect, 10018));
    Refresh();
}
