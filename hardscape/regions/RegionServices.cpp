/*
 * Keeps the one service table and makes models through its createModel or, when that is null, in a
 * list that owns them.
 */
#include "hardscape/regions/RegionServices.h"

#include "render/Model.h"

#include <memory>
#include <vector>

RegionServices& GetRegionServices()
{
    static RegionServices services;
    return services;
}

Model* RegionCreateModel(const std::wstring& prefix)
{
    if (const auto create = GetRegionServices().createModel)
        return create(prefix);
    static std::vector<std::unique_ptr<Model>> made;
    // All prefixes share one count: "a" followed by "b" gives "a1" and "b2".
    made.push_back(std::make_unique<Model>(prefix + std::to_wstring(made.size() + 1)));
    made.back()->ResetParts();
    return made.back().get();
}
