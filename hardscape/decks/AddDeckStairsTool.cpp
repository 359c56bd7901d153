#include "hardscape/decks/AddDeckStairsTool.h"

#include "core/PickQuery.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "hardscape/decks/DeckStairsPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/View.h"
#include "shape/CheckHostTypesVisible.h"
#include "tools/ToolHost.h"

namespace {

constexpr int kPlacedCursor = 19;
constexpr int kFreeCursor = 90;
constexpr int kDeckName = 6439; // "Deck"

bool AcceptDeck(const PickQuery& /*query*/, Object* object) { return object && object->IsKindOf(Deck::kClassId); }

std::vector<Object*> VisibleDecks()
{
    std::vector<Object*> decks;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if (o->IsKindOf(Deck::kClassId) && !o->HasState(Object::StateHidden))
                decks.push_back(o);
    }
    return decks;
}

} // namespace

AddDeckStairsTool::~AddDeckStairsTool() { RemovePreview(); }

int AddDeckStairsTool::GetClassId() const { return DeckStairs::kClassId; }

const PropList* AddDeckStairsTool::GetDefaults() const
{
    DeckStairs::InitDefaultProps();
    return &DeckStairs::DefaultProps();
}

void AddDeckStairsTool::OpenDefaultsPanel()
{
    DeckStairs::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<DeckStairsPropDlg>(&DeckStairs::DefaultProps()));
}

bool AddDeckStairsTool::Activate()
{
    if (!CheckHostTypesVisible({Deck::kClassId}, {kDeckName}))
        return false;
    return CreateTool::Activate();
}

void AddDeckStairsTool::Deactivate()
{
    RemovePreview();
    CreateTool::Deactivate();
}

void AddDeckStairsTool::Cancel()
{
    RemovePreview();
    CreateTool::Cancel();
}

void AddDeckStairsTool::SetCursor() { ShowCursor(Preview && Preview->GetHost() ? kPlacedCursor : kFreeCursor); }

void AddDeckStairsTool::Update()
{
    CreateTool::Update();
    if (Preview && Preview->GetHost())
        Preview->Rebuild();
}

void AddDeckStairsTool::DrawOverlay(int pass)
{
    if (Preview && Preview->GetHost())
        Preview->Draw();
    CreateTool::DrawOverlay(pass);
}

bool AddDeckStairsTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdatePreview(x, y);
    return true;
}

bool AddDeckStairsTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y) || !selectionSaved)
        return true;
    BeginCapture();
    UpdatePreview(x, y);
    if (!Preview || !Preview->GetHost())
        return true;
    DeckStairs* stairs = Preview;
    Preview = nullptr;
    stairs->EndEdit();
    AddObject(stairs, kCommandId);
    return true;
}

void AddDeckStairsTool::RemovePreview()
{
    EndCapture();
    if (selectionSaved)
        RestoreSelection();
    if (Preview) {
        // Its destructor takes it out of its deck's list.
        DeckStairs* gone = Preview;
        Preview = nullptr;
        TheToolHost().DeleteObject(gone);
    }
}

void AddDeckStairsTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    if (!Preview) {
        Preview = static_cast<DeckStairs*>(TheToolHost().CreateObject(DeckStairs::kClassId));
        if (!Preview)
            return;
        Preview->BeginEdit();
    }
    if (const PropList* defaults = GetDefaults())
        Preview->ApplyDefaults(*defaults);
    PlacePreviewAtCursor(x, y);
    SetCursor();
}

void AddDeckStairsTool::PlacePreviewAtCursor(int x, int y)
{
    View* view = View::Current();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!view || !scene || !Preview)
        return;
    const int screen[2] = {x, y};
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery query;
    PickQuery::Init(query, origin, farPoint, kPickFlags, AcceptDeck, nullptr, Preview, 2);
    scene->PickRay(query);
    // Over nothing, or over water in front of everything, the preview stays where it is.
    if (!query.Hit || query.WaterDist < query.HitDist)
        return;
    Object* hit = query.HitObject;
    if (hit && hit->IsKindOf(Deck::kClassId)) {
        HostPosition where;
        if (Deck::AttachToNearestEdge(*static_cast<Deck*>(hit), query.HitPoint, &where, &snap, nullptr) <
            DeckStairs::kNoDistance)
            Preview->Attach(where);
        return;
    }
    const std::vector<Object*> decks = VisibleDecks();
    Preview->AttachToNearestDeck(query.HitPoint, &snap, DeckStairs::kNoDistance, &decks);
}
