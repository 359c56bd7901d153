/*
 * Pointer moves and clicks meet in TrackCursor, which turns the screen point into a design point
 * and then creates the preview or moves the one there is. PlacePreview reads the defaults table
 * anew each time, so the preview follows the current model, elevation and flags. The tool holds at
 * most one preview, and the pointer is cleared before the object is dropped or handed over as the
 * placed one. The part and road tools reuse this flow with their own class, table and panel.
 */
#include "catalog/AddAccessoryTool.h"

#include "catalog/Accessory.h"
#include "catalog/AccessoryPropDlg.h"
#include "catalog/PartObj.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "hardscape/roads/RoadAccessory.h"
#include "objects/DesignHost.h"
#include "objects/SurfaceSnap.h"
#include "objects/properties/PropList.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <cwchar>

namespace {

// Text that doesn't start with a number gives 0, and so does an infinite or NaN value, so neither
// can reach the placement.
float RowNumber(const PropList& table, int id)
{
    const std::wstring text = table.ValueOf(id);
    const double v = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(v) ? float(v) : 0.0f;
}

// Only a number above zero is on: "1" is true, while "0", "-1" and text without a leading number
// are false.
bool RowFlag(const PropList& table, int id) { return std::wcstol(table.ValueOf(id).c_str(), nullptr, 10) > 0; }

} // namespace

AddAccessoryTool::~AddAccessoryTool() = default;

int AddAccessoryTool::GetClassId() const { return Accessory::kClassId; }

const PropList* AddAccessoryTool::GetDefaults() const
{
    Accessory::RegisterDefaults();
    return &Accessory::DefaultProps();
}

std::unique_ptr<PropDlg> AddAccessoryTool::NewDefaultsPanel() const { return std::make_unique<AccessoryPropDlg>(); }

void AddAccessoryTool::OpenDefaultsPanel()
{
    auto panel = NewDefaultsPanel();
    // The panel gets the table itself and not a copy, so a row changed there counts from the next
    // placement.
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddAccessoryTool::Deactivate()
{
    // The preview must go before the base class ends the tool, or it would stay in the design.
    RemovePreviewObjects();
    CreateTool::Deactivate();
}

void AddAccessoryTool::RemovePreviewObjects()
{
    if (!preview)
        return;
    Accessory* object = preview;
    preview = nullptr;
    DropPreviewObject(object);
}

bool AddAccessoryTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    if (selectionSaved)
        TrackCursor(x, y);
    return true;
}

void AddAccessoryTool::TrackCursor(int x, int y)
{
    View* view = View::Current();
    if (!view)
        return;
    // The point is stored before anything is placed because PlacePreview takes no screen point and
    // reads m_cursor for its surface pick.
    m_cursor[0] = x;
    m_cursor[1] = y;
    Vec3 point{0, 0, 0};
    view->PickPoint(m_cursor, point, nullptr, PickMode(), PickMask());
    if (preview)
        PlacePreview(point);
    else
        CreatePreview(point);
}

