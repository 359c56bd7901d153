#pragma once

// The variant of a plant file chosen for one plant instance: a private copy of the variant's
// model (sharing its meshes), its measured extents, and the age and seasons of the variant.
#include <cstdint>
#include <memory>
#include <vector>

class Model;
class PlantModelEntry;

class PlantModel
{
public:
    PlantModel();
    ~PlantModel();
    PlantModel(const PlantModel&) = delete;
    PlantModel& operator=(const PlantModel&) = delete;

    Model* GetModel() const { return model.get(); }

    PlantModelEntry* entry = nullptr;
    // Keeps the variant's shared meshes alive as long as the copy below uses them.
    std::shared_ptr<Model> source;
    std::unique_ptr<Model> model;
    float width = 0.01f, height = 0.01f, depth = 0.01f;
    int32_t age = 360;
    uint32_t seasons = 15;
    float matureHeight = 0;
    std::vector<std::shared_ptr<Model>> leafModels;
};

// Width, height and depth of the model's box, each at least 0.01.
void MeasurePlantModel(Model& model, float& width, float& height, float& depth);
