#include "tools/SelectTool.h"

#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Group.h"
#include "objects/Object.h"
#include "plan/objects/CadObject.h"
#include "plan/print/ProductInfo.h"
#include "platform/window/WindowMessages.h"
#include "render/TextureDisplayName.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/AreaGrader.h"
#include "terrain/PathGrader.h"
#include "terrain/Slope.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr float kFar = 9999999.0f;
// Every object, hidden ones left out. The terrain's own hits are dropped as they come, but the
// ground stays in the pick: the objects that lie on it (regions) are hit where the visible ground
// inside them is.
constexpr uint32_t kSelectionPickFlags = PickQuery::SkipHidden | PickQuery::Terrain | PickQuery::FilteredObjects;
// An interactive pick from the cursor, the kind the objects take part in.
constexpr int kSelectionPickKind = 1;
// The list the running pick collects into; picks never nest.
std::vector<ObjectPickHit>* g_collecting = nullptr;

bool IsCad(const Object* o) { return o && o->IsKindOf(CadObject::kClassId); }

// The ground shapers whose inside is picked on the ground they shape, an inch before it, while
// only their outline and plan line are drawn.
bool PicksGroundInside(const Object* o)
{
    return o && (o->IsKindOf(Slope::kClassId) || o->IsKindOf(AreaGrader::kClassId) ||
                 o->IsKindOf(PathGrader::kClassId));
}
// How far before the ground those hits are offered, and how close two hits are to count as one
// place.
constexpr float kGroundInsideLead = 1.0f;
constexpr float kSamePlace = 1.0f;

} // namespace

bool operator<(const ObjectPickHit& a, const ObjectPickHit& b)
{
    const bool ca = IsCad(a.object), cb = IsCad(b.object);
    if (ca != cb)
        return ca;
    // The plan shows no heights: there every hit lies where the drawing puts it.
    const bool flat = a.inPlan && b.inPlan;
    if (a.groundInside != b.groundInside) {
        // The region, path or patio painted on that ground, or anything standing on it, is what
        // the user sees there and clicks: it comes first unless it lies under the ground (which
        // the plan, drawing it over that ground, never shows).
        const ObjectPickHit& ground = a.groundInside ? a : b;
        const ObjectPickHit& drawn = a.groundInside ? b : a;
        const bool drawnFirst = flat || drawn.distance < ground.distance + kGroundInsideLead + kSamePlace;
        return a.groundInside ? !drawnFirst : drawnFirst;
    }
    if (flat || std::fabs(a.distance - b.distance) < kSamePlace) {
        const uint32_t pa = a.object->GetRenderPriority(), pb = b.object->GetRenderPriority();
        if (pa != pb)
            return pa > pb;
    }
    return a.distance < b.distance;
}

namespace {
bool AddModeHeld() { return TheToolHost().KeyHeld(MK_SHIFT) || TheToolHost().KeyHeld(MK_CONTROL); }

void SelectStamped(Object* object)
{
    object->Select(true);
    object->SelectionStamp = uint32_t(++SelectionCounter);
}

void Deselect(Object* object)
{
    object->Select(false);
    object->SelectionStamp = 0;
}
} // namespace

void SelectTool::CollectPickHit(PickQuery& query)
{
    Object* object = query.HitObject;
    if (g_collecting && object && !object->IsTerrain()) {
        const bool groundInside = query.HitItem == -1 && PicksGroundInside(object);
        // A group member stands for its outermost group, unless the member itself is locked.
        if (!object->HasState(Object::StateLocked)) {
            for (Group* group = Group::FromHandle(object->GetHostLink()); group;
                 group = Group::FromHandle(group->GetHostLink()))
                object = group;
        }
        auto same = std::find_if(g_collecting->begin(), g_collecting->end(),
                                 [&](const ObjectPickHit& h) { return h.object == object; });
        if (same == g_collecting->end())
            g_collecting->push_back({object, query.HitDist, query.HitPoint, groundInside});
        else {
            // A hit on its drawn outline shows the object there, whichever hit is nearer.
            same->groundInside = same->groundInside && groundInside;
            if (query.HitDist < same->distance) {
                same->distance = query.HitDist;
                same->point = query.HitPoint;
            }
        }
    }
    // Keep the walk reporting farther hits.
    query.HitDist = kFar;
    query.HitObject = nullptr;
    query.Hit = false;
}

void SelectTool::SelectionPick(int x, int y, std::vector<ObjectPickHit>& hits)
{
    hits.clear();
    View* view = View::Current();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!view || !scene)
        return;
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery query;
    PickQuery::Init(query, origin, farPoint, kSelectionPickFlags, nullptr, &SelectTool::CollectPickHit, nullptr,
                    kSelectionPickKind);
    g_collecting = &hits;
    scene->PickRay(query);
    g_collecting = nullptr;
    // The flat plan (the second plan view drapes the ground's objects over its heights).
    if (view->currentView == 0)
        for (ObjectPickHit& hit : hits)
            hit.inPlan = true;
    std::stable_sort(hits.begin(), hits.end());
}

