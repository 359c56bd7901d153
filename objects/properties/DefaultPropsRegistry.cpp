#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {
std::vector<DefaultPropsEntry>& Registry()
{
    static std::vector<DefaultPropsEntry> registry;
    return registry;
}
} // namespace

void RegisterDefaultProps(int classId, PropList& table)
{
    if (classId == 0)
        return;
    DefaultPropsEntry entry{classId, &table, {}};
    for (const Prop& row : table)
        entry.factoryValues.push_back(row.value);
    Registry().push_back(std::move(entry));
}

void ResetDefaultProps()
{
    for (DefaultPropsEntry& entry : Registry()) {
        PropList& table = *entry.table;
        for (size_t i = 0; i < table.size() && i < entry.factoryValues.size(); ++i)
            table[i].value = entry.factoryValues[i];
    }
}

void ClearDefaultPropsRegistry() { Registry().clear(); }

const std::vector<DefaultPropsEntry>& GetDefaultPropsRegistry() { return Registry(); }
