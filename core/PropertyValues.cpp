/*
 * Keeps each value as raw bytes in a slot that is created on first write, so writers grow the list
 * while readers treat a slot past its end as empty. Nothing records a slot's type, so a reader
 * must know what was written there. Writing a slot replaces its former contents, size included.
 */
#include "core/PropertyValues.h"

#include "core/Log.h"
#include "core/TextConv.h"

#include <cstring>

// Growing the list may move the slot vectors, so a reference returned here must not be kept across
// a call with a higher slot.
std::vector<uint8_t>& PropertyValues::Slot(size_t slot)
{
    if (slot >= m_slots.size())
        m_slots.resize(slot + 1);
    return m_slots[slot];
}

void PropertyValues::SetBytes(const void* data, size_t size, size_t slot)
{
    std::vector<uint8_t>& bytes = Slot(slot);
    bytes.resize(size);
    if (size)
        std::memcpy(bytes.data(), data, size);
}

void PropertyValues::SetText(const wchar_t* text, size_t slot)
{
    std::u16string units = text ? WideToUtf16(text) : std::u16string();
    units.push_back(u'\0');
    std::vector<uint8_t>& bytes = Slot(slot);
    bytes.resize(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        // Low byte first whatever the machine's own order, as GetText reassembles it: 0x0416 is
        // stored as 16 04.
        bytes[2 * i] = static_cast<uint8_t>(units[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
    }
}

void PropertyValues::SetFloat(float value, size_t slot) { SetBytes(&value, sizeof value, slot); }
void PropertyValues::SetInt(int32_t value) { SetBytes(&value, sizeof value, 0); }
void PropertyValues::SetByte(uint8_t value, size_t slot) { SetBytes(&value, 1, slot); }

uint8_t* PropertyValues::AllocBytes(int size)
{
    std::vector<uint8_t>& bytes = Slot(0);
    if (size <= 0) {
        if (size < 0)
            Log("PropertyValues::AllocBytes: negative size %d", size);
        bytes.clear();
        return nullptr;
    }
    bytes.assign(static_cast<size_t>(size), 0);
    return bytes.data();
}

std::wstring PropertyValues::GetText(size_t slot) const
{
    if (slot >= m_slots.size())
        return {};
    const std::vector<uint8_t>& bytes = m_slots[slot];
    std::u16string units;
    // An odd last byte is ignored, so a slot holding a single byte reads as empty text.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (!unit)
            break;
        units.push_back(unit);
    }
    return Utf16ToWide(units);
}

const uint8_t* PropertyValues::Data(size_t slot) const
{
    return slot < m_slots.size() && !m_slots[slot].empty() ? m_slots[slot].data() : nullptr;
}

size_t PropertyValues::Size(size_t slot) const
{
    return slot < m_slots.size() ? m_slots[slot].size() : 0;
}
