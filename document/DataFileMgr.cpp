/*
 * Reads a package's directory into a sorted list and serves its files by name from the one open
 * package file. Open must succeed first; after that a path is looked up by FindEntry, a binary
 * search that relies on the case-insensitive order Open leaves behind. The methods that fetch
 * bytes check the entry's range against the package size, then seek the shared m_file. The
 * scramble variant settled while the directory is read also serves for the contents later.
 */
#include "document/DataFileMgr.h"

#include "document/MemStream.h"
#include "document/PathUtils.h"

#include <algorithm>
#include <cstring>

bool DataFileMgr::Open(const std::wstring& packagePath, bool recordTopFolder)
{
    m_path = packagePath;
    m_entries.clear();
    m_topFolder.clear();
    m_variant = ScrambleVariant::Standard;
    if (!m_file.Open(packagePath, 0, TextEncoding::Raw))
        return false;
    m_fileSize = m_file.GetSize();
    uint8_t header[12];
    if (m_file.Read(header, 12) != 12)
        return false;
    // Builds a little-endian 32-bit value: bytes 10 01 00 00 give 0x110, or 272. The top byte is
    // cast first so that the shift can't run into the sign bit of an int.
    const auto field = [&](int i) {
        return header[i] | header[i + 1] << 8 | header[i + 2] << 16 | uint32_t(header[i + 3]) << 24;
    };
    const uint32_t count = field(8);
    if (field(0) != kPackageMagic || field(4) != kPackageVersion)
        return false;

    // Filled locally and moved into m_entries at the end, so a failure at any record leaves the
    // source empty.
    std::vector<Entry> entries;
    // The count comes from the file: every record takes at least 16 bytes of it.
    entries.reserve(std::min<uint64_t>(count, m_fileSize / kEntryHeadBytes));
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t stored[kEntryHeadBytes], head[kEntryHeadBytes];
        if (m_file.Read(stored, kEntryHeadBytes) != kEntryHeadBytes)
            return false;
        std::memcpy(head, stored, kEntryHeadBytes);
        ScrambleRecordHead(head, m_variant);
        EntryRecord record;
        record.Parse(head);
        // A record that fails its check under the standard variant switches the package to the
        // alternate one, and its head is decoded again from the untouched stored bytes. The switch
        // is not undone, so later records and the contents use the alternate variant too.
        if (IsSceneData() && !record.ChecksOut() && m_variant == ScrambleVariant::Standard) {
            m_variant = ScrambleVariant::Alternate;
            std::memcpy(head, stored, kEntryHeadBytes);
            ScrambleRecordHead(head, m_variant);
            record.Parse(head);
        }
        // A zero 32-bit offset means that a 64-bit one follows, lowest byte first. With only
        // wide[4] set to 1, the loop yields 4294967296.
        if (record.offset32 == 0) {
            uint8_t wide[8];
            if (m_file.Read(wide, 8) != 8)
                return false;
            record.offset = 0;
            for (int b = 7; b >= 0; --b)
                record.offset = record.offset << 8 | wide[b];
        }
        if (!record.ChecksOut())
            return false;
        Entry entry;
        if (!ReadEntryName(m_file, record, m_variant, entry.name))
            return false;
        entry.offset = record.offset;
        entry.size = record.size;
        entry.kind = record.kind;
        entry.scrambled = record.contentsScrambled != 0;
        entries.push_back(std::move(entry));
    }
    // Must run before the sort, while front() is still the first entry as stored.
    if (recordTopFolder && !entries.empty()) {
        const PathParts parts = SplitPath(entries.front().name);
        std::wstring folder = parts.drive + parts.folder;
        if (StartsWithNoCase(folder, L"data\\")) {
            const size_t cut = folder.find_first_of(L"\\/", 5);
            if (cut != std::wstring::npos)
                folder.resize(cut + 1);
        }
        m_topFolder = folder;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return CompareNoCase(a.name, b.name) < 0; });
    m_entries = std::move(entries);
    return true;
}

const DataFileMgr::Entry* DataFileMgr::FindEntry(const std::wstring& path) const
{
    if (path.empty() || m_entries.empty())
        return nullptr;
    const std::wstring relative = MakeRelativePath(path);
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), relative,
                                     [](const Entry& e, const std::wstring& key) {
                                         return CompareNoCase(e.name, key) < 0;
                                     });
    // lower_bound gives the first name not less than the key, so the equality test tells a hit
    // from a mere neighbour. The pointer holds until the next Open.
    return it != m_entries.end() && CompareNoCase(it->name, relative) == 0 ? &*it : nullptr;
}

bool DataFileMgr::ReadStored(const Entry& entry, uint64_t count, std::vector<uint8_t>& bytes)
{
    // Sizes and offsets come from the file: nothing is allocated beyond what the package holds.
    if (entry.offset > m_fileSize || count > m_fileSize - entry.offset)
        return false;
    bytes.resize(count);
    m_file.Seek(entry.offset);
    return m_file.Read(bytes.data(), count) == count;
}

