#pragma once

// An intrusive doubly-linked list of items; the items carry the links.
class ShaderItem;

class ShaderItemList
{
public:
    ShaderItemList() = default;
    ~ShaderItemList() = default;
    ShaderItemList(const ShaderItemList&) = delete;
    ShaderItemList& operator=(const ShaderItemList&) = delete;

    // after null: after the tail (the only item of an empty list).
    void InsertAfter(ShaderItem* item, ShaderItem* after);
    // before null: before the head.
    void InsertBefore(ShaderItem* item, ShaderItem* before);
    void Unlink(ShaderItem* item);
    void DeleteAll();
    bool Empty() const { return head == nullptr; }
    int Count() const;

    ShaderItem* head = nullptr;
    ShaderItem* tail = nullptr;
};
