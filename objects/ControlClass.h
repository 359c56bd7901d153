#pragma once

#include "objects/ClassIds.h"

// Declares a control class's identity inside its class body: the id and name its creator
// reports, the class test along the base chain and ClassId/ClassName answering the same.
#define SODWICK_CONTROL_CLASS(Name, Base)                                                          \
public:                                                                                            \
    static constexpr int kClassId = ClassIds::Name;                                                \
    static constexpr const wchar_t* kClassName = L"" #Name;                                        \
    int ClassId() const override { return kClassId; }                                              \
    const wchar_t* ClassName() const override { return kClassName; }                               \
    bool IsKindOf(int classId) const override                                                      \
    {                                                                                              \
        return classId == kClassId || Base::IsKindOf(classId);                                     \
    }                                                                                              \
                                                                                                   \
private:
