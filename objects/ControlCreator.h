#pragma once

#include "objects/ObjectHandle.h"

#include <cstdint>

class Control;

// The one factory of a control class. Its position in the creator registry is the class id.
class ControlCreator
{
public:
    // A new instance constructed with the handle, owned by the caller; null for abstract classes.
    virtual Control* Create(const ObjectHandle& handle) = 0;
    virtual int ClassId() const = 0;
    virtual const wchar_t* ClassName() const = 0;
    // Builds the class's default property table once; nothing for classes without one.
    virtual void InitDefaultProps() = 0;
    virtual ~ControlCreator() = default;
};

// The creator of class T; abstract classes are registered with Creatable false and make nothing.
// A design object starts with the class's state word State (0 for controls that are no design
// objects), whatever its constructors left there.
template <class T, bool Creatable, uint32_t State = 0>
class ControlCreatorOf final : public ControlCreator
{
public:
    Control* Create(const ObjectHandle& handle) override
    {
        if constexpr (Creatable) {
            T* made = new T(handle);
            if constexpr (State != 0) {
                made->SetStateBits(~0u, false);
                made->SetStateBits(State, true);
            }
            return made;
        } else {
            return nullptr;
        }
    }
    int ClassId() const override { return T::kClassId; }
    const wchar_t* ClassName() const override { return T::kClassName; }
    void InitDefaultProps() override { T::InitDefaultProps(); }
};
