#pragma once

// What the photo shape tests share: pictures of a chosen size from a test loader, the saved
// lines of an object and the drawn triangles of its model.
#include "core/MeshVertex.h"
#include "document/PersistStream.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <map>
#include <string>
#include <vector>

namespace zezavtest {

// Pictures by path: "wide.tga" 400 by 200, "tall.tga" 100 by 200, "double.tga" 80 by 40; any
// other path has none (the fake's answer).
inline Texture* SizedPicture(const std::wstring& path, uint32_t)
{
    static std::map<std::wstring, Texture*> pictures;
    struct Size
    {
        const wchar_t* path;
        uint32_t w, h;
    };
    static const Size sizes[] = {
        {L"wide.tga", 400, 200}, {L"tall.tga", 100, 200}, {L"double.tga", 80, 40}};
    for (const Size& s : sizes)
        if (path == s.path) {
            Texture*& t = pictures[path];
            if (!t) {
                t = new Texture(path, 0);
                t->width = t->logicalWidth = s.w;
                t->height = t->logicalHeight = s.h;
            }
            return t;
        }
    return nullptr;
}

inline std::vector<std::wstring> SavedLines(Object& object)
{
    PersistStream out;
    object.Save(out);
    const std::wstring text = out.Text();
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline std::wstring SavedText(Object& object)
{
    PersistStream out;
    object.Save(out);
    return out.Text();
}

inline std::wstring KeyOf(const std::wstring& line)
{
    return line.substr(0, line.find(L'='));
}

inline void LoadText(Object& object, const std::wstring& text)
{
    PersistStream in(text);
    object.Load(in);
}

struct Triangle
{
    MeshVertex a, b, c;
};

// The triangles of the model's root part meshes, as drawn.
inline std::vector<Triangle> Triangles(Model* model)
{
    std::vector<Triangle> out;
    if (!model || !model->Root())
        return out;
    for (const ModelMesh* mesh : model->Root()->meshes) {
        if (!mesh || !mesh->data)
            continue;
        const MeshData& d = *mesh->data;
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
            out.push_back({d.vertices[d.indices[i]], d.vertices[d.indices[i + 1]],
                           d.vertices[d.indices[i + 2]]});
    }
    return out;
}

inline size_t VertexCount(Model* model)
{
    size_t n = 0;
    if (model && model->Root())
        for (const ModelMesh* mesh : model->Root()->meshes)
            if (mesh && mesh->data)
                n += mesh->data->vertices.size();
    return n;
}

inline const Material* FirstMaterial(Model* model)
{
    if (!model || !model->Root() || model->Root()->meshes.Count() == 0)
        return nullptr;
    return &model->Root()->meshes[0]->material;
}

} // namespace zezavtest
