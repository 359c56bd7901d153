/*
 * Runs one conversion from the command-line arguments to an exit code. The arguments are checked
 * and widened, the output and log folders are made, and the reader turns the source into a node
 * tree. That tree and the reader's material list then go to the model writer through a staged
 * file. Reading and writing failures are logged through the reader, so it stays alive until the
 * outcome is known.
 */
#include "modelbridge/ModelBridgeRun.h"

#include "core/TextConv.h"
#include "modelbridge/ConverterPaths.h"
#include "modelbridge/ModelNode.h"
#include "modelbridge/ModelWriter.h"
#include "modelbridge/SkpReader.h"
#include "modelbridge/StagedFile.h"
#include "platform/skp/SkpApi.h"

#include <cstdio>

namespace modelbridge {

namespace {

// Paths are never cut to fit: a cut path would name another file.
bool PathsFit(const std::vector<std::wstring>& paths)
{
    for (const std::wstring& path : paths) {
        // Both forms must fit: 200 letters "é" are 200 units but 400 bytes in UTF-8, and are
        // refused.
        if (Utf16Length(path) > kMaxPathUnits || WideToUtf8(path).size() > kMaxPathUnits) {
            std::printf("Path longer than %zu characters: %s\n", kMaxPathUnits, WideToUtf8(path).c_str());
            std::fflush(stdout);
            return false;
        }
    }
    return true;
}

} // namespace

int RunModelBridge(const std::vector<std::string>& arguments, SkpApi& api)
{
    if (arguments.size() != 4) {
        std::fputs("Usage: modelbridge.exe <src_path> <dest_path> <rel_dest_dir> <log_path>\n", stdout);
        std::fflush(stdout);
        return kConvertBadArguments;
    }
    const std::wstring source = Utf8ToWide(arguments[0]);
    const std::wstring destination = Utf8ToWide(arguments[1]);
    std::wstring referenceFolder = Utf8ToWide(arguments[2]);
    const std::wstring logPath = Utf8ToWide(arguments[3]);
    // Checked before any folder is made, so a refused run leaves nothing on the disk.
    if (!PathsFit({source, destination, referenceFolder, logPath}))
        return kConvertBadArguments;
    const std::wstring destinationFolder = GetPathFolder(destination);
    // An empty folder stays empty; a lone separator would turn it into the root.
    if (!referenceFolder.empty() && !IsSeparator(referenceFolder.back()))
        referenceFolder += L'\\';

    CreateFolders(destinationFolder);
    // The log's folder has to be there before the reader is given the log path.
    CreateFolders(GetPathFolder(logPath));

    int exitCode = kConvertOk;
    {
        SkpReader reader(api);
        api.SUInitialize();
        ModelNode* root = reader.Open(source, destination, destinationFolder, referenceFolder, logPath);
        // A tree alone is no success: a non-zero result code rejects it and becomes the exit code.
        // A missing tree with code 0 gives kConvertReadFailed.
        if (!root || reader.ResultCode() != 0) {
            exitCode = reader.ResultCode() != 0 ? reader.ResultCode() : kConvertReadFailed;
            reader.Log(L"Error importing %s (rc=%d)", {source, std::to_wstring(exitCode)});
        } else {
            // Written beside the destination and renamed over it when complete: a failed write
            // leaves the model file of an earlier import as it was.
            StagedFile file;
            // The chain stops at the first failure, so Commit is reached only after the header and
            // the whole tree were written, in that order.
            const bool written = file.Create(NativePath(destination)) && WriteModelHeader(file) &&
                                 WriteModelPart(*root, file, reader.Materials()) && file.Commit();
            if (written) {
                reader.Log(L"Success. %s imported to %s", {source, destination});
            } else {
                reader.Log(L"Error writing %s", {destination});
                exitCode = kConvertWriteFailed;
            }
        }
    }
    return exitCode;
}

} // namespace modelbridge