void SelectTool::RemoveLocked(std::vector<ObjectPickHit>& hits)
{
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [](const ObjectPickHit& h) { return h.object->HasState(Object::StateLocked); }),
               hits.end());
}

void SelectTool::PickObjects(int x, int y, std::vector<ObjectPickHit>* hitsOut, int* selected, int* unselected,
                             int* locked, int* lockedLayer, bool* outsideCurrentLayer)
{
    std::vector<ObjectPickHit> hits;
    SelectionPick(x, y, hits);
    int nSelected = 0, nUnselected = 0, nLocked = 0, layer = -1;
    bool outside = false;
    const Scene* scene = TheDesignHost().OpenDesign();
    std::vector<ObjectPickHit> kept;
    for (const ObjectPickHit& hit : hits) {
        Object* o = hit.object;
        if (o->HasState(Object::StateLocked)) {
            if (nLocked++ == 0 && scene) {
                const LayerTable& layers = scene->layers;
                layer = o->Layer;
                const bool ordinary = o->TakesPartInLayers();
                const bool onlyCurrent = Settings::Current() && Settings::Current()->DisableInactiveLayers;
                if (onlyCurrent && ordinary && o->Layer != layers.current)
                    outside = true;
                else if (!layers.IsInside(o->Layer) ||
                         ((!onlyCurrent || o->Layer == layers.current) && !layers.layers[size_t(o->Layer)].locked))
                    layer = -2; // locked by the show/hide filter
            }
            continue;
        }
        (o->IsSelected() ? nSelected : nUnselected)++;
        kept.push_back(hit);
    }
    if (hitsOut)
        *hitsOut = std::move(kept);
    if (selected)
        *selected = nSelected;
    if (unselected)
        *unselected = nUnselected;
    if (locked)
        *locked = nLocked;
    if (lockedLayer)
        *lockedLayer = layer;
    if (outsideCurrentLayer)
        *outsideCurrentLayer = outside;
}

std::wstring SelectTool::LockedReason(int lockedLayer, bool outsideCurrentLayer)
{
    const Scene* scene = TheDesignHost().OpenDesign();
    const bool named = scene && scene->layers.IsInside(lockedLayer);
    const std::wstring name = named ? scene->layers.layers[size_t(lockedLayer)].name : std::wstring();
    // 3529 "... Layer "%s" is not the current layer.", 3527 "... Layer "%s" is locked.", 3528
    // the show/hide filter's lock.
    const int id = outsideCurrentLayer ? 3529 : lockedLayer >= 0 ? 3527 : 3528;
    return id == 3528 ? LoadStr(uint32_t(id)) : FormatWithText(LoadStr(uint32_t(id)), name);
}

void SelectTool::BandRect(int x, int y, int rect[4]) const
{
    rect[0] = std::min(dragOrigin[0], x);
    rect[1] = std::min(dragOrigin[1], y);
    rect[2] = std::max(dragOrigin[0], x) - 1;
    rect[3] = std::max(dragOrigin[1], y) - 1;
}

std::wstring SelectTool::HoverDescription(const Object& object, const Scene* scene)
{
    int typeId = 0;
    std::wstring item = object.GetDescription(typeId);
    std::wstring type = typeId ? LoadStr(uint32_t(typeId)) : std::wstring();
    // A command's string names it before its tip; only the name is the type.
    type = type.substr(0, type.find(L'\n'));
    if (type.empty())
        return {};
    std::wstring text = type;
    if (!item.empty()) {
        if (item[0] == L'*') {
            item = GetTextureDisplayName(item);
        } else {
            const std::wstring relative = MakeRelativePath(item);
            if (relative.size() >= 5 && EqualNoCase(std::wstring_view(relative).substr(0, 5), L"data\\"))
                item = GetProductDescription(relative);
        }
        text += L" - " + item;
    }
    if (object.TakesPartInLayers()) {
        std::wstring layer;
        if (scene && object.Layer >= 0 && object.Layer < scene->layers.Count())
            layer = scene->layers.layers[size_t(object.Layer)].name;
        text += L" (" + layer + L")";
    }
    return text;
}

