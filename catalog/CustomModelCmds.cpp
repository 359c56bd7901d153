/*
 * Both commands fix their targets when they are built, as triangle indices beside the object's
 * handle, so a later do or undo acts on the same triangles whatever is selected by then. Smoothing
 * works out the old and the new corner normals up front and then copies one set or the other into
 * the mesh. Flipping stores no normals, since running it twice gives back the start. In both, an
 * applied flag keeps a repeated do or undo from touching the mesh twice.
 */
#include "catalog/CustomModelCmds.h"

#include "catalog/CustomModel.h"
#include "core/Vec3.h"

#include <algorithm>
#include <cmath>

std::vector<int> CustomModelTargets(Object* object)
{
    if (!object || !object->IsKindOf(CustomModel::kClassId))
        return {};
    auto* model = static_cast<CustomModel*>(object);
    if (!model->HasTris())
        return {};
    return model->GetActiveTris();
}

float SmoothnessAngle(int value)
{
    // 40 gives 0.4 * pi = 1.2566 radians, or 72 degrees; from 67 upwards the cap of 2.0944 radians
    // takes over.
    return std::min(float(value) / 100.0f * 3.1415927f, 2.0943952f);
}

void ComputeSmoothNormals(const CustomModel& model, const std::vector<int>& targets, float angle,
                          std::vector<float>& out)
{
    // Nine floats per target, corner by corner: the y of corner 2 of target 1 is at 1 * 9 + 2 * 3
    // + 1 = 16.
    out.assign(targets.size() * 9, 0.0f);
    std::vector<Vec3> faces(targets.size());
    std::vector<std::vector<int>> users(model.vertices.size());
    for (size_t j = 0; j < targets.size(); ++j) {
        const CustomModelTri& t = *model.tris[size_t(targets[j])];
        const Vec3& p0 = model.vertices[size_t(t.corners[0])].position;
        const Vec3& p1 = model.vertices[size_t(t.corners[1])].position;
        const Vec3& p2 = model.vertices[size_t(t.corners[2])].position;
        Vec3 f = Cross(p1 - p0, p2 - p0);
        Vec3Normalize(f);
        faces[j] = f;
        for (int k = 0; k < 3; ++k)
            users[size_t(t.corners[k])].push_back(int(j));
    }
    // The small margin lets faces in one plane pass the strict comparison at angle 0, where the
    // cosine is 1. Without it a triangle would fail even against itself.
    const float c = std::cos(angle) - 1e-5f;
    for (size_t j = 0; j < targets.size(); ++j) {
        const CustomModelTri& t = *model.tris[size_t(targets[j])];
        for (int k = 0; k < 3; ++k) {
            Vec3 sum{0, 0, 0};
            for (int s : users[size_t(t.corners[k])])
                if (Dot(faces[size_t(s)], faces[j]) > c)
                    sum += faces[size_t(s)];
            Vec3Normalize(sum);
            out[j * 9 + size_t(k) * 3] = sum.x;
            out[j * 9 + size_t(k) * 3 + 1] = sum.y;
            out[j * 9 + size_t(k) * 3 + 2] = sum.z;
        }
    }
}

CustomModelSmoothCmd::CustomModelSmoothCmd(Scene* scene, const std::vector<Object*>& objects, float angle)
    : Cmd(scene, 6053, 0), m_angle(angle)
{
    for (Object* object : objects) {
        Entry e;
        e.handle = object ? object->Handle() : kNoHandle;
        e.targets = CustomModelTargets(object);
        if (!e.targets.empty()) {
            const auto* model = static_cast<const CustomModel*>(object);
            for (int i : e.targets)
                for (const Vec3& n : model->tris[size_t(i)]->cornerNormal)
                    e.before.insert(e.before.end(), {n.x, n.y, n.z});
            ComputeSmoothNormals(*model, e.targets, angle, e.after);
        }
        // An object without targets gets an entry too; Write passes over it.
        m_entries.push_back(std::move(e));
    }
}

void CustomModelSmoothCmd::Write(bool after)
{
    for (const Entry& e : m_entries) {
        Object* object = Object::FromHandle(e.handle);
        if (e.targets.empty() || !object || !object->IsKindOf(CustomModel::kClassId))
            continue;
        auto* model = static_cast<CustomModel*>(object);
        const std::vector<float>& values = after ? e.after : e.before;
        for (size_t j = 0; j < e.targets.size(); ++j) {
            // The mesh may have fewer triangles now than when the indices were taken.
            if (size_t(e.targets[j]) >= model->tris.size())
                continue;
            CustomModelTri& t = *model->tris[size_t(e.targets[j])];
            for (int k = 0; k < 3; ++k)
                t.cornerNormal[k] = {values[j * 9 + size_t(k) * 3], values[j * 9 + size_t(k) * 3 + 1],
                                     values[j * 9 + size_t(k) * 3 + 2]};
        }
        model->MarkChanged(1);
    }
}

void CustomModelSmoothCmd::Do()
{
    BeginDo();
    if (!m_applied) {
        Write(true);
        m_applied = true;
    }
}

void CustomModelSmoothCmd::Undo()
{
    if (m_applied) {
        Write(false);
        m_applied = false;
    }
    EndUndo();
}

CustomModelFlipCmd::CustomModelFlipCmd(Scene* scene, const std::vector<Object*>& objects) : Cmd(scene, 6053, 0)
{
    for (Object* object : objects)
        m_entries.push_back({object ? object->Handle() : kNoHandle, CustomModelTargets(object)});
}

void CustomModelFlipCmd::Flip(bool state)
{
    if (state)
        BeginDo();
    // Flipping is its own inverse, so the same steps serve both directions, and a second run in
    // one direction would undo the first.
    if (state != m_applied) {
        for (const Entry& e : m_entries) {
            Object* object = Object::FromHandle(e.handle);
            if (!object || !object->IsKindOf(CustomModel::kClassId))
                continue;
            auto* model = static_cast<CustomModel*>(object);
            for (int i : e.targets) {
                if (size_t(i) >= model->tris.size())
                    continue;
                CustomModelTri& t = *model->tris[size_t(i)];
                // Corners 4, 7, 9 become 9, 7, 4, which reverses the winding. Normals and texture
                // coordinates move along with their corners.
                std::swap(t.corners[0], t.corners[2]);
                std::swap(t.cornerNormal[0], t.cornerNormal[2]);
                std::swap(t.cornerUV[0][0], t.cornerUV[2][0]);
                std::swap(t.cornerUV[0][1], t.cornerUV[2][1]);
                for (Vec3& n : t.cornerNormal)
                    n = -n;
            }
            model->MarkChanged(1);
        }
        m_applied = state;
    }
    if (!state)
        EndUndo();
}
