#pragma once

#include "objects/TransformObj.h"

class Ramp;

// The ramp's scale record: also keeps Height2 as it was when the scale began.
class ScaleRamp : public ScaleObj
{
public:
    explicit ScaleRamp(Ramp* ramp);
    float height2 = 0;
};
