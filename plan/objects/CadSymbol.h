#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

#include <string>
#include <vector>

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Until then: a symbol shows a picture, or consists of the plan objects read
// from its symbol file (its parts, in order), which it owns outside the design.
class CadSymbol : public CadObject
{
    SODWICK_CONTROL_CLASS(CadSymbol, CadObject)
public:
    explicit CadSymbol(const ObjectHandle& handle) : CadObject(handle) {}
    ~CadSymbol() override;

    // The picture or symbol file shown.
    std::wstring path;
    // A ".sym" path names a symbol file; anything else a picture.
    bool IsSymbolFile() const;
    // Takes a plan object (made through the object table, never in the design) as the next
    // part.
    void AddPart(Object* part);
    // The parts that still resolve, in order.
    std::vector<Object*> GetParts() const;

private:
    std::vector<ObjectHandle> m_parts;
};
