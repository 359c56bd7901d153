#pragma once

// Undoable shading changes of custom models: smoothing recomputes the corner normals of the
// target triangles (those selected while the design edits points, else all), flipping turns
// them inside out. Objects are held by handle and skipped when gone.
#include "document/Cmd.h"
#include "objects/Control.h"

#include <cstdint>
#include <vector>

class CustomModel;
class Object;

// The triangles a shading command acts on: none for an object that is no custom model or has
// no editable mesh.
std::vector<int> CustomModelTargets(Object* object);

// Corner normals summed over the targets that meet at a point at less than the angle (radians).
void ComputeSmoothNormals(const CustomModel& model, const std::vector<int>& targets, float angle,
                          std::vector<float>& out);

class CustomModelSmoothCmd : public Cmd
{
public:
    CustomModelSmoothCmd(Scene* scene, const std::vector<Object*>& objects, float angle);
    void Do() override;
    void Undo() override;

private:
    void Write(bool after);
    struct Entry
    {
        ObjectHandle handle;
        std::vector<int> targets;
        std::vector<float> before;
        std::vector<float> after;
    };
    std::vector<Entry> m_entries;
    float m_angle = 0;
    bool m_applied = false;
};

class CustomModelFlipCmd : public Cmd
{
public:
    CustomModelFlipCmd(Scene* scene, const std::vector<Object*>& objects);
    void Do() override { Flip(true); }
    void Undo() override { Flip(false); }

private:
    void Flip(bool state);
    struct Entry
    {
        ObjectHandle handle;
        std::vector<int> targets;
    };
    std::vector<Entry> m_entries;
    bool m_applied = false;
};

// The smoothing angle of a smoothness in percent of 180 degrees, at most 120 degrees.
float SmoothnessAngle(int value);
