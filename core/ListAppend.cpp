#include "core/ListAppend.h"

#include <utility>

void ReverseVertices(std::vector<MeshVertex>& list)
{
    const long long n = static_cast<long long>(list.size());
    for (long long i = 0; i < n / 2; ++i)
        std::swap(list[size_t(i)], list[size_t(n - 1 - i)]);
}

int InsertAt(std::vector<uint8_t>& list, int index, uint8_t value)
{
    // A position outside the list would write beyond it: below 0 is the front, beyond the end
    // the end.
    if (index < 0)
        index = 0;
    if (size_t(index) > list.size())
        index = int(list.size());
    list.insert(list.begin() + index, value);
    return index;
}

void AppendPolylineArray(std::vector<std::vector<Vec3>>& list, const std::vector<Vec3>* array, int n)
{
    if (!array || n <= 0)
        return;
    list.insert(list.end(), array, array + n);
}
