#pragma once

// A plant file shown at one age in some seasons: the variant chosen for them (PlantModel), the
// scale that the age gives and the placement of the model.
#include "core/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>

class Model;
class PlantModel;
class PlantModelEntry;
struct RenderContext;

// Whether the plant file is a high-detail plant: a tree description (".hdt"), grown rather than
// loaded as a model.
bool IsHighDetailPlant(const std::wstring& path);

class PlantInstance
{
public:
    PlantInstance(const std::wstring& path, float age, uint32_t seasons);
    ~PlantInstance();
    PlantInstance(const PlantInstance&) = delete;
    PlantInstance& operator=(const PlantInstance&) = delete;

    // Scale and size from the age; the largest side stays within 1200 inches.
    void UpdateScale();
    // The size the plant has at the age (months), as UpdateScale would give it; the size now
    // when the model is missing.
    Vec3 SizeAt(float atAge) const;
    // The model's root matrix from the placement; view gives the heading of a picture that faces
    // the viewer (none: it keeps rotation y).
    void UpdateMatrix(const RenderContext* view);
    // Whether the instance can stay for these values (else the plant makes a new one).
    bool Matches(const std::wstring& path, float age, uint32_t seasons) const;
    // Starts one falling leaf of a high-detail tree that has leaf models; returns whether it did.
    bool DropLeaf(class Object* plant);

    // The entry of the path, or null.
    PlantModelEntry* Entry() const;
    Model* GetModel() const;
    int Kind() const;
    // The age at maturity of the plant file; a missing or unusable record counts as 240.
    float MatureAge() const;

    Vec3 position{0, 0, 0};
    float rotationX = 0, rotationY = 0, rotationZ = 0;
    Vec3 scale{1, 1, 1};
    Vec3 size{1, 1, 1};
    std::wstring path;
    float age = 0;
    uint32_t seasons = 15;
    std::unique_ptr<PlantModel> model;
    bool faceView = true;
    bool mirror = false;
    bool flip = false;
    float tilt = 0;

private:
    bool ScaleAt(float atAge, Vec3& outScale, Vec3& outSize) const;
    PlantModelEntry* m_entry = nullptr;
};

// Rounds half away from zero.
int RoundAge(float age);
// The age an ".hdt" tree is made for: whole steps of 24 months, at least 3.
int HdtAgeStep(int age);

// The plant's model as a placed plant of that size and those seasons would show it (a picture as
// a billboard, a model by its size, a tree description grown), in a new instance in out.
inline void LoadPlantModel(std::unique_ptr<PlantInstance>& out, const std::wstring& path, float size, uint32_t seasons)
{
    out = std::make_unique<PlantInstance>(path, size, seasons);
}
