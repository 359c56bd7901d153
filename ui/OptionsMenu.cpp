#include "ui/OptionsMenu.h"

OptionsMenuItem* OptionsMenu::Find(uint32_t command)
{
    for (OptionsMenuItem& item : items)
        if (item.command == command)
            return &item;
    return nullptr;
}
