#include "render/DrawQueue.h"

#include <utility>

namespace {
std::vector<DrawQueue::Item>& Queue()
{
    static std::vector<DrawQueue::Item> items;
    return items;
}
} // namespace

void DrawQueue::Add(Item item)
{
    Queue().push_back(std::move(item));
}

const std::vector<DrawQueue::Item>& DrawQueue::Items()
{
    return Queue();
}

void DrawQueue::Clear()
{
    Queue().clear();
}
