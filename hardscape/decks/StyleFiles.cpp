/*
 * Reads and writes style files, leaving their content to a callback that receives the
 * PersistStream. ReadStyleFile relies on OpenStyleFile to settle the text encoding.
 * SaveCustomStyleFile asks for a path and goes through WriteStyleFile, which fills a temporary
 * file and commits it over the target only when no write has failed.
 */
#include "hardscape/decks/StyleFiles.h"

#include "core/Log.h"
#include "document/FileStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SaveTempFile.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/ModelListMgr.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"

#include <cstring>
#include <filesystem>
#include <system_error>

std::unique_ptr<MemStream> OpenStyleFile(const std::wstring& path)
{
    std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    if (!file)
        return nullptr;
    const uint8_t* bytes = file->Data();
    const uint64_t size = file->GetSize();
    // The first two bytes decide: FF FE is a mark to step over, a zero second byte means UTF-16
    // without a mark ("k" is 6B 00), and anything else, files under two bytes included, is copied
    // into an 8-bit stream ("k=" is 6B 3D).
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        file->Seek(2);
    else if (!(size >= 2 && bytes[1] == 0)) {
        auto ansi = std::make_unique<MemStream>();
        uint8_t* copy = ansi->Create(size, TextEncoding::Ansi);
        if (!copy)
            return nullptr;
        std::memcpy(copy, bytes, size_t(size));
        return ansi;
    }
    return file;
}

bool ReadStyleFile(const std::wstring& path, const std::function<void(PersistStream&)>& read)
{
    std::unique_ptr<MemStream> file = OpenStyleFile(path);
    if (!file) {
        Log("Error opening %ls", ShownPath(path).c_str());
        TheDesignHost().ErrorBoxRes(6138, ShownPath(path));
        return false;
    }
    PersistStream stream(*file);
    read(stream);
    return true;
}

bool WriteStyleFile(const std::wstring& path, const std::function<void(PersistStream&)>& write)
{
    const std::wstring full = ResolvePath(path);
    SaveTempFile temp(full);
    if (temp.Path().empty())
        return false;
    FileStream file;
    if (!file.Open(temp.Path(), 1, TextEncoding::Raw))
        return false;
    {
        // The inner scope ends the PersistStream before the file under it is flushed and closed.
        PersistStream stream(file);
        write(stream);
    }
    bool written = file.Flush();
    file.Close();
    // Asked after closing, so that a failure recorded by then also keeps the old file in place.
    written = written && !file.WriteFailed();
    return written && temp.Commit(full);
}

void SaveCustomStyleFile(const wchar_t* customFolder, const std::function<void(PersistStream&)>& write)
{
    DesignHost& design = TheDesignHost();
    const std::wstring folder = UserDataFolder() + customFolder;
    std::error_code ec;
    // With an error code passed in, a folder that cannot be created does not throw here, and the
    // dialog still opens.
    std::filesystem::create_directories(NativePath(folder), ec);
    for (;;) {
        std::wstring path;
        if (!design.ShowSaveStyleDialog(path, folder))
            return;
        if (!IsPathInsideFolder(path, folder)) {
            design.MessageBoxRes(6570, ShownPath(folder), MB_OK | MB_ICONWARNING);
            continue;
        }
        // The file is named only once it is really there, and through the panel's row.
        if (!WriteStyleFile(path, write)) {
            Log("Error writing the style %ls", ShownPath(path).c_str());
            design.ErrorBoxRes(6138, ShownPath(path));
            return;
        }
        design.SetPanelRowText(13, path);
        return;
    }
}

std::wstring StyleListName(ModelListMgr& list, int index)
{
    list.LoadList();
    if (index < 0 || index >= list.Count())
        return {};
    std::wstring text = list.names[size_t(index)];
    // A style file holds one value to a line, so "Ball\r\nCap" has to become "Ball"; the length
    // limit applies to what is left.
    const size_t brk = text.find_first_of(L"\r\n");
    if (brk != std::wstring::npos)
        text.resize(brk);
    if (text.size() > PersistStream::kMaxTextLength)
        text.resize(PersistStream::kMaxTextLength);
    return text;
}
