#pragma once

#include <functional>

// Runs a fixed set of functions in parallel and returns when all have finished: the calling
// thread runs the first itself, the pool the others.
namespace Concurrency {

void InvokeAll(const std::function<void()>* functions, int count);

template <typename... Functions> void parallel_invoke(Functions&&... functions)
{
    static_assert(sizeof...(Functions) >= 2, "one function needs no task");
    const std::function<void()> list[] = {std::function<void()>(std::ref(functions))...};
    InvokeAll(list, static_cast<int>(sizeof...(Functions)));
}

} // namespace Concurrency
