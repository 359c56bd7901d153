/*
 * Keeps a doubly-linked list through pointers inside the items, so linking allocates nothing and
 * an item fits in one list at a time. Head and tail are either both null or both set.
 */
#include "render/shaders/ShaderItemList.h"

#include "render/shaders/ShaderItem.h"

void ShaderItemList::InsertAfter(ShaderItem* item, ShaderItem* after)
{
    if (!head) {
        item->next = item->previous = nullptr;
        head = tail = item;
        return;
    }
    if (!after)
        after = tail;
    // Inserting B after A in the list A, C links B to both, then C back to B and A on to B; the
    // tail stays C.
    item->previous = after;
    item->next = after->next;
    if (after->next)
        after->next->previous = item;
    after->next = item;
    if (tail == after)
        tail = item;
}

void ShaderItemList::InsertBefore(ShaderItem* item, ShaderItem* before)
{
    if (!head) {
        item->next = item->previous = nullptr;
        head = tail = item;
        return;
    }
    if (!before)
        before = head;
    item->next = before;
    item->previous = before->previous;
    if (before->previous)
        before->previous->next = item;
    before->previous = item;
    if (head == before)
        head = item;
}

// The item must belong to this list: a lone item of another list has no neighbours, and head and
// tail here would become null.
void ShaderItemList::Unlink(ShaderItem* item)
{
    if (item->previous)
        item->previous->next = item->next;
    else
        head = item->next;
    if (item->next)
        item->next->previous = item->previous;
    else
        tail = item->previous;
    item->next = item->previous = nullptr;
}

void ShaderItemList::DeleteAll()
{
    ShaderItem* item = head;
    while (item) {
        // Read before the delete, which destroys the link.
        ShaderItem* next = item->next;
        delete item;
        item = next;
    }
    head = tail = nullptr;
}

int ShaderItemList::Count() const
{
    int n = 0;
    for (const ShaderItem* item = head; item; item = item->next)
        ++n;
    return n;
}
