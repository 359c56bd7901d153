/*
 * Picks a route by the source's extension and returns a loaded model or null. A .bfm file is
 * loaded where it lies, a .3ds file goes to Import3ds, and an extension in the converter table
 * starts a child process whose output at the destination is then loaded. The converter route
 * blocks until that process ends, and its exit code decides whether the load is tried.
 */
#include "import/ImportModelFile.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/PathUtils.h"
#include "import/Import3ds.h"
#include "platform/shell/ChildProcess.h"
#include "render/Model.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t kBfmName = 10237, k3dsName = 10236;
constexpr int kWaitStepMs = 50;

struct ConverterRow
{
    // Includes the dot, since it is compared with the whole extension, ignoring case.
    const wchar_t* extension;
    uint32_t formatName;
    const char* program;
};

// The formats that pass through a converter program, in the order they are matched.
constexpr ConverterRow kConverters[] = {
    {L".skp", 10232, "modelbridge"},
    {L".fbx", 10233, "meshferry"},
    {L".obj", 10234, "meshferry"},
    {L".dae", 10235, "meshferry"},
};

const ConverterRow* FindConverter(const std::wstring& extension)
{
    for (const ConverterRow& row : kConverters)
        if (EqualNoCase(extension, row.extension))
            return &row;
    return nullptr;
}

std::string Native(const std::wstring& path)
{
    return NativePath(path).string();
}

} // namespace

ConverterCall MakeConverterCall(const std::wstring& source, const std::wstring& destination,
                                const std::wstring& relativeFolder, const std::wstring& extension)
{
    const ConverterRow* row = FindConverter(extension);
    // Leaving here also protects substr(1) below, which throws on an empty extension.
    if (!row)
        return {};
    // The log is named after the extension as the file spells it: "Chair.SKP" logs to
    // import_SKP_log.txt.
    const std::wstring log = CustomDataFolder() + L"temp\\import_" + extension.substr(1) + L"_log.txt";
    ConverterCall call;
    call.program = Native(ProgramFolder() + Utf8ToWide(row->program));
    // Each path is an argument of its own: a quote or a blank in a name is part of the name,
    // and nothing is cut.
    call.arguments = {Native(source), Native(destination), WideToUtf8(relativeFolder), Native(log)};
    return call;
}

Model* ImportModelFile(const std::wstring& sourcePath, const std::wstring& destinationPath, uint32_t& resultCode,
                       bool& converted, std::wstring& extension, std::wstring& formatName)
{
    resultCode = 0;
    // Set before any route is chosen, so it stays true for .3ds files and for failures too; the
    // .bfm branch alone clears it.
    converted = true;
    const std::wstring source = ResolvePath(sourcePath);
    const std::wstring destination = ResolvePath(destinationPath);
    std::wstring relativeFolder = GetRelativeFolderOfPath(destination);
    RemoveTrailingBackslash(relativeFolder);
    if (relativeFolder.empty())
        return nullptr;
    // The folder has to exist before a converter is told to write its result there.
    CreateFolderTree(GetFolderOfPath(destination));
    const std::wstring ext = GetExtOfStrippedPath(sourcePath);
    extension = ext;

    if (EqualNoCase(ext, L".bfm")) {
        formatName = LoadStr(kBfmName);
        converted = false;
        auto* model = new Model(source);
        model->Load();
        // Load's outcome is read from the Loaded flag; a model without it is deleted here, so the
        // caller never receives one half read.
        if (!(model->flags & Model::Loaded)) {
            delete model;
            return nullptr;
        }
        return model;
    }
    if (EqualNoCase(ext, L".3ds")) {
        formatName = LoadStr(k3dsName);
        Import3dsState state;
        return Import3ds(state, source, destination);
    }
    const ConverterRow* row = FindConverter(ext);
    if (!row) {
        resultCode = 1;
        return nullptr;
    }
    formatName = LoadStr(row->formatName);
    const ConverterCall call = MakeConverterCall(source, destination, relativeFolder, ext);

    WaitCursor wait;
    int error = 0;
    const int pid = shell::StartChildProcess(call.program, call.arguments, {}, &error);
    if (pid < 0) {
        Log("Unable to start %s: %s", call.program.c_str(), std::strerror(error));
        resultCode = 1;
    } else {
        int code = 1;
        int ended = 0;
        // A return of 0 means the child is still running, so the empty body simply waits again;
        // there is no overall time limit.
        while ((ended = shell::WaitChildProcess(pid, kWaitStepMs, &code)) == 0) {
        }
        // The exit code counts only when the wait returned 1: a converter that exits with 3 gives
        // 3, while any other wait result gives 1.
        resultCode = ended == 1 ? uint32_t(code) : 1;
    }
    if (resultCode != 0)
        return nullptr;
    // The converted file is opened by its relative path, unlike the .bfm branch, which uses the
    // full one.
    auto* model = new Model(MakeRelativePath(destination));
    model->Load();
    if (!(model->flags & Model::Loaded)) {
        delete model;
        resultCode = 1;
        return nullptr;
    }
    return model;
}
