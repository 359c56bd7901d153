/*
 * Holds the models of one folder as matching lists of models and names plus a comma-separated
 * choice text. Load fills them once, and IndexOf and GetModel call it before they look anything
 * up.
 */
#include "hardscape/decks/ModelListMgr.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr int kModelFileKind = 2;
constexpr const wchar_t* kDefaultModel = L"data\\default\\default.bfm";

// "data\caps\Ball.bfm" gives "Ball". Only the last dot counts, so "a.b.bfm" gives "a.b".
std::wstring FileTitle(const std::wstring& path)
{
    const std::wstring plain = StripPathOptions(path);
    const size_t slash = plain.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? plain : plain.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    return name;
}

// Stands the model centred on the origin in plan with its lowest point at height 0.
void Centre(Model& model)
{
    Part* root = model.Root();
    if (!root)
        return;
    const Box3 box = model.GetBounds();
    if (Box3IsEmpty(box))
        return;
    const Vec3 lo = Box3Min(box), hi = Box3Max(box);
    Mat4 t = kIdentityMatrix;
    // A box from 2 to 6 in x whose lowest point is at 1 is moved by -4 in x and by -1 in y.
    Mat4Translate(t, -(lo.x + hi.x) * 0.5f, -lo.y, -(lo.z + hi.z) * 0.5f);
    if (!Mat4NearlyEqual(root->local, t, 1e-5f)) {
        root->local = t;
        model.MarkChanged();
    }
    model.UpdateMatrices();
}

Model* AsModel(const ResourceRef& ref) { return static_cast<Model*>(ref.Get()); }

} // namespace

bool CompareModelNames(const Model* a, const Model* b) { return LessNoCase()(a->name, b->name); }

ModelListMgr::ModelListMgr(std::wstring folder) : folder(std::move(folder)) {}

ModelListMgr::~ModelListMgr() = default;

void ModelListMgr::Load()
{
    if (!models.empty())
        return;
    PathList paths;
    SuperFileMgr::Get().ListFilesOfKind(kModelFileKind, folder, paths);
    std::vector<Model*> found;
    for (const std::wstring& path : paths) {
        Model* m = TheDesignHost().LoadModelCopy(path);
        if (!m)
            continue;
        Centre(*m);
        found.push_back(m);
    }
    std::stable_sort(found.begin(), found.end(), CompareModelNames);
    // Inserted after the sort so that it stays first whatever its name. It may be null, in which
    // case its name stays empty but the entry remains.
    found.insert(found.begin(), TheDesignHost().LoadModelCopy(kDefaultModel));
    choices = StringTable::Text(6678);
    for (size_t i = 0; i < found.size(); ++i) {
        models.emplace_back(static_cast<Resource*>(found[i]));
        names.push_back(found[i] ? FileTitle(found[i]->name) : std::wstring());
        // Entry 0 is shown by the string-table text instead of its file title, so only later names
        // are appended.
        if (i > 0)
            choices += L"," + names.back();
    }
}

int ModelListMgr::IndexOf(const std::wstring& name)
{
    Load();
    for (size_t i = 0; i < names.size(); ++i)
        if (EqualNoCase(names[i], name))
            return int(i);
    // A caller cannot tell an unknown name from a match on the first entry.
    return 0;
}

Model* ModelListMgr::GetModel(int index)
{
    Load();
    if (index < 0 || index >= int(names.size()))
        index = 0;
    return models.empty() ? nullptr : AsModel(models[size_t(index)]);
}
