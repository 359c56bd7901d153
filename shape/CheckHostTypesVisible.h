#pragma once

#include <cstdint>
#include <vector>

// Whether the add tool of an object that only exists on a host may start: some host class is
// not hidden by type and one of its objects is visible now. A refusal is told to the user with
// the hosts' names (string ids, at the positions of their classes) joined by "/".
bool CheckHostTypesVisible(const std::vector<int32_t>& hostClassIds, const std::vector<int32_t>& nameStringIds);
// The same question as the door and window tools ask it.
inline bool RequireHostObjects(const std::vector<int32_t>& hostClassIds,
                               const std::vector<int32_t>& nameStringIds)
{
    return CheckHostTypesVisible(hostClassIds, nameStringIds);
}
