/*
 * Keeps a preview flight of stairs attached to a deck edge as the cursor moves. Each move casts a
 * pick ray: a deck under it supplies its own nearest edge, while a hit that yields no deck starts
 * a search over the visible decks from the hit point. The preview, the snap result and one static
 * list of stair defaults are the state these steps share.
 */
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

constexpr int kDeckName = 6439; // "Deck"

bool AcceptDeck(const PickQuery& /*query*/, Object* object) { return object && object->IsKindOf(Deck::kClassId); }

// Returns an empty list when no design is open. The lock covers only the walk, and the pointers
// are non-owning, so the list is for immediate use.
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

// Supplies the one instantiation that the extern template declaration in the header relies on.
template class HostedPreviewTool<DeckStairs>;

AddDeckStairsTool::AddDeckStairsTool() : HostedPreviewTool(kToolIndex, kCommandId) {}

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

void AddDeckStairsTool::TakeDefaults()
{
    if (const PropList* defaults = GetDefaults())
        Preview->ApplyDefaults(*defaults);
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
    // With water at 5 and a hit at 8 the move is ignored; at equal distances the hit still counts.
    scene->PickRay(query);
    // Over nothing, or over water in front of everything, the preview stays where it is.
    if (!query.Hit || query.WaterDist < query.HitDist)
        return;
    Object* hit = query.HitObject;
    if (hit && hit->IsKindOf(Deck::kClassId)) {
        HostPosition where;
        // A distance of kNoDistance or more leaves the preview where it was, and no other deck is
        // tried.
        if (Deck::AttachToNearestEdge(*static_cast<Deck*>(hit), query.HitPoint, &where, &snap, nullptr) <
            DeckStairs::kNoDistance)
            Preview->Attach(where);
        return;
    }
    const std::vector<Object*> decks = VisibleDecks();
    Preview->AttachToNearestDeck(query.HitPoint, &snap, DeckStairs::kNoDistance, &decks);
}
