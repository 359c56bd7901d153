#include "catalog/ResMgr.h"

#include "core/Log.h"

#include "catalog/Resource.h"
#include "document/PathUtils.h"

namespace {

wchar_t FoldAsciiLetter(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

} // namespace

bool ResMgr::NameLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldAsciiLetter(a[i]), y = FoldAsciiLetter(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

ResMgr::~ResMgr()
{
    for (Resource* resource : m_slots)
        if (resource && resource->useCount < 2)
            delete resource;
}

Resource* ResMgr::Find(const std::wstring& name)
{
    const auto it = m_index.find(MakeRelativePath(name));
    return it == m_index.end() ? nullptr : m_slots[it->second];
}

void ResMgr::Add(Resource* resource)
{
    if (!resource)
        return;
    size_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_slots[slot] = resource;
    } else {
        slot = m_slots.size();
        m_slots.push_back(resource);
    }
    ++resource->useCount;
    m_index[resource->name] = slot;
}

void ResMgr::Purge()
{
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        Resource* resource = m_slots[slot];
        if (!resource || resource->useCount != 1)
            continue;
        if (const auto it = m_index.find(resource->name); it != m_index.end() && it->second == slot)
            m_index.erase(it);
        delete resource;
        m_slots[slot] = nullptr;
        m_freeSlots.push_back(slot);
    }
}

void ResMgr::Rename(const std::wstring& oldName, const std::wstring& newName)
{
    const std::wstring from = MakeRelativePath(oldName), to = MakeRelativePath(newName);
    const auto it = m_index.find(from);
    if (it == m_index.end())
        return;
    // Two slots under one name would leave one of them unreachable and the purge deleting the
    // wrong one.
    if (const auto taken = m_index.find(to); taken != m_index.end() && taken != it) {
        Log("The resource %ls is not renamed: %ls is already in use", from.c_str(), to.c_str());
        return;
    }
    const size_t slot = it->second;
    m_index.erase(it);
    m_slots[slot]->name = to;
    m_index[to] = slot;
}
