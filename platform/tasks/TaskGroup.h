#pragma once

#include <functional>
#include <memory>

// A group of tasks run on the worker pool; Wait joins them all. Destroying a group that still
// has tasks running waits for them first, so no task outlives the data its caller lent it.
class TaskGroup
{
public:
    TaskGroup();
    ~TaskGroup();
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    void Run(std::function<void()> task);
    void Wait();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
