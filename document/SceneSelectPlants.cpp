// The Select Plants command of the open design.
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"
#include "plants/PlantFilter.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantSelectDlg.h"
#include "ui/UiHost.h"

#include <algorithm>

namespace {

constexpr int kSelectGroupsToo = 1809;

// A host link index of -1 means the object has no host.
bool InGroup(const Object* object) { return object->GetHostLink().Index != -1; }

// Each name is chosen on its own: a plant with a custom common name but an empty CustBot is
// matched by that custom name and the model entry's BotanicalName. Without an entry the custom
// names are used even when empty, and zones and category are passed as empty text.
bool PlantPasses(const PlantFilter& filter, const Plant& plant)
{
    const PlantModelEntry* entry = plant.Model ? plant.Model->Entry() : nullptr;
    const PlantInfo* info = entry ? &entry->info : nullptr;
    const std::wstring& common = !plant.CustCommon.empty() || !info ? plant.CustCommon : info->CommonName;
    const std::wstring& botanical = !plant.CustBot.empty() || !info ? plant.CustBot : info->BotanicalName;
    static const std::wstring kNone;
    return filter.Matches(common, botanical, info ? info->Zones : kNone, info ? info->Category : kNone);
}

} // namespace

void Scene::SelectPlants()
{
    if (editPointsMode)
        return;
    Wnd* frame = TheUiHost().MainFrame();
    PlantSelectDlg dialog(frame);
    if (dialog.DoModal(frame) != IDOK)
        return;
    const PlantFilter& filter = PlantSelectDlg::Filter();
    std::vector<Object*> previous;
    // The old selection has to be captured before ClearSelection, since SelectUndoable compares
    // against it at the end.
    GetSelectedObjects(previous, true);
    ClearSelection();
    std::vector<Plant*> plants;
    std::vector<Object*> owners;
    // The two vectors run in parallel: owners[i] belongs to plants[i], and a null owner means the
    // plant is handled by itself.
    CollectPlants(this, plants, owners, true, false);
    std::vector<Object*> waiting;
    // An object is queued once, so three matching plants with the same owner leave one entry.
    const auto wait = [&waiting](Object* object) {
        if (std::find(waiting.begin(), waiting.end(), object) == waiting.end())
            waiting.push_back(object);
    };
    for (size_t i = 0; i < plants.size(); ++i) {
        if (!plants[i] || !PlantPasses(filter, *plants[i]))
            continue;
        // An owned plant queues its owner instead of itself, while a hosted plant without an owner
        // queues itself. Only the remaining plants are selected at once.
        if (owners[i])
            wait(owners[i]);
        else if (InGroup(plants[i]))
            wait(plants[i]);
        else
            plants[i]->Select(true);
    }
    // The question appears only if something was queued. Any answer but yes leaves just the
    // directly selected plants.
    if (!waiting.empty() &&
        TheDesignHost().MessageBoxRes(kSelectGroupsToo, {}, MB_YESNO | MB_ICONQUESTION) == IDYES)
        for (Object* object : waiting)
            object->Select(true);
    // SelectUndoable returns early when the result equals the old selection, so the change is
    // announced here first.
    OnSelectionChanged();
    SelectUndoable(previous);
}
