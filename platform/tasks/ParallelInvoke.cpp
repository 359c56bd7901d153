/*
 * Runs the first function on the calling thread and the others as TBB tasks, which borrow the
 * caller's array until the wait returns.
 */
#include "platform/tasks/ParallelInvoke.h"

#include <oneapi/tbb/task_group.h>

namespace Concurrency {

void InvokeAll(const std::function<void()>* functions, int count)
{
    if (count <= 0)
        return;
    tbb::task_group group;
    for (int k = 1; k < count; ++k)
        group.run([f = &functions[k]] { (*f)(); });
    functions[0]();
    group.wait();
}

} // namespace Concurrency
