#pragma once

// Small in-place list operations the geometry builders share: turning a vertex list round,
// putting a flag in at a position, and appending plain arrays of pointers or polylines.
#include "core/MeshVertex.h"
#include "core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Reverses the vertices in place; an empty or one-vertex list stays as it is.
void ReverseVertices(std::vector<MeshVertex>& list);

// Inserts value before position index (appends when index is the size) and returns index; an
// index beyond the size appends.
int InsertAt(std::vector<uint8_t>& list, int index, uint8_t value);

// Appends the n pointers of array in order; nothing for n of 0 or less or a null array.
template <class T>
void AppendPointerArray(std::vector<T*>& list, T* const* array, int n)
{
    if (!array || n <= 0)
        return;
    list.insert(list.end(), array, array + n);
}

// Appends a copy of each of the n polylines of array in order.
void AppendPolylineArray(std::vector<std::vector<Vec3>>& list, const std::vector<Vec3>* array, int n);
