#pragma once

// A plant instance of a made-up file whose variant is a box of the given height (width and
// depth 10), described as maturing at matureAge months and matureHeight inches.
#include "plants/PlantInstance.h"
#include "plants/PlantModel.h"
#include "plants/PlantModelDb.h"
#include "render/Model.h"

#include <memory>
#include <string>

inline void DescribeBox(const std::wstring& path, float matureAge, float matureHeight)
{
    PlantModelEntry* entry = PlantModelDb::Instance().Get(path);
    entry->info.Kind = 2;
    entry->info.MatureAge = matureAge;
    entry->info.MatureHeight = matureHeight;
    entry->stylesLoaded = true;
}

inline void GiveBoxVariant(PlantInstance& instance, float height, float matureHeight)
{
    instance.model = std::make_unique<PlantModel>();
    instance.model->model = std::make_unique<Model>(L"box");
    instance.model->model->ResetParts();
    instance.model->width = 10;
    instance.model->depth = 10;
    instance.model->height = height;
    instance.model->matureHeight = matureHeight;
    instance.UpdateScale();
}
