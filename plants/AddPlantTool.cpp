/*
 * Keeps one preview plant in the scene and turns that same object into the placed plant on a
 * click. A mouse move picks a ground point and moves the preview, or creates one if there is none,
 * taking the plant in m_spare before asking the tool host for another. A click clears the preview
 * pointer, so the next move starts a new plant. The heading is drawn on activation and after each
 * placement, not on each move, so the preview does not spin under the mouse.
 */
#include "plants/AddPlantTool.h"

#include "core/Random.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "plants/Plant.h"
#include "plants/PlantPropDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cmath>
#include <cwchar>
#include <memory>

int AddPlantTool::GetClassId() const { return Plant::kClassId; }

const PropList* AddPlantTool::GetDefaults() const
{
    Plant::InitDefaultProps();
    return &Plant::DefaultProps();
}

float AddPlantTool::NextHeading()
{
    // Advances the shared seed, then uses 15 of its bits as a number from 0 to 32767: 0 gives
    // -180, 32767 gives 180 and 16384 about 0.005.
    RandomSeed = RandomSeed * 214013u + 2531011u;
    const float r = float((RandomSeed >> 16) & 0x7FFFu) / 32767.0f;
    return r * 360.0f - 180.0f;
}

bool AddPlantTool::Activate()
{
    heading = NextHeading();
    return CreateTool::Activate();
}

void AddPlantTool::Deactivate()
{
    RemovePreviews();
    CreateTool::Deactivate();
}

void AddPlantTool::OpenDefaultsPanel()
{
    Plant::InitDefaultProps();
    auto panel = std::make_unique<PlantPropDlg>();
    panel->InitForDefaults(&Plant::DefaultProps(), Plant::kClassId);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddPlantTool::RemovePreviews()
{
    if (!preview)
        return;
    // A preview already marked as removed is not taken out of the scene a second time.
    if (!preview->HasState(Object::StateRemoved))
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->RemoveObject(preview);
    m_spare = preview;
    preview = nullptr;
}

bool AddPlantTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    if (selectionSaved)
        UpdatePreview(x, y);
    return true;
}

void AddPlantTool::UpdatePreview(int x, int y)
{
    Vec3 point{0, 0, 0};
    PickGroundPoint(x, y, nullptr, point);
    if (preview)
        PlacePreview(point);
    else
        CreatePreview(point);
}

void AddPlantTool::CreatePreview(const Vec3& point)
{
    if (preview)
        return;
    Plant* plant = m_spare;
    m_spare = nullptr;
    if (!plant)
        plant = static_cast<Plant*>(TheToolHost().CreateObject(Plant::kClassId));
    if (!plant)
        return;
    // A spare may still carry the removed mark from its last time in the scene.
    plant->SetStateBits(Object::StateRemoved, false);
    preview = plant;
    // Placed before it joins the scene, so a reused spare does not enter at its old position.
    PlacePreview(point);
    plant->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(plant);
}

void AddPlantTool::PlacePreview(const Vec3& point)
{
    if (!preview)
        return;
    const PropList& defaults = *GetDefaults();
    const std::wstring path = defaults.ValueOf(13);
    const float elevation = static_cast<float>(std::wcstod(defaults.ValueOf(14).c_str(), nullptr));
    const bool randomly = std::wcstod(defaults.ValueOf(23).c_str(), nullptr) > 0;
    // The elevation text can parse to infinity or NaN, which is replaced by 0; the drawn heading
    // counts only when row 23 is above 0.
    preview->Setup(path, point, std::isfinite(elevation) ? elevation : 0.0f, randomly ? heading : 0.0f);
}

bool AddPlantTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    // Brings the preview to the clicked point, and creates it if no mouse move came before the
    // click.
    UpdatePreview(x, y);
    if (!preview)
        return true;
    Plant* plant = preview;
    preview = nullptr;
    // The preview was put into the scene directly, so it is taken out here before AddObject brings
    // it in under the command id.
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->RemoveObject(plant);
    plant->SetStateBits(Object::StateRemoved, false);
    plant->EndEdit();
    AddObject(plant, kCommandId);
    heading = NextHeading();
    return true;
}
