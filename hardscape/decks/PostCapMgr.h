#pragma once

// The post caps of decks, railings and fences: "Flush with railing" (an empty name), "None",
// then the models of "data\deck_fence\postcap\". One shared list, loaded on first use.
#include "hardscape/decks/ModelListMgr.h"

class PostCapMgr : public ModelListMgr
{
public:
    PostCapMgr();
    // The folder's list first, then "Flush with railing" in front; LoadList (the base's) runs
    // this one.
    void Load() override;

    // The shared list, loaded.
    static PostCapMgr& Get();
};
