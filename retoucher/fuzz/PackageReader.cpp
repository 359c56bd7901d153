// Reads arbitrary bytes as a data package of the program folder and as a loose scrambled file.
#include "retoucher/SuperFileMgr.h"
#include "retoucher/fuzz/FuzzFile.h"

#include "document/MemStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes serve twice, as a package and as the loose file given to OpenScrambled at the
    // end. Both are on disk before the manager is created.
    WriteFuzzInput("data/_in.dat", data, size);
    const std::wstring tex = WriteFuzzInput("in.tex", data, size);
    retoucher::SuperFileMgr::Create();
    retoucher::SuperFileMgr& files = retoucher::SuperFileMgr::Get();
    for (const wchar_t* name : {L"data\\ui\\theme.txt", L"data\\a.txt", L"a.txt", L"data\\ui\\icons.png"}) {
        if (auto stream = files.Open(name, TextEncoding::Utf16)) {
            wchar_t line[64];
            // The lines are dropped; reading to the end is the point.
            while (stream->ReadLine(line, 64)) {
            }
        }
        // Asked even when Open gave no stream, so the queries also meet names that did not open.
        files.IsPacked(name);
        files.IsScrambled(name);
        files.IsWritable(name);
    }
    std::vector<std::wstring> folders;
    files.ListFolders(L"data", folders);
    files.OpenScrambled(tex);
    return 0;
}
