// The frame's side of layers and type filters: the layer bar, the "Move to Layer" submenu and
// its commands, the Edit Layers and Show/Hide Objects dialogs.
#include "app/App.h"
#include "app/AppWin.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/layers/SetObjectsToLayerCmd.h"
#include "platform/window/Menu.h"
#include "ui/EditLayersDlg.h"
#include "ui/LayerCtrl.h"
#include "ui/ShowHideDlg.h"

#include <memory>

namespace {
// Commands reach OnLayerCommand by number and either open one of two dialogs or move objects to a
// layer. A move number is turned into an index into m_moveToLayer, which UpdateLayerUi has the
// layer bar fill together with the submenu, so both must come from the same fill.
constexpr int kEditLayersCommand = 3402;
constexpr int kShowHideCommand = 1036;
constexpr int kFirstMoveCommand = LayerCtrl::kFirstMoveCommand;
constexpr int kLastMoveCommand = 12999;
} // namespace

void AppWin::CreateLayerCtrl()
{
    if (m_layerCtrl)
        return;
    m_layerCtrl = std::make_unique<LayerCtrl>(this);
    m_layerCtrl->ShowWindow(true);
}

bool AppWin::IsLayerCommand(int command)
{
    return command == kEditLayersCommand || command == kShowHideCommand ||
           (command >= kFirstMoveCommand && command <= kLastMoveCommand);
}

bool AppWin::OnLayerCommand(int id)
{
    if (!IsLayerCommand(id))
        return false;
    Scene* scene = App::GetScene();
    // Without a scene the command still counts as handled.
    if (!scene)
        return true;
    if (id == kEditLayersCommand) {
        RunEditLayersDialog(this, scene->layers);
    } else if (id == kShowHideCommand) {
        RunShowHideDialog(this, scene->GetObjectList().Filters());
    } else {
        // An item the submenu no longer shows moves nothing.
        const size_t position = size_t(id - kFirstMoveCommand);
        // With the first move number at 12000, command 12003 gives position 3 and needs at least
        // four entries.
        if (position >= m_moveToLayer.size())
            return true;
        auto command = std::make_unique<SetObjectsToLayerCmd>(App::GetScene(), m_moveToLayer[position]);
        // A move that would change nothing is dropped here and never reaches DoCommand.
        if (!command->NoChange())
            App::DoCommand(std::move(command));
    }
    UpdateUi();
    return true;
}

void AppWin::UpdateLayerUi()
{
    if (!m_layerCtrl)
        return;
    m_layerCtrl->RefreshLayers();
    // The submenu is found by the first move number; if no menu holds it, m_moveToLayer keeps its
    // old entries.
    if (MenuHandle submenu = m_mainMenu ? FindMenuHolding(m_mainMenu, uint32_t(kFirstMoveCommand)) : nullptr)
        m_layerCtrl->FillMoveToLayerMenu(submenu, m_moveToLayer);
}
