/*
 * Reads a photometric text file, works out the light's flux and writes a small float texture of
 * its vertical intensity curve. ImportIesProfile drives the steps in file order: version, keyword
 * lines up to TILT, the counts, the angles and then the candela table, all kept in the reader.
 * ReadNumber takes the data one number at a time across line ends through the reader's line and
 * position, which must be reset before the first number. ComputeLumens has to run before
 * WriteProfileTexture, which stores its result in the texture.
 */
#include "import/IesProfileReader.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/DataStream.h"
#include "document/PathUtils.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <numbers>

namespace {

constexpr uint32_t kLineCapacity = 4096;
constexpr int kProfileWidth = 512;
// The flags the light's own profile textures are loaded with.
constexpr uint32_t kProfileTextureFlags = 140;

bool IsNumberStart(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

// The next number of the data lines: false when it is missing (the stream ended, an empty line
// stands where it is expected, or any other character does).
bool ReadNumber(IesProfileReader& reader, DataStream& stream, float& value)
{
    // A fresh line is fetched only when the current one is used up, so a list may run over several
    // lines or share a line with the next list.
    if (reader.position >= reader.line.size()) {
        if (!reader.ReadLine(stream, reader.line, kLineCapacity))
            return false;
        reader.position = 0;
    }
    const std::wstring& line = reader.line;
    if (reader.position >= line.size() || !IsNumberStart(line[reader.position]))
        return false;
    value = float(std::wcstod(line.c_str() + reader.position, nullptr));
    while (reader.position < line.size() && IsNumberStart(line[reader.position]))
        ++reader.position;
    // ReadLine leaves no blank at the end of a line, so after its last number the position equals
    // the line's size and the next call fetches a new line. In "0 45 90" the position goes from 0
    // to 2, 5 and 7.
    while (reader.position < line.size() && line[reader.position] == L' ')
        ++reader.position;
    return true;
}

bool ReadAngles(IesProfileReader& reader, DataStream& stream, int count, std::vector<float>& angles,
                const wchar_t* missing, const wchar_t* invalid)
{
    angles.clear();
    float previous = 0;
    for (int i = 0; i < count; ++i) {
        float angle = 0;
        if (!ReadNumber(reader, stream, angle)) {
            reader.Log(L"%ls", missing);
            return false;
        }
        // Equal neighbours pass, while a falling angle does not; previous starts at 0, so a
        // negative first angle is refused too. The negated test also catches NaN, for which the
        // comparison is false.
        if (!(angle >= previous)) {
            reader.Log(L"%ls", invalid);
            return false;
        }
        angles.push_back(angle);
        previous = angle;
    }
    return true;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = wchar_t(std::towlower(wint_t(c)));
    return text;
}

} // namespace

bool IesProfileReader::ReadLine(DataStream& stream, std::wstring& buffer, uint32_t capacity)
{
    buffer.clear();
    // ReadLine answers 0 for an empty line and at the end alike: the position tells them apart.
    if (stream.Tell() >= stream.GetSize())
        return false;
    std::vector<wchar_t> raw(capacity + 1, 0);
    const uint32_t n = stream.ReadLine(raw.data(), capacity);
    bool blank = false;
    for (uint32_t i = 0; i < n; ++i) {
        wchar_t c = raw[i];
        if (c == L'\r' || c == L'\n')
            continue;
        if (c == L'\t')
            c = L' ';
        // A blank is only noted here and written when another character follows, which drops
        // blanks at both ends and folds runs into one.
        if (c == L' ') {
            blank = !buffer.empty();
            continue;
        }
        if (blank)
            buffer += L' ';
        blank = false;
        buffer += c;
    }
    return true;
}

void IesProfileReader::Log(const wchar_t* format, ...)
{
    wchar_t message[4096];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(message, 4096, format, args);
    va_end(args);
    if (n < 0)
        message[4095] = 0;
    ::Log("IES Profile Importer: %s", WideToUtf8(message).c_str());
}

void IesProfileReader::ComputeLumens()
{
    // With a rated flux the candela table is not needed: 2 lamps of 1000 lumens give 2000.
    if (lumensPerLamp > 0) {
        totalLumens = float(lampCount) * lumensPerLamp;
        return;
    }
    // A zonal sum on the fixed grid: every 22.5 degrees around, every 5 degrees up.
    int rows[9];
    int n = 0;
    // Each grid direction takes a file angle less than 1 degree away, so 22 stands for 22.5; -1
    // marks a direction the file lacks.
    for (int j = 0; j < 9; ++j) {
        rows[j] = -1;
        for (size_t h = 0; h < horizontalAngles.size(); ++h)
            if (std::fabs(horizontalAngles[h] - float(j) * 22.5f) < 1.0f) {
                rows[j] = int(h);
                ++n;
            }
    }
    int columns[37];
    for (int k = 0; k <= 36; ++k) {
        columns[k] = -1;
        for (size_t v = 0; v < verticalAngles.size(); ++v)
            if (std::fabs(verticalAngles[v] - float(k) * 5.0f) < 1.0f)
                columns[k] = int(v);
    }
    const auto complete = [&](int from, int to) {
        for (int k = from; k <= to; ++k)
            if (columns[k] < 0)
                return false;
        return true;
    };
    // The sum needs the full 5-degree grid of at least one half, 0 to 90 or 90 to 180 degrees.
    // Otherwise totalLumens keeps the value it had.
    if (n == 0 || !(complete(0, 18) || complete(18, 36)))
        return;
    const auto intensity = [&](int k) {
        double sum = 0;
        for (int j = 0; j < 9; ++j)
            if (rows[j] >= 0)
                sum += candela[size_t(rows[j])][size_t(columns[k])];
        return sum / n;
    };
    const double degree = std::numbers::pi / 180.0;
    double total = 0;
    // Zones are 10 degrees wide and take the intensity at their middle, so k = 0 covers 0 to 10
    // degrees with the column for 5. Its solid angle is 2 pi (cos 0 - cos 10) = 0.0955, and 1000
    // candela there add 95 lumens. Zones whose middle column is missing are skipped.
    for (int k = 0; k <= 34; k += 2) {
        if (columns[k + 1] < 0)
            continue;
        const double zone = 2.0 * std::numbers::pi * (std::cos(5.0 * k * degree) - std::cos(5.0 * (k + 2) * degree));
        // Each zone is cut to whole lumens before it counts.
        total += std::trunc(zone * intensity(k + 1));
    }
    totalLumens = float(total);
}

// Finds the angle as a fractional index into verticalAngles, then interpolates each row there and
// averages the rows. Each row must hold as many values as there are angles. For angles 0, 10, 20
// and a request of 12.5, f is 1.25, so a row gives its value 1 plus a quarter of the step to value
// 2.
float IesProfileReader::SampleVertical(float angle) const
{
    const std::vector<float>& v = verticalAngles;
    if (v.empty() || candela.empty())
        return 0;
    float f = 0;
    if (angle < v.front()) {
        f = 0;
    } else if (angle > v.back()) {
        f = float(v.size() - 1);
    } else {
        size_t low = 0, high = v.size() - 1;
        while (high - low > 1) {
            const size_t middle = (low + high) / 2;
            if (v[middle] <= angle)
                low = middle;
            else
                high = middle;
        }
        // Equal neighbouring angles would divide by zero; the lower index is used for them.
        const float width = high > low ? v[high] - v[low] : 0.0f;
        f = float(low) + (width > 1e-4f ? (angle - v[low]) / width : 0.0f);
    }
    const size_t lower = size_t(std::floor(f));
    // On the last index the weight is 0, so falling back to index 0 adds nothing and merely keeps
    // the access in range.
    const size_t upper = lower + 1 < v.size() ? lower + 1 : 0;
    const float weight = f - float(lower);
    double sum = 0;
    for (const std::vector<float>& row : candela)
        sum += row[lower] + (row[upper] - row[lower]) * weight;
    return float(sum / double(candela.size()));
}

Texture* IesProfileReader::WriteProfileTexture()
{
    float samples[kProfileWidth];
    float peak = 0;
    for (int i = 0; i < kProfileWidth; ++i) {
        // Texel i stands for i * 180 / 512 degrees: 256 is 90, and the last one lies just short of
        // 180.
        samples[i] = SampleVertical(float(i) * 180.0f / kProfileWidth);
        peak = std::max(peak, samples[i]);
    }
    // Keeps the division below defined for a profile that is dark throughout.
    peak = std::max(peak, 1e-4f);
    texkit::ScratchImage image;
    std::vector<uint8_t> bytes;
    bool saved = image.Initialize2D(texkit::kR32Float, kProfileWidth, 3, 1, 1);
    if (saved) {
        const texkit::Image* level = image.GetImage(0, 0);
        for (int row = 0; row < 3; ++row) {
            auto* texels = reinterpret_cast<float*>(level->pixels + size_t(row) * level->rowPitch);
            for (int i = 0; i < kProfileWidth; ++i)
                texels[i] = row < 2 ? samples[i] / peak : 0.0f;
            // The flux is stored as it is, because dividing by the peak has removed the absolute
            // scale from the other rows.
            if (row == 2)
                texels[0] = totalLumens;
        }
        // The extended header names format 41 itself, where the old float code 114 would not.
        saved = texkit::SaveToDDSMemory(image, bytes, texkit::kDdsForceExtended) &&
                WriteFileAtomically(NativePath(outputPath), bytes.data(), bytes.size());
    }
    if (!saved) {
        Log(L"Error writing %ls", ShownPath(outputPath).c_str());
        return nullptr;
    }
    // Read back from the disk, as every later user of the profile reads it.
    std::ifstream in(NativePath(outputPath), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    auto* texture = new Texture(outputPath, kProfileTextureFlags);
    if (written.empty() || !texture->LoadFromMemory(written.data(), written.size())) {
        delete texture;
        Log(L"Error reading %ls", ShownPath(outputPath).c_str());
        return nullptr;
    }
    return texture;
}

Texture* ImportIesProfile(IesProfileReader& reader, DataStream& stream)
{
    std::wstring text;
    reader.ReadLine(stream, text, 100);
    const std::wstring version = Lower(text);
    if (version != L"iesna91" && version != L"iesna:lm-63-1995" && version != L"iesna:lm-63-2002") {
        reader.Log(L"unsupported version %ls", text.c_str());
        return nullptr;
    }
    for (;;) {
        if (!reader.ReadLine(stream, text, kLineCapacity)) {
            reader.Log(L"no TILT line");
            return nullptr;
        }
        if (Lower(text.substr(0, 4)) == L"tilt")
            break;
    }
    std::erase_if(text, [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; });
    if (Lower(text) != L"tilt=none") {
        reader.Log(L"%ls is not currently supported", text.c_str());
        return nullptr;
    }
    reader.ReadLine(stream, text, kLineCapacity);
    if (std::swscanf(text.c_str(), L"%d %f %f %d %d %d", &reader.lampCount, &reader.lumensPerLamp,
                     &reader.candelaMultiplier, &reader.verticalCount, &reader.horizontalCount,
                     &reader.photometricType) < 6) {
        reader.Log(L"missing line 10 info");
        return nullptr;
    }
    if (reader.photometricType != 1) {
        reader.Log(L"unsupported photometric type %d", reader.photometricType);
        return nullptr;
    }
    // One angle in a direction is logged but still accepted; the refusal below starts at zero.
    if (reader.verticalCount < 2 || reader.horizontalCount < 2)
        reader.Log(L"invalid angle count (%d, %d)", reader.verticalCount, reader.horizontalCount);
    // Nothing to sample, or more numbers than the rest of the file can hold (each takes a
    // character and a separator): the counts would size the tables for nothing.
    const uint64_t rest = stream.GetSize() - std::min(stream.GetSize(), stream.Tell());
    const uint64_t numbers = uint64_t(std::max(reader.verticalCount, 0)) * uint64_t(std::max(reader.horizontalCount, 0)) +
                             uint64_t(std::max(reader.verticalCount, 0)) + uint64_t(std::max(reader.horizontalCount, 0));
    if (reader.verticalCount <= 0 || reader.horizontalCount <= 0 || numbers > rest) {
        reader.Log(L"invalid angle count (%d, %d)", reader.verticalCount, reader.horizontalCount);
        return nullptr;
    }
    reader.ReadLine(stream, text, kLineCapacity);
    float factors[3];
    // A short line here is logged and the import goes on with ballastFactor unchanged.
    if (std::swscanf(text.c_str(), L"%f %f %f", &factors[0], &factors[1], &factors[2]) < 3)
        reader.Log(L"missing line 11 info");
    else
        reader.ballastFactor = factors[0];

    reader.line.clear();
    reader.position = 0;
    if (!ReadAngles(reader, stream, reader.verticalCount, reader.verticalAngles, L"missing vertical angle",
                    L"invalid vertical angle") ||
        !ReadAngles(reader, stream, reader.horizontalCount, reader.horizontalAngles, L"missing horizontal angle",
                    L"invalid horizontal angle"))
        return nullptr;
    // The file gives all vertical values of one horizontal angle before the next, which is the row
    // order kept here.
    reader.candela.assign(size_t(reader.horizontalCount), {});
    for (std::vector<float>& row : reader.candela) {
        row.reserve(size_t(reader.verticalCount));
        for (int v = 0; v < reader.verticalCount; ++v) {
            float value = 0;
            if (!ReadNumber(reader, stream, value)) {
                reader.Log(L"missing candela value");
                return nullptr;
            }
            row.push_back(value * reader.candelaMultiplier);
        }
    }
    reader.ComputeLumens();
    return reader.WriteProfileTexture();
}
