/*
 * Keeps the TBB task group behind a pointer, so that code including TaskGroup.h needs no TBB
 * header.
 */
#include "platform/tasks/TaskGroup.h"

#include <oneapi/tbb/task_group.h>

struct TaskGroup::Impl
{
    tbb::task_group group;
};

TaskGroup::TaskGroup() : m_impl(std::make_unique<Impl>()) {}

TaskGroup::~TaskGroup() { m_impl->group.wait(); }

void TaskGroup::Run(std::function<void()> task) { m_impl->group.run(std::move(task)); }

void TaskGroup::Wait() { m_impl->group.wait(); }
