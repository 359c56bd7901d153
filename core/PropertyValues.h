#pragma once

// The side values that travel with a property text between an object's get-property and
// set-property operations: numbered slots, each holding the bytes of one typed value (texts as
// UTF-16 with a 16-bit terminator, floats and ints as 4 bytes, bytes as 1, or a block laid out
// by the caller). Slot numbers are a contract between the two operations of one class.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PropertyValues
{
public:
    void SetText(const wchar_t* text, size_t slot);
    void SetFloat(float value, size_t slot);
    void SetInt(int32_t value); // slot 0
    void SetByte(uint8_t value, size_t slot);
    // Makes slot 0 a block of the given size for the caller to fill; null (and slot 0 empty)
    // for a size of 0 or less.
    uint8_t* AllocBytes(int size);

    // The text up to its terminator, never beyond the slot; empty for a missing or empty slot.
    std::wstring GetText(size_t slot) const;

    size_t SlotCount() const { return m_slots.size(); }
    // The slot's bytes (null when the slot is missing or empty) and their number.
    const uint8_t* Data(size_t slot) const;
    size_t Size(size_t slot) const;

private:
    std::vector<uint8_t>& Slot(size_t slot);
    void SetBytes(const void* data, size_t size, size_t slot);

    std::vector<std::vector<uint8_t>> m_slots;
};
