#pragma once

// Base of every per-draw constant record. A shader that draws many items keeps one record that
// mirrors what is uploaded and uploads an item's record only when it differs.
class ShaderParms
{
public:
    // Sets every cached constant back to unset (floats to 9999999.0) and drops the record's
    // texture references.
    virtual void Reset() = 0;

protected:
    ~ShaderParms() = default;
};
