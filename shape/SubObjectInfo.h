#pragma once

// Base of the records that hold a copy of one editable part of an object, for undo of edits.
class SubObjectInfo
{
public:
    virtual ~SubObjectInfo() = default;
};
