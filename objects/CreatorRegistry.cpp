#include "objects/CreatorRegistry.h"
#include "core/TextCompare.h"
#include "objects/ControlCreator.h"

CreatorRegistry& GetCreatorRegistry()
{
    static CreatorRegistry registry = [] {
        CreatorRegistry list{nullptr};
        RegisterControlClasses(list);
        return list;
    }();
    return registry;
}

void InitClassDefaultProps()
{
    const CreatorRegistry& registry = GetCreatorRegistry();
    for (size_t i = 1; i < registry.size(); ++i)
        registry[i]->InitDefaultProps();
}

ControlCreator* FindCreator(int classId)
{
    // Registration puts every class at the position of its id; entry 0 is the null entry.
    const CreatorRegistry& registry = GetCreatorRegistry();
    return classId > 0 && classId < static_cast<int>(registry.size()) ? registry[classId] : nullptr;
}

ControlCreator* FindCreatorByName(std::wstring_view className)
{
    const CreatorRegistry& registry = GetCreatorRegistry();
    // The class found last is tried first: a design reads its objects by class name, mostly
    // many of a few classes, and each name was looked for through the whole registry. A class
    // found later in the list than another of the same name is never remembered, so the first
    // of the list still answers.
    thread_local size_t last = 0;
    if (last > 0 && last < registry.size() && registry[last] && EqualNoCase(registry[last]->ClassName(), className))
        return registry[last];
    for (size_t i = 1; i < registry.size(); ++i) {
        if (registry[i] && EqualNoCase(registry[i]->ClassName(), className)) {
            last = i;
            return registry[i];
        }
    }
    return nullptr;
}
