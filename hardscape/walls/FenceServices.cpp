#include "hardscape/walls/FenceServices.h"

#include "core/TextUtil.h"
#include "render/Material.h"
#include "render/Model.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Models read without the program's managers live until exit, like the managers' own would
// while referenced.
struct OwnModels
{
    std::map<std::wstring, std::unique_ptr<Model>> shared;
    // The shared model of each path as asked for: a model stays in its slot until exit, and
    // every fence of a design asks for the same few paths in each build.
    std::unordered_map<std::wstring, Model*> asked;
    std::vector<std::unique_ptr<Model>> made;
    // The empty models made for fences, each held by its fence only: one no fence holds any more
    // goes at the next sweep, as a manager's purge would take it. Kept until exit, every design
    // opened left all its fences' geometry behind.
    std::vector<std::unique_ptr<Model>> created;
    size_t sweepAt = 64;
};

// Sweeps once the list has doubled since the last sweep, so that making a model stays constant
// time however many fences a design holds.
void SweepCreated(OwnModels& own)
{
    if (own.created.size() < own.sweepAt)
        return;
    std::erase_if(own.created, [](const std::unique_ptr<Model>& model) { return model->useCount <= 0; });
    own.sweepAt = std::max<size_t>(64, 2 * own.created.size());
}

OwnModels& Own()
{
    static OwnModels models;
    return models;
}

std::wstring Key(const std::wstring& path)
{
    std::wstring key = path;
    for (wchar_t& c : key)
        c = c == L'/' ? L'\\' : wchar_t(towlower(c));
    return key;
}

Model* ReadModel(const std::wstring& path)
{
    auto model = std::make_unique<Model>(path);
    model->Load();
    Model* raw = model.get();
    Own().made.push_back(std::move(model));
    return raw;
}

} // namespace

FenceServices& GetFenceServices()
{
    static FenceServices services;
    return services;
}

Model* FenceLoadModel(const std::wstring& path)
{
    if (const auto load = GetFenceServices().loadModel)
        return load(path);
    OwnModels& own = Own();
    if (const auto known = own.asked.find(path); known != own.asked.end())
        return known->second;
    std::unique_ptr<Model>& slot = own.shared[Key(path)];
    if (!slot) {
        slot = std::make_unique<Model>(path);
        slot->Load();
    }
    own.asked.emplace(path, slot.get());
    return slot.get();
}

Model* FenceLoadModelCopy(const std::wstring& path)
{
    if (const auto load = GetFenceServices().loadModelCopy)
        return load(path);
    return ReadModel(path);
}

Model* FenceCreateModel(const std::wstring& prefix)
{
    if (const auto create = GetFenceServices().createModel)
        return create(prefix);
    static int serial = 0;
    auto model = std::make_unique<Model>(prefix + std::to_wstring(++serial));
    Model* raw = model.get();
    OwnModels& own = Own();
    SweepCreated(own);
    own.created.push_back(std::move(model));
    return raw;
}

Texture* FenceLoadTexture(const std::wstring& path)
{
    if (const auto load = GetFenceServices().loadTexture)
        return load(path, 0);
    return LoadMaterialTexture(path, 0);
}
