#pragma once

// MakePlantSeasonsPreview made a piece at a time: the tree of one season grown, then its
// thumbnail rendered in steps (ModelThumbnailRender), copied into its cell, and on to the next.
// A tree that is to be grown (a second or so of a processor) grows on a thread of its own while
// the window goes on; its model is made from it on the interface thread.
#include "catalog/thumbnails/ModelThumbnailRender.h"

#include <future>
#include <memory>
#include <string>

class HDTreeBuilder;
class PlantInstance;

class PlantSeasonsRender
{
public:
    explicit PlantSeasonsRender(const std::wstring& path);
    ~PlantSeasonsRender();
    PlantSeasonsRender(const PlantSeasonsRender&) = delete;
    PlantSeasonsRender& operator=(const PlantSeasonsRender&) = delete;

    // Works for about budgetMs (a sample or a tree at least); true once every season is done.
    bool Step(int budgetMs);
    // The picture of MakePlantSeasonsPreview once Step answered true; null when it could not be
    // made.
    std::unique_ptr<texkit::ScratchImage> Finish();

    static constexpr int kCell = 200;

private:
    void EndSeason();
    bool BeginGrowth();

    std::wstring m_path;
    std::unique_ptr<texkit::ScratchImage> m_picture;
    std::unique_ptr<PlantInstance> m_instance;
    std::unique_ptr<ModelThumbnailRender> m_render;
    int m_season = 0;
    // The season's tree growing off this thread, and what it grows for.
    std::future<std::unique_ptr<HDTreeBuilder>> m_growth;
    bool m_growthAsked = false;
    std::wstring m_growthPath;
    int m_growthAge = 0;
};
