/*
 * Puts one more entry in front of the list that the base class loads from the post-cap folder.
 */
#include "hardscape/decks/PostCapMgr.h"

#include "core/StringTable.h"
#include "objects/DesignHost.h"
#include "render/Model.h"

PostCapMgr::PostCapMgr() : ModelListMgr(L"data\\deck_fence\\postcap\\") {}

void PostCapMgr::Load()
{
    // Without this check, each call would insert the front entry again, since the base returns
    // early.
    if (!models.empty())
        return;
    ModelListMgr::Load();
    models.emplace(models.begin(), static_cast<Resource*>(TheDesignHost().LoadModelCopy(L"data\\default\\default.bfm")));
    names.emplace(names.begin());
    choices = StringTable::Text(8399) + L"," + choices;
}

PostCapMgr& PostCapMgr::Get()
{
    static PostCapMgr list;
    list.LoadList();
    return list;
}
