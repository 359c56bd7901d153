#pragma once

// A shared, named resource (model, texture, sound) held by its manager. References count
// themselves in useCount; the manager deletes a resource when only it still holds it.
class Resource
{
public:
    virtual ~Resource() = default;

    int useCount = 0;
};
