/*
 * Keeps the rows in a vector and looks them up by id with a linear search that the setters and
 * ValueOf share.
 */
#include "objects/properties/PropList.h"

#include <cwchar>

void PropList::Set(const Prop& row)
{
    if (Prop* existing = Find(row.id))
        *existing = row;
    else
        m_rows.push_back(row);
}

void PropList::SetInt(int id, int value)
{
    if (Prop* row = Find(id))
        row->value = std::to_wstring(value);
}

void PropList::SetFloat(int id, float value)
{
    if (Prop* row = Find(id)) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%f", value);
        row->value = text;
    }
}

// The pointer stays good only until Set appends a row or clear runs, since either can invalidate
// the vector's elements.
Prop* PropList::Find(int id)
{
    for (Prop& row : m_rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

const Prop* PropList::Find(int id) const { return const_cast<PropList*>(this)->Find(id); }

std::wstring PropList::ValueOf(int id) const
{
    const Prop* row = Find(id);
    return row ? row->value : std::wstring();
}
