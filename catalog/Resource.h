#pragma once

#include <string>
#include <string_view>

// A shared, named resource (model, texture, cube texture, sound) held by its manager. Holders
// count themselves in useCount through ResourceRef; only the manager deletes a resource, and
// only when it is the last holder.
class Resource
{
public:
    Resource() = default;
    explicit Resource(std::wstring_view name) : name(name) {}
    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    int useCount = 0;
    // As a rule the file path in relative form; a generated name for resources made at run time.
    std::wstring name;
};
