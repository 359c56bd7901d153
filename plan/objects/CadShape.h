#pragma once

#include "core/LineStyle.h"
#include "objects/ControlClass.h"
#include "objects/OutlineHolder.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; the rest of its behaviour and its default
// table arrive with its subsystem. Until then: its outline, how see-through it is and the line
// it is drawn with, kept in the design.
class CadShape : public OutlineWithRows<CadObject>
{
    SODWICK_CONTROL_CLASS(CadShape, CadObject)
public:
    explicit CadShape(const ObjectHandle& handle) : OutlineWithRows<CadObject>(handle) {}

    void Save(PersistStream& stream) override;
    void Load(PersistStream& stream) override;

    int32_t Transparency = 0; // percent, 0..100
    LineStyle lineStyle;
};
