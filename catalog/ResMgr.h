#pragma once

// The table of the resources of one kind, looked up by name without regard to letter case.
// The manager holds one reference to each resource it keeps; its purge deletes the resources
// nobody else holds. User-interface thread only.
#include <map>
#include <string>
#include <vector>

class Resource;

class ResMgr
{
public:
    ResMgr() = default;
    // Deletes every resource that only the manager holds; the others stay alive for their
    // holders.
    virtual ~ResMgr();
    ResMgr(const ResMgr&) = delete;
    ResMgr& operator=(const ResMgr&) = delete;

    // The resource of the name (brought into relative form first), or null. Takes no reference.
    virtual Resource* Find(const std::wstring& name);
    // Registers a resource just made under its own name (which must not be registered yet) and
    // takes the manager's reference. The slot is the most recently freed one, else a new one.
    virtual void Add(Resource* resource);
    // Deletes every resource whose only holder is the manager, in slot order.
    virtual void Purge();
    // Moves a resource to a new name (both brought into relative form); an unknown old name
    // changes nothing, and so does a new name another resource holds (logged).
    void Rename(const std::wstring& oldName, const std::wstring& newName);

    size_t SlotCount() const { return m_slots.size(); }
    Resource* SlotAt(size_t slot) const { return slot < m_slots.size() ? m_slots[slot] : nullptr; }
    size_t Count() const { return m_index.size(); }

protected:
    // Only the letters A to Z fold; every other character compares by its value.
    struct NameLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::vector<Resource*> m_slots;
    std::map<std::wstring, size_t, NameLess> m_index;
    std::vector<size_t> m_freeSlots;
};
