#pragma once

// One object's outline grown or shrunk: the outline from before is kept whole and every apply
// offsets that copy again, so a drag's steps never accumulate.
#include "objects/TransformObj.h"

#include <memory>

class Shape;

class OffsetObj : public TransformObj
{
public:
    static constexpr int kCommandId = 1714; // "Offset"

    explicit OffsetObj(Object* object);
    ~OffsetObj() override;
    void Apply() override;
    void Restore() override;
    int CommandId() const override { return kCommandId; }

    float distance = 0;
    std::unique_ptr<Shape> savedShape;
};
