// FloatToText works numbers out from the float's bits; stored designs hold its text, so it must
// write exactly what "%.6f" with the zeros trimmed always wrote.
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "core/tests/PrintfFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

std::wstring PrintfText(float value, wchar_t separator)
{
    std::wstring text = PrintfFloat(value);
    if (separator)
        text += separator;
    return text;
}

float FromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<float> AwkwardValues()
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                                 -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                                 5e-7f, -5e-7f, 4.9999997e-7f, 5.0000006e-7f, 0.9999995f, 0.99999994f, 999999.5f,
                                 1048575.9f, 1048576.0f, -1048576.0f, 12345.678f, -0.0078125f};
    // Exact halves of a millionth (odd multiples of 1/128): printf rounds them to even.
    for (int k = 1; k < 4000; k += 2) {
        values.push_back(static_cast<float>(k) / 128.0f);
        values.push_back(-static_cast<float>(k) / 128.0f);
        values.push_back(static_cast<float>(k) / 128.0f + 8192.0f);
    }
    // Around every power of two, where the exponent and the digit count change.
    for (int e = -30; e <= 40; ++e) {
        const float p = std::ldexp(1.0f, e);
        for (float v : {p, -p})
            values.insert(values.end(), {std::nextafter(v, 0.0f), v, std::nextafter(v, 2 * v)});
    }
    return values;
}

TEST(FloatTextTable, MatchesPrintfOnAwkwardValues)
{
    for (float value : AwkwardValues()) {
        EXPECT_EQ(std::wstring(FloatToText(value, 0)), PrintfText(value, 0)) << value;
        std::wstring appended = L"x=";
        AppendFloatText(appended, value, L',');
        EXPECT_EQ(appended, L"x=" + PrintfText(value, L',')) << value;
    }
}

TEST(FloatTextTable, MatchesPrintfAcrossTheBitPatterns)
{
    // Every 4099th pattern of the 2^32 (a prime stride, so every exponent and sign is visited
    // with varied mantissas).
    int mismatches = 0;
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu && mismatches < 10; bits += 4099) {
        const float value = FromBits(static_cast<uint32_t>(bits));
        const std::wstring text = FloatToText(value, 0), expected = PrintfText(value, 0);
        if (text != expected) {
            ++mismatches;
            ADD_FAILURE() << "bits " << std::hex << bits << ": " << WideToUtf8(text) << " instead of "
                          << WideToUtf8(expected);
        }
    }
}

TEST(FloatTextTable, ListsSeparateWithCommas)
{
    const float values[] = {1.5f, -0.0f, 1e30f, 0.1f};
    EXPECT_EQ(FloatsToText(values, 4, 0), L"1.5,-0,1000000015047466219876688855040,0.1");
    EXPECT_EQ(FloatsToText(values, 2, L';'), L"1.5,-0;");
}

} // namespace
