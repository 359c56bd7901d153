#pragma once

// The models of tests, benchmarks and fuzz targets, which run without the program's model
// manager: each path's shared model read from its file once, private copies read anew, empty
// run-time models made as the manager makes them. All live as long as the process, except the
// run-time models that nobody holds any more: those go at the next sweep, as the manager's purge
// would take them, so that a design of thousands of fences opened again and again stays bounded.
#include "render/Model.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FakeModelStore
{
public:
    // One store for every fake: an object may outlive the fake its model came from.
    static FakeModelStore& Get()
    {
        static FakeModelStore& store = *new FakeModelStore();  // lives as long as the models it gives
        return store;
    }

    Model* Shared(const std::wstring& path)
    {
        // Every fence of a design asks for the same few paths in each build.
        if (const auto known = m_asked.find(path); known != m_asked.end())
            return known->second;
        std::unique_ptr<Model>& slot = m_shared[Key(path)];
        if (!slot) {
            slot = std::make_unique<Model>(path);
            slot->Load();
        }
        m_asked.emplace(path, slot.get());
        return slot.get();
    }

    Model* Copy(const std::wstring& path)
    {
        m_copies.push_back(std::make_unique<Model>(path));
        m_copies.back()->Load();
        return m_copies.back().get();
    }

    Model* Create(const std::wstring& prefix)
    {
        Sweep();
        m_created.push_back(std::make_unique<Model>(prefix + std::to_wstring(++m_serial)));
        m_created.back()->ResetParts();
        return m_created.back().get();
    }

private:
    static std::wstring Key(const std::wstring& path)
    {
        std::wstring key = path;
        for (wchar_t& c : key)
            c = c == L'/' ? L'\\' : wchar_t(towlower(c));
        return key;
    }

    // Once the list has doubled since the last sweep, so that making a model stays constant time
    // however many a design holds.
    void Sweep()
    {
        if (m_created.size() < m_sweepAt)
            return;
        std::erase_if(m_created, [](const std::unique_ptr<Model>& model) { return model->useCount <= 0; });
        m_sweepAt = std::max<size_t>(64, 2 * m_created.size());
    }

    std::unordered_map<std::wstring, std::unique_ptr<Model>> m_shared;
    std::unordered_map<std::wstring, Model*> m_asked;
    std::vector<std::unique_ptr<Model>> m_copies;
    std::vector<std::unique_ptr<Model>> m_created;
    size_t m_sweepAt = 64;
    int m_serial = 0;
};
