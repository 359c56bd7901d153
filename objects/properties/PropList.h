#pragma once

#include "objects/properties/Prop.h"

#include <vector>

// The ordered rows of one object or one class; ids are unique because rows are only added
// through Set. Order is the display order.
class PropList
{
public:
    // Replaces the first row with the same id, else appends a copy.
    void Set(const Prop& row);
    // "%d" / "%f" into the row with that id; nothing when there is none.
    void SetInt(int id, int value);
    void SetFloat(int id, float value);
    Prop* Find(int id);
    const Prop* Find(int id) const;
    // The value text of the row, or the empty text when there is none.
    std::wstring ValueOf(int id) const;

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    void clear() { m_rows.clear(); }
    Prop& operator[](size_t i) { return m_rows[i]; }
    const Prop& operator[](size_t i) const { return m_rows[i]; }
    std::vector<Prop>::iterator begin() { return m_rows.begin(); }
    std::vector<Prop>::iterator end() { return m_rows.end(); }
    std::vector<Prop>::const_iterator begin() const { return m_rows.begin(); }
    std::vector<Prop>::const_iterator end() const { return m_rows.end(); }

private:
    std::vector<Prop> m_rows;
};
