/*
 * Checks PropertyValues as an array of byte slots that grows when a slot is written. The tests
 * store through the setters or AllocBytes and then read back raw sizes, bytes or decoded text. A
 * call without a slot number works on slot 0.
 */
#include "core/PropertyValues.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(PropertyValues, SlotsGrowOnSet)
{
    PropertyValues values;
    values.SetFloat(2.5f, 3);
    ASSERT_EQ(values.SlotCount(), 4u);
    // Setting slot 3 also creates slots 0 to 2, which stay empty.
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(values.Size(slot), 0u);
    ASSERT_EQ(values.Size(3), 4u);
    float stored;
    std::memcpy(&stored, values.Data(3), 4);
    EXPECT_EQ(stored, 2.5f);
    EXPECT_EQ(values.GetText(5), L"");
    EXPECT_EQ(values.SlotCount(), 4u); // reading never grows
}

TEST(PropertyValues, TextsAreUtf16WithTerminator)
{
    PropertyValues values;
    values.SetText(L"", 0);
    EXPECT_EQ(values.Size(0), 2u);
    EXPECT_EQ(values.GetText(0), L"");
    // A null text is stored like an empty one, as the two-byte terminator alone.
    values.SetText(nullptr, 1);
    EXPECT_EQ(values.Size(1), 2u);
    values.SetText(L"Oak 🌳", 2);
    EXPECT_EQ(values.Size(2), (6u + 1u) * 2u); // the tree takes two UTF-16 units
    EXPECT_EQ(values.GetText(2), L"Oak 🌳");
    values.SetText(L"Replaced", 2);
    EXPECT_EQ(values.GetText(2), L"Replaced");
}

TEST(PropertyValues, TextWithoutTerminatorStopsAtTheSlotEnd)
{
    PropertyValues values;
    uint8_t* block = values.AllocBytes(5); // "AB" and half a unit, no terminator
    const uint8_t bytes[5] = {'A', 0, 'B', 0, 'C'};
    std::memcpy(block, bytes, 5);
    // Only whole two-byte units are decoded, so the fifth byte is dropped.
    EXPECT_EQ(values.GetText(0), L"AB");
}

TEST(PropertyValues, IntsBytesAndBlocks)
{
    PropertyValues values;
    values.SetInt(-7);
    int32_t i;
    std::memcpy(&i, values.Data(0), 4);
    EXPECT_EQ(i, -7);
    values.SetByte(200, 2);
    EXPECT_EQ(values.Size(2), 1u);
    EXPECT_EQ(values.Data(2)[0], 200);
    // This replaces the int in slot 0: its four bytes become twelve.
    EXPECT_NE(values.AllocBytes(12), nullptr);
    EXPECT_EQ(values.Size(0), 12u);
    EXPECT_EQ(values.AllocBytes(0), nullptr);
    EXPECT_EQ(values.Size(0), 0u);
    EXPECT_EQ(values.Data(0), nullptr);
    EXPECT_EQ(values.AllocBytes(-4), nullptr);
}
