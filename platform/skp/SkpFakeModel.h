#pragma once

// A SketchUp model declared in memory for SkpFakeApi: materials, layers, faces, images, groups,
// component instances and their entity lists, referred to by index (-1: none).
#include "platform/skp/SkpApi.h"

#include <string>
#include <vector>

struct SkpFakeTexture
{
    std::u16string fileName;
    size_t width = 64, height = 64;
    double sScale = 1, tScale = 1;
};

struct SkpFakeMaterial
{
    std::u16string name;
    SkpColor color{255, 255, 255, 255};
    bool useOpacity = false;
    double opacity = 1;
    int type = kSkpColored;
    bool hasTexture = false;
    SkpFakeTexture texture;
};

struct SkpFakeLayer
{
    bool visible = true;
};

// What every drawn element carries.
struct SkpFakeElement
{
    bool hidden = false;
    int layer = -1;
    int material = -1;
};

inline SkpTransform SkpIdentityTransform()
{
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

// A face with its triangulation as the mesh helper reports it (SketchUp's z-up frame).
struct SkpFakeFace
{
    SkpFakeElement element;
    int front = -1, back = -1;
    bool hasPlane = true;
    SkpPlane plane{0, 0, 1, 0};
    std::vector<SkpPoint3> points, normals, frontStq, backStq;
    std::vector<size_t> indices;
};

struct SkpFakeImage
{
    SkpFakeElement element;
    std::u16string fileName;
    SkpTransform transform = SkpIdentityTransform();
    size_t pixelWidth = 1, pixelHeight = 1;
};

struct SkpFakeGroup
{
    SkpFakeElement element;
    std::u16string name;
    SkpTransform transform = SkpIdentityTransform();
    int entities = -1;
};

struct SkpFakeInstance
{
    SkpFakeElement element;
    int definition = -1;
    SkpTransform transform = SkpIdentityTransform();
};

struct SkpFakeEntities
{
    std::vector<int> faces, images, groups, instances;
};

struct SkpFakeModel
{
    std::vector<SkpFakeMaterial> materials;
    std::vector<SkpFakeLayer> layers;
    std::vector<SkpFakeFace> faces;
    std::vector<SkpFakeImage> images;
    std::vector<SkpFakeGroup> groups;
    std::vector<SkpFakeInstance> instances;
    // A definition is the index of its entity list.
    std::vector<int> definitions;
    // Entry 0 is the model's top entity list.
    std::vector<SkpFakeEntities> entities{1};
};
