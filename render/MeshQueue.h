#pragma once

// The mesh items a render context collects before its shaders draw: each goes to the shader
// it names when the queue is flushed.
#include <utility>
#include <vector>

class Shader;
class ShaderItem;

struct MeshQueue
{
    std::vector<std::pair<Shader*, ShaderItem*>> items;
};

// Hands every collected item to its shader's queue, in the order they came, and empties the list.
void FlushMeshQueue(MeshQueue& queue);
