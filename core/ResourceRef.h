#pragma once

class Resource;

// A counted reference to a shared resource. It never deletes the resource: the resource
// managers do that when only they hold it. Counts are plain integers: take and release
// references on the user-interface thread only. The counting is defined beside the resource
// (catalog/ResourceRef.cpp), so that this header needs no more than its name.
class ResourceRef
{
public:
    ResourceRef() = default;
    explicit ResourceRef(Resource* resource);
    ResourceRef(const ResourceRef& other);
    ResourceRef& operator=(const ResourceRef& other);
    ~ResourceRef();

    void Reset(Resource* resource = nullptr);
    Resource* Get() const { return m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }

private:
    Resource* m_resource = nullptr;
};
