/*
 * Spreads indexed jobs over the TBB pool and blocks the caller until they finish. ParallelFor
 * promises no order, while RunInGroups starts a group only after the one before it has joined.
 */
#include "platform/tasks/ParallelFor.h"
#include "platform/tasks/ParallelInvoke.h"

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_group.h>

void ParallelFor(int begin, int end, const std::function<void(int)>& body)
{
    if (end <= begin)
        return;
    tbb::parallel_for(begin, end, [&body](int i) { body(i); });
}

void RunInGroups(int count, const std::function<void(int)>& job)
{
    int next = 0;
    // i is copied into each task because next is still to move on.
    auto at = [&job](int i) { return [&job, i] { job(i); }; };
    // A count of 15 runs as 8, 4, 2 and 1.
    for (; count - next >= 8; next += 8) {
        const int f = next;
        Concurrency::parallel_invoke(at(f), at(f + 1), at(f + 2), at(f + 3), at(f + 4), at(f + 5), at(f + 6),
                                     at(f + 7));
    }
    for (; count - next >= 4; next += 4)
        Concurrency::parallel_invoke(at(next), at(next + 1), at(next + 2), at(next + 3));
    for (; count - next >= 2; next += 2) {
        // A pair: one job scheduled, the other on this thread, then joined.
        tbb::task_group group;
        group.run(at(next + 1));
        job(next);
        group.wait();
    }
    if (next < count)
        job(next);
}
