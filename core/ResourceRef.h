#pragma once

#include "catalog/Resource.h"

// A counted reference to a shared resource. It never deletes the resource: the resource
// managers do that when only they hold it. Counts are plain integers: take and release
// references on the user-interface thread only.
class ResourceRef
{
public:
    ResourceRef() = default;
    explicit ResourceRef(Resource* resource) : m_resource(resource)
    {
        if (m_resource)
            ++m_resource->useCount;
    }
    ResourceRef(const ResourceRef& other) : ResourceRef(other.m_resource) {}
    ResourceRef& operator=(const ResourceRef& other)
    {
        Reset(other.m_resource);
        return *this;
    }
    ~ResourceRef()
    {
        if (m_resource)
            --m_resource->useCount;
    }

    void Reset(Resource* resource = nullptr)
    {
        if (resource)
            ++resource->useCount;
        if (m_resource)
            --m_resource->useCount;
        m_resource = resource;
    }
    Resource* Get() const { return m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }

private:
    Resource* m_resource = nullptr;
};
