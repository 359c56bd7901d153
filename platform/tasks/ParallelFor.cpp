#include "platform/tasks/ParallelFor.h"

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
    tbb::task_group group;
    for (int size : {8, 4, 2, 1}) {
        while (count - next >= size) {
            const int first = next;
            for (int k = 1; k < size; ++k)
                group.run([&job, first, k] { job(first + k); });
            job(first);  // the calling thread takes one job of each group itself
            group.wait();
            next += size;
        }
    }
}
