/*
 * Keeps a Resource's useCount in step with the references to it; reaching zero deletes nothing
 * here.
 */
#include "core/ResourceRef.h"

#include "catalog/Resource.h"

ResourceRef::ResourceRef(Resource* resource) : m_resource(resource)
{
    if (m_resource)
        ++m_resource->useCount;
}

ResourceRef::ResourceRef(const ResourceRef& other) : ResourceRef(other.m_resource) {}

ResourceRef& ResourceRef::operator=(const ResourceRef& other)
{
    Reset(other.m_resource);
    return *this;
}

ResourceRef::~ResourceRef()
{
    if (m_resource)
        --m_resource->useCount;
}

void ResourceRef::Reset(Resource* resource)
{
    // Counting up first keeps the count above zero when both are the same resource.
    if (resource)
        ++resource->useCount;
    if (m_resource)
        --m_resource->useCount;
    m_resource = resource;
}
