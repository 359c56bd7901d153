/*
 * Hands out indices into a growing list, with a hash map finding the index of a known text; one
 * mutex guards both.
 */
#include "core/StringPool.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct Pool
{
    std::mutex mutex;
    // Slot 0 is the empty text, so the first real one gets 1.
    std::vector<std::wstring> texts{std::wstring()};
    std::unordered_map<std::wstring, uint32_t> index;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

uint32_t InternString(std::wstring_view text)
{
    if (text.empty())
        return 0;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    const auto [it, added] =
        pool.index.emplace(std::wstring(text), static_cast<uint32_t>(pool.texts.size()));
    if (added)
        pool.texts.emplace_back(text);
    return it->second;
}

std::wstring GetInternedString(uint32_t index)
{
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (index >= pool.texts.size())
        return {}; // a caller error; an empty text keeps it harmless
    // Copied under the lock, because growth of the vector moves its strings.
    return pool.texts[index];
}
