/*
 * Keeps a list of the classes' default property tables, saves their values to a stream, and reads
 * them back. Tables are registered first, with their values of that moment kept as factory values
 * for a later reset. The stream holds no class ids, so reading relies on the same tables being
 * registered in the same order as when it was written.
 */
#include "objects/properties/DefaultPropsRegistry.h"
#include "core/Log.h"
#include "document/PersistStream.h"
#include "objects/PersistValues.h"
#include "objects/properties/PropList.h"

namespace {
constexpr uint32_t kDefaultPropsVersion = 512;
constexpr std::wstring_view kSection = L"[DefaultProps]";

std::vector<DefaultPropsEntry>& Registry()
{
    // Built on the first call, so tables can be registered during static initialisation, whatever
    // the order of the source files.
    static std::vector<DefaultPropsEntry> registry;
    return registry;
}
} // namespace

void RegisterDefaultProps(int classId, PropList& table)
{
    if (classId == 0)
        return;
    // Keeps a pointer to the table, not a copy, so the table must stay at its address until the
    // registry is cleared. Registering a table twice gives two entries.
    DefaultPropsEntry entry{classId, &table, {}};
    for (const Prop& row : table)
        entry.factoryValues.push_back(row.value);
    Registry().push_back(std::move(entry));
}

void ResetDefaultProps()
{
    for (DefaultPropsEntry& entry : Registry()) {
        PropList& table = *entry.table;
        // Values go back by position, not by id, so rows must keep their order after registration.
        // Rows added later keep their value.
        for (size_t i = 0; i < table.size() && i < entry.factoryValues.size(); ++i)
            table[i].value = entry.factoryValues[i];
    }
}

void ClearDefaultPropsRegistry() { Registry().clear(); }

const std::vector<DefaultPropsEntry>& GetDefaultPropsRegistry() { return Registry(); }

void WriteDefaultProps(PersistStream& stream)
{
    WriteIntValue(stream, kSection, static_cast<int>(Registry().size()));
    WriteUnsignedValue(stream, L"Version", kDefaultPropsVersion);
    for (const DefaultPropsEntry& entry : Registry()) {
        WriteIntValue(stream, L"Count", static_cast<int>(entry.table->size()));
        for (const Prop& row : *entry.table)
            stream.WriteMultiline(L"ID" + std::to_wstring(row.id), row.value);
    }
}

bool ReadDefaultProps(PersistStream& stream)
{
    // An optional section: without it the view settings and the price list that follow must
    // still be found.
    const size_t start = stream.Tell();
    if (!SeekToLineStartingWith(stream, L"[DefaultProps]=")) {
        stream.Seek(start);
        return false;
    }
    int count = 0;
    ReadIntValue(stream, kSection, count);
    // Nothing has been changed yet at this check or the version check below, so neither needs a
    // reset.
    if (count != static_cast<int>(Registry().size())) {
        Log("Ignoring invalid default properties");
        return false;
    }
    uint32_t version = 0;
    ReadUnsignedValue(stream, L"Version", version);
    if (version != kDefaultPropsVersion) {
        Log("Ignoring invalid default properties: version=%d, expected=%d",
            static_cast<int>(version), static_cast<int>(kDefaultPropsVersion));
        return false;
    }
    for (DefaultPropsEntry& entry : Registry()) {
        int rows = 0;
        ReadIntValue(stream, L"Count", rows);
        bool valid = rows == static_cast<int>(entry.table->size());
        for (size_t i = 0; valid && i < entry.table->size(); ++i) {
            Prop& row = (*entry.table)[i];
            // Values are read straight into the live table, and the first failure ends the loop.
            valid = stream.ReadMultiline(L"ID" + std::to_wstring(row.id), row.value, row.value);
        }
        if (!valid) {
            Log("Ignoring invalid default properties");
            // Resets every table, because earlier ones may already hold values from the stream;
            // the defaults are taken as a whole or not at all.
            ResetDefaultProps();
            return false;
        }
    }
    return true;
}