void AddAccessoryTool::CreatePreview(const Vec3& point)
{
    if (preview)
        return;
    auto* object = dynamic_cast<Accessory*>(TheToolHost().CreateObject(GetClassId()));
    if (!object)
        return;
    preview = object;
    // A preview is never saved: a save while the tool is current, or at shutdown, leaves it out.
    object->SetStateBits(Object::StateSaved, false);
    // Placed before it joins the scene, so it doesn't enter the design without a model or
    // position.
    PlacePreview(point);
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

bool AddAccessoryTool::SnapsToSurfaces(const std::wstring& path)
{
    if (path != m_snapModelPath) {
        bool vertical = false;
        m_snapModel = GetSnapToSurfaceMode(path, vertical);
        m_snapModelPath = path;
    }
    return m_snapModel;
}

void AddAccessoryTool::PlacePreview(const Vec3& point)
{
    if (!preview)
        return;
    const PropList& table = *GetDefaults();
    const std::wstring path = table.ValueOf(13);
    const float elevation = RowNumber(table, 16);
    const bool align = RowFlag(table, 15);
    const bool snap = SnapsToSurfaces(path);
    // This plain placement comes first in every case. It stands when no surface or snap point is
    // found, and it turns the angles back to zero after an earlier snap.
    preview->Setup(path, point, {0, 0, 0}, {0, 0, 0}, elevation, align, snap, true);
    if (snap) {
        Vec3 at{0, 0, 0};
        float height = 0, surface[2] = {0, 0};
        // A hit places the model a second time, at the surface point, with the two surface angles
        // as its x and z turns and no heading. A model that snaps to surfaces never goes on to the
        // snap point match below.
        if (PickSnapSurface(m_cursor, at, height, surface, preview, nullptr))
            preview->Setup(path, at, {0, 0, 0}, {surface[0], 0, surface[1]}, elevation, align, snap, true);
        return;
    }
    const Settings* settings = Settings::Current();
    if (!preview->HasSnapPoints() || !settings || !settings->SnapEnabled)
        return;
    // The match reads the transform, snap frames and bounds, so the preview is rebuilt at its new
    // place first.
    preview->Rebuild();
    Mat4 result = kIdentityMatrix;
    if (!FindSnapModelMatch(preview, preview->GetTransform(), preview->SnapFrames(), preview->GetBounds3D(), result))
        return;
    Vec3 rotation{0, 0, 0}, position{0, 0, 0};
    bool mirrored = false;
    Mat4Decompose(result, rotation, &position, nullptr, &mirrored);
    const float g = preview->GroundHeightAt(position, nullptr, 2);
    // Turns radians into degrees from -180 up to but not including 180. For 270 degrees, 270 + 180
    // = 450 leaves 90, and 90 - 180 gives -90. fmod keeps the sign of its input, hence the added
    // 360 for a negative remainder.
    auto degrees = [](float r) {
        float d = std::fmod(r * 57.29578f + 180.0f, 360.0f);
        return (d < 0 ? d + 360.0f : d) - 180.0f;
    };
    // The matched height is split into ground and elevation, which GetPosition adds up again: a
    // match at 30 over ground at 12 stores pos.y 12 and elevation 18.
    preview->elevation = position.y - g;
    preview->angles = {degrees(-rotation.x), degrees(-rotation.y), degrees(rotation.z)};
    preview->mirror = mirrored;
    preview->pos = {position.x, g, position.z};
    // The fields above were written directly and not through Setup, so the change has to be
    // reported here.
    preview->MarkChanged(1);
}

bool AddAccessoryTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    // Brings the preview to the click itself, and creates it if no move came before.
    TrackCursor(x, y);
    if (!preview)
        return true;
    Accessory* object = preview;
    // Cleared before the hand-over, so the next move creates a fresh preview and Deactivate can't
    // drop the model just placed.
    preview = nullptr;
    AddPreviewObject(object, PromptId());
    return true;
}

// ---- Parts and road accessories: their own class and defaults, no snapping ----

int AddPartTool::GetClassId() const { return PartObj::kClassId; }

const PropList* AddPartTool::GetDefaults() const
{
    PartObj::InitDefaultProps();
    return &PartObj::DefaultProps();
}

std::unique_ptr<PropDlg> AddPartTool::NewDefaultsPanel() const { return std::make_unique<PartPropDlg>(); }

void AddPartTool::PlacePreview(const Vec3& point)
{
    if (!preview)
        return;
    const PropList& table = *GetDefaults();
    // Alignment and surface snapping are passed as off whatever the table says, and snap points
    // are never matched. The road accessory tool inherits this placement.
    preview->Setup(table.ValueOf(13), point, {0, 0, 0}, {0, 0, 0}, RowNumber(table, 16), false, false, true);
}

int AddRoadAccessoryTool::GetClassId() const { return RoadAccessory::kClassId; }

const PropList* AddRoadAccessoryTool::GetDefaults() const
{
    RoadAccessory::InitDefaultProps();
    return &RoadAccessory::DefaultProps();
}

std::unique_ptr<PropDlg> AddRoadAccessoryTool::NewDefaultsPanel() const
{
    return std::make_unique<RoadAccessoryPropDlg>();
}