std::unique_ptr<MemStream> DataFileMgr::OpenRead(const std::wstring& path, TextEncoding encoding,
                                                 uint64_t maxBytes)
{
    const Entry* entry = FindEntry(path);
    if (!entry)
        return nullptr;
    // A caller may ask for just the head of a file: a 5000-byte entry with maxBytes 256 reads 256
    // bytes. Testing the offset first keeps the subtraction below from wrapping.
    const uint64_t n = std::min<uint64_t>(entry->size, maxBytes);
    if (entry->offset > m_fileSize || n > m_fileSize - entry->offset)
        return nullptr;
    auto stream = std::make_unique<MemStream>();
    uint8_t* block = stream->Create(n, encoding);
    if (!block)
        return nullptr;
    m_file.Seek(entry->offset);
    if (m_file.Read(block, n) != n)
        return nullptr;
    if (entry->scrambled)
        ScrambleBytes(block, n, entry->size, m_variant);
    stream->Seek(0);
    if (encoding == TextEncoding::Utf16)
        stream->DetectUnicode();
    return stream;
}

bool DataFileMgr::ExtractTo(const std::wstring& destination, const std::wstring& source, bool plain)
{
    const Entry* entry = FindEntry(source);
    if (!entry)
        return false;
    std::vector<uint8_t> bytes;
    if (!ReadStored(*entry, entry->size, bytes))
        return false;
    CreateFolderTree(GetFolderOfPath(destination));
    if (entry->scrambled && !plain) {
        // Keep the data scrambled: a single-entry file named after the destination with the
        // source's extension, so that readers know what the data are.
        if (m_variant != ScrambleVariant::Standard) {
            // ScrambleBytes serves both ways: the first call takes the package's variant off, the
            // second puts the standard one on.
            ScrambleBytes(bytes.data(), bytes.size(), entry->size, m_variant);
            ScrambleBytes(bytes.data(), bytes.size(), entry->size, ScrambleVariant::Standard);
        }
        const PathParts dest = SplitPath(MakeRelativePath(destination));
        const std::wstring name = dest.drive + dest.folder + dest.name + SplitPath(entry->name).ext;
        return WriteSingleEntryFile(destination, name, static_cast<uint8_t>(entry->kind), bytes);
    }
    if (entry->scrambled)
        ScrambleBytes(bytes.data(), bytes.size(), entry->size, m_variant);
    FileStream out;
    if (!out.Open(destination, 1, TextEncoding::Raw))
        return false;
    return out.Write(bytes.data(), bytes.size()) == bytes.size();
}

bool DataFileMgr::CopyData(DataStream& destination, const std::wstring& path, bool& scrambled)
{
    const Entry* entry = FindEntry(path);
    if (!entry)
        return false;
    if (entry->offset > m_fileSize || entry->size > m_fileSize - entry->offset)
        return false;
    m_file.Seek(entry->offset);
    // The bytes go out as stored, and this flag tells the caller whether they are still scrambled.
    // It is left untouched when the call fails earlier.
    scrambled = entry->scrambled;
    return entry->size == 0 || destination.CopyFrom(m_file, entry->size) == entry->size;
}

bool DataFileMgr::IsScrambled(const std::wstring& path)
{
    const Entry* entry = FindEntry(path);
    return entry && entry->scrambled;
}

// The walk behind both listings. An empty folder accepts entries from everywhere; otherwise the
// entry's own folder must be equal, so files in subfolders are left out.
template <class Match>
void DataFileMgr::ListMatching(const std::wstring& folder, PathList& list, bool unique, Match match)
{
    std::wstring relativeFolder;
    if (!folder.empty()) {
        relativeFolder = MakeRelativePath(folder);
        if (!m_topFolder.empty() && !StartsWithNoCase(relativeFolder, m_topFolder))
            return;
    }
    for (const Entry& entry : m_entries) {
        const PathParts parts = SplitPath(MakeRelativePath(entry.name));
        if (!folder.empty() && !EqualNoCase(parts.drive + parts.folder, relativeFolder))
            continue;
        if (!match(entry, parts.name + parts.ext))
            continue;
        std::wstring full = ResolvePath(entry.name);
        // Paths the list held before the call count as duplicates too, so one list can be passed
        // through several sources.
        if (unique && std::any_of(list.begin(), list.end(),
                                  [&](const std::wstring& p) { return EqualNoCase(p, full); }))
            continue;
        list.push_back(std::move(full));
    }
}

void DataFileMgr::ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list)
{
    ListMatching(folder, list, true, [&](const Entry&, const std::wstring& fileName) {
        return ContainsNoCase(fileName, fragment);
    });
}

void DataFileMgr::ListFilesOfKind(int kind, const std::wstring& folder, PathList& list)
{
    // Passing false for unique means that a path already in the list is added again.
    ListMatching(folder, list, false, [&](const Entry& entry, const std::wstring&) {
        return GetFileKind(entry.name) == kind;
    });
}
