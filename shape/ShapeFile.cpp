// Shape files (".shp") and the shape clipboard text: a "ShapeVersion" and "ClassID" header, the
// transform and the curves, as UTF-16LE lines ended by CR LF without a byte-order mark.
#include "shape/Shape.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "objects/ObjectHandle.h"
#include "shape/Curve.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

bool Shape::WriteShapeFile(PersistStream& stream, unsigned classId, bool selectedRunsOnly) const
{
    stream.WriteValue(L"ShapeVersion", std::to_wstring(kShapeFileVersion));
    stream.WriteValue(L"ClassID", std::to_wstring(classId));
    if (!selectedRunsOnly) {
        Save(stream);
        return true;
    }
    std::vector<Curve*> runs;
    CopySelectedRuns(runs);
    stream.WriteXform(transform);
    stream.WriteValue(L"NumCurves", std::to_wstring(runs.size()));
    for (Curve* c : runs) {
        c->Write(stream);
        delete c;
    }
    return true;
}

bool Shape::ReadShapeFile(PersistStream& stream, unsigned& classId)
{
    if (!stream.ReadValue(L"ShapeVersion") ||
        std::wcstol(stream.Value().c_str(), nullptr, 10) != kShapeFileVersion) {
        Log("Shape file: missing or unknown \"ShapeVersion\"");
        return false;
    }
    classId = 0;
    if (stream.ReadValue(L"ClassID"))
        classId = unsigned(std::wcstoul(stream.Value().c_str(), nullptr, 10));
    if (!Load(stream))
        return false;
    int first = kFirstFileId;
    for (Curve* c : curves) {
        c->RenumberPoints(first);
        first = c->MaxPointId() + 1;
    }
    return !curves.empty();
}

bool Shape::SaveToFile(const std::string& path, unsigned classId, bool selectedRunsOnly) const
{
    PersistStream stream;
    WriteShapeFile(stream, classId, selectedRunsOnly);
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    const std::u16string text = WideToUtf16(stream.Text());
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(char(unit & 0xff));
        bytes.push_back(char(unit >> 8));
    }
    // Written to a file made new beside the target and renamed over it only when complete: a
    // failed save leaves the old file as it was, and a link planted beside it is never followed.
    if (!WriteFileAtomically(target, bytes.data(), bytes.size())) {
        Log("Shape file: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool Shape::LoadFromFile(const std::string& path, unsigned& classId)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log("Shape file: cannot open %s", path.c_str());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::wstring text = Utf16LeBytesToWide(bytes);
    if (!text.empty() && text.front() == 0xFEFF)
        text.erase(text.begin());
    // Read into a scratch shape so that a refused file leaves this one unchanged.
    Shape loaded(slot);
    loaded.autoOrient = autoOrient;
    PersistStream stream{std::wstring_view(text)};
    unsigned id = 0;
    if (!loaded.ReadShapeFile(stream, id))
        return false;
    classId = id;
    DeleteCurves();
    curves.swap(loaded.curves);
    ownsCurves = true;
    transform = loaded.transform;
    selection.clear();
    return true;
}
