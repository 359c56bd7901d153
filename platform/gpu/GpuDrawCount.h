#pragma once

// Draw calls the context has made since the program started; benchmarks compare it across a
// frame. Kept out of the context's header, which most of the renderer includes.
#include <cstdint>

namespace gpu {
uint64_t DrawCallCount();
} // namespace gpu
