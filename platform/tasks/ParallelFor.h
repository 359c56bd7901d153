#pragma once

#include <functional>

// Calls body(i) for every i in [begin, end) on the worker pool and returns when all are done.
void ParallelFor(int begin, int end, const std::function<void(int)>& body);

// Runs job(0) .. job(count - 1) in consecutive groups: groups of eight parallel jobs while at
// least eight remain, then one group of four, then pairs, then a last single job. Each group
// is joined before the next starts, and all are joined before the call returns.
void RunInGroups(int count, const std::function<void(int)>& job);
