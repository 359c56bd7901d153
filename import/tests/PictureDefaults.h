#pragma once

// The value a class's default property list holds in a row, as the wizards leave it.
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

#include <string>

inline std::wstring ClassDefaultRow(int classId, int row)
{
    if (ControlCreator* creator = FindCreator(classId))
        creator->InitDefaultProps();
    for (const DefaultPropsEntry& entry : GetDefaultPropsRegistry())
        if (entry.classId == classId)
            if (const Prop* prop = entry.table->Find(row))
                return prop->value;
    return L"(none)";
}
