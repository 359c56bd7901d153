#pragma once

// What the converter tests share: fake models of squares and materials, a run of the converter
// in a folder of the test's own with its standard output, and the files it leaves.
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "modelbridge/ModelBridgeRun.h"
#include "platform/skp/SkpFakeApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mbtest {

inline int AddMaterial(SkpFakeModel& model, const std::u16string& name, SkpColor color = {200, 100, 50, 255},
                       const std::u16string& texture = u"")
{
    SkpFakeMaterial m;
    m.name = name;
    m.color = color;
    if (!texture.empty()) {
        m.hasTexture = true;
        m.type = kSkpTextured;
        m.texture.fileName = texture;
    }
    model.materials.push_back(m);
    return int(model.materials.size() - 1);
}

// A square in SketchUp's ground plane (z up) at height z, facing up, two triangles, with
// texture coordinates running 0..1 over it.
inline SkpFakeFace Square(double x0, double y0, double size, double z = 0, int front = -1, int back = -1)
{
    SkpFakeFace face;
    face.front = front;
    face.back = back;
    face.plane = {0, 0, 1, -z};
    face.points = {{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}};
    face.normals.assign(4, {0, 0, 1});
    face.frontStq = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    face.backStq = face.frontStq;
    face.indices = {0, 1, 2, 0, 2, 3};
    return face;
}

inline int AddFace(SkpFakeModel& model, int entities, const SkpFakeFace& face)
{
    model.faces.push_back(face);
    model.entities[size_t(entities)].faces.push_back(int(model.faces.size() - 1));
    return int(model.faces.size() - 1);
}

inline int AddEntities(SkpFakeModel& model)
{
    model.entities.emplace_back();
    return int(model.entities.size() - 1);
}

inline SkpTransform Translation(double x, double y, double z)
{
    SkpTransform t = SkpIdentityTransform();
    t.values[12] = x;
    t.values[13] = y;
    t.values[14] = z;
    return t;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The converter log as text after its byte-order mark; "no BOM" when it has none.
inline std::string ReadLog(const std::filesystem::path& path)
{
    const std::string bytes = ReadBytes(path);
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return "no BOM";
    return WideToUtf8(Utf16LeBytesToWide(bytes.substr(2)));
}

struct RunResult
{
    int code = -1;
    std::string output;
};

// A run of the converter in a folder of its own: the source is "in.skp", the destination
// "m/chair.bfm", the log "log/convert.log", unless given.
class ConverterRun
{
public:
    RunResult Convert(std::vector<std::string> arguments)
    {
        ::testing::internal::CaptureStdout();
        RunResult result;
        result.code = modelbridge::RunModelBridge(arguments, api);
        result.output = ::testing::internal::GetCapturedStdout();
        return result;
    }
    RunResult Convert(const std::string& referenceFolder = "tex") { return Convert(Arguments(referenceFolder)); }
    std::vector<std::string> Arguments(const std::string& referenceFolder = "tex") const
    {
        return {Source(), Destination(), referenceFolder, LogPath()};
    }

    std::string Source() const { return (temp / "in.skp").string(); }
    std::string Destination() const { return (temp / "m/chair.bfm").string(); }
    std::string DestinationFolder() const { return (temp / "m").string() + "/"; }
    std::string LogPath() const { return (temp / "log/convert.log").string(); }
    std::string Log() const { return ReadLog(LogPath()); }

    // The square "Brick" face of the plain conversion.
    int AddBrickSquare()
    {
        const int brick = AddMaterial(api.model, u"Brick", {180, 60, 40, 255}, u"brick.png");
        return AddFace(api.model, 0, Square(0, 0, 10, 0, brick));
    }

    TempFolder temp;
    SkpFakeApi api;
};

class ConverterTest : public ::testing::Test, public ConverterRun
{
};

} // namespace mbtest
