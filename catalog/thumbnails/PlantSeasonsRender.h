#pragma once

// MakePlantSeasonsPreview made a piece at a time: the tree of one season grown, then its
// thumbnail rendered in steps (ModelThumbnailRender), copied into its cell, and on to the next.
#include "catalog/thumbnails/ModelThumbnailRender.h"

#include <memory>
#include <string>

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

    std::wstring m_path;
    std::unique_ptr<texkit::ScratchImage> m_picture;
    std::unique_ptr<PlantInstance> m_instance;
    std::unique_ptr<ModelThumbnailRender> m_render;
    int m_season = 0;
};