bool SelectTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    Scene* scene = TheDesignHost().OpenDesign();
    std::vector<Object*> highlight;
    if (capturing) {
        if (!dragStarted &&
            (std::abs(x - dragOrigin[0]) > kDragThreshold || std::abs(y - dragOrigin[1]) > kDragThreshold))
            dragStarted = true;
        if (dragStarted && clickPending && scene) {
            int rect[4];
            BandRect(x, y, rect);
            std::vector<Object*> found;
            const View* view = View::Current();
            scene->GetObjectsInRect(view ? view->currentView : 2, rect, found);
            for (Object* o : found)
                if (!o->IsSelected())
                    highlight.push_back(o);
        }
    } else {
        std::vector<ObjectPickHit> hits;
        int selected = 0, locked = 0, lockedLayer = -1;
        bool outsideCurrentLayer = false;
        PickObjects(x, y, &hits, &selected, nullptr, &locked, &lockedLayer, &outsideCurrentLayer);
        bool overSelected = false;
        if (TheToolHost().KeyHeld(MK_SHIFT))
            hits.erase(std::remove_if(hits.begin(), hits.end(),
                                      [](const ObjectPickHit& h) { return h.object->IsSelected(); }),
                       hits.end());
        else if (selected > 0) {
            SetCursorOverSelected();
            TheToolHost().ShowToolPrompt();
            overSelected = true;
        }
        if (!overSelected) {
            auto unselected = std::find_if(hits.begin(), hits.end(),
                                           [](const ObjectPickHit& h) { return !h.object->IsSelected(); });
            if (unselected != hits.end()) {
                highlight.push_back(unselected->object);
                SetCursorOverUnselected();
                const std::wstring description = HoverDescription(*unselected->object, scene);
                if (description.empty())
                    TheToolHost().ShowToolPrompt();
                else
                    TheToolHost().HelpText(description);
            } else if (locked > 0 && lockedLayer != -1) {
                TheToolHost().HelpText(LockedReason(lockedLayer, outsideCurrentLayer));
                SetCursorLocked();
            } else {
                if (locked == 0)
                    SetDefaultCursor();
                TheToolHost().ShowToolPrompt();
            }
        }
    }
    if (scene)
        scene->SetHighlight(highlight);
    return capturing;
}

void SelectTool::ClickSelect(int x, int y, bool addMode)
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    std::vector<ObjectPickHit> hits;
    SelectionPick(x, y, hits);
    RemoveLocked(hits);
    if (hits.empty()) {
        if (!addMode)
            scene->ClearSelection();
        return;
    }
    if (addMode) {
        // Repeated add-clicks on a stack take its objects one after the other from the front.
        auto first = std::find_if(hits.begin(), hits.end(), [](const ObjectPickHit& h) { return !h.object->IsSelected(); });
        if (first != hits.end())
            SelectStamped(first->object);
        else
            Deselect(hits.front().object);
        return;
    }
    const auto firstSelected =
        std::find_if(hits.begin(), hits.end(), [](const ObjectPickHit& h) { return h.object->IsSelected(); });
    if (hits.size() == 1 || firstSelected == hits.end()) {
        scene->ClearSelection();
        SelectStamped(hits.front().object);
        return;
    }
    // Cycling through overlapping objects: the next one under the pointer replaces this one.
    const size_t i = size_t(firstSelected - hits.begin());
    std::vector<Object*> others;
    {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if (o->IsSelected() && !o->HasState(Object::StateNoSelectAll) && !Group::FromHandle(o->GetHostLink()) &&
                std::none_of(hits.begin(), hits.end(), [o](const ObjectPickHit& h) { return h.object == o; }))
                others.push_back(o);
    }
    for (Object* o : others)
        Deselect(o);
    Deselect(hits[i].object);
    SelectStamped(hits[(i + 1) % hits.size()].object);
}

bool SelectTool::OnLButtonUp(int x, int y)
{
    if (Tool::OnLButtonUp(x, y))
        return true;
    if (!capturing)
        return false;
    EndCapture();
    Scene* scene = TheDesignHost().OpenDesign();
    if (clickPending && scene) {
        const bool addMode = AddModeHeld();
        std::vector<Object*> before;
        {
            ObjectListLock lock(&scene->GetObjectList());
            for (Object* o : scene->Objects())
                if (o->IsSelected())
                    before.push_back(o);
        }
        if (dragStarted) {
            int rect[4];
            BandRect(x, y, rect);
            std::vector<Object*> found;
            const View* view = View::Current();
            scene->GetObjectsInRect(view ? view->currentView : 2, rect, found);
            if (addMode) {
                for (Object* o : found)
                    SelectStamped(o);
            } else {
                scene->ClearSelection();
                for (Object* o : found)
                    o->Select(true);
                scene->OnSelectionChanged();
            }
        } else {
            ClickSelect(x, y, addMode);
        }
        scene->SelectUndoable(before);
    }
    clickPending = false;
    dragStarted = false;
    return true;
}

void SelectTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    if (capturing && clickPending && dragStarted)
        DrawRubberBand(dragOrigin, cursorPos);
}

void SelectTool::Cancel()
{
    Tool::Cancel();
    clickPending = false;
    dragStarted = false;
}
