#pragma once

#include <vector>

// How one item of an owning list is deleted. Item types with a delete function of their own
// (model meshes, model parts, accent links) specialise it.
template <class T>
struct OwnedPtrDeleter
{
    static void Delete(T* item) { delete item; }
};

// An array of pointers with an owns flag: destroying the list deletes its items only when it
// owns them. Null entries are allowed and skipped.
template <class T>
class OwnedPtrList
{
public:
    explicit OwnedPtrList(bool owns = true) : m_owns(owns) {}
    ~OwnedPtrList() { Destroy(); }
    OwnedPtrList(const OwnedPtrList&) = delete;
    OwnedPtrList& operator=(const OwnedPtrList&) = delete;

    // Deletes every non-null item in order, whatever the owns flag says, and empties the list;
    // its storage stays allocated.
    void DeleteAll()
    {
        for (T* item : m_items)
            if (item)
                OwnedPtrDeleter<T>::Delete(item);
        m_items.clear();
    }
    // DeleteAll when the list owns its items, then frees the storage.
    void Destroy()
    {
        if (m_owns)
            DeleteAll();
        m_items.clear();
        m_items.shrink_to_fit();
    }

    bool Owns() const { return m_owns; }
    void Add(T* item) { m_items.push_back(item); }
    void Insert(int index, T* item) { m_items.insert(m_items.begin() + index, item); }
    // Takes the item out without deleting it.
    T* Detach(int index)
    {
        T* item = m_items[index];
        m_items.erase(m_items.begin() + index);
        return item;
    }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    T* operator[](int index) const { return m_items[index]; }
    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<T*> m_items;
    bool m_owns;
};
