/*
 * Fills every slot with a ResMgr at construction, so Get needs no null check, and purges or
 * deletes them in array order.
 */
#include "catalog/ResourceManagers.h"

#include "catalog/ResMgr.h"

ResourceManagers::ResourceManagers()
{
    for (auto& manager : m_managers)
        manager = std::make_unique<ResMgr>();
}

ResourceManagers::~ResourceManagers()
{
    for (int pass = 0; pass < 4; ++pass)
        Sweep();
    for (auto& manager : m_managers)
        manager.reset();
}

void ResourceManagers::Sweep()
{
    for (auto& manager : m_managers)
        manager->Purge();
}
