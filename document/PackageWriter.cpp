/*
 * Lays out a package whose directory comes before its data, so every data offset must be known
 * before the first record is written. Entries are held in their stored form, scrambled on adding
 * if at all. Write first measures the directory, then emits the header, the records with running
 * offsets, and the data in the same order.
 */
#include "document/PackageWriter.h"

#include "document/DataStream.h"
#include "document/PackageFormat.h"
#include "document/PathUtils.h"

uint8_t PackageWriter::KindOf(const std::wstring& name) { return GetFileKind(name) == 4 ? 0 : 2; }

void PackageWriter::Add(const std::wstring& name, const uint8_t* bytes, uint32_t size, bool scramble)
{
    std::vector<uint8_t> stored(bytes, bytes + size);
    // The key comes from the size, which must equal the stored length, because Write records that
    // length as the entry's size.
    if (scramble)
        ScrambleBytes(stored.data(), stored.size(), size, ScrambleVariant::Standard);
    m_entries.push_back({name, std::move(stored), KindOf(name), scramble});
}

void PackageWriter::AddStored(const std::wstring& name, std::vector<uint8_t> storedBytes, bool scrambled)
{
    // Nothing is scrambled here: bytes marked as scrambled must already carry the key of their own
    // length.
    m_entries.push_back({name, std::move(storedBytes), KindOf(name), scrambled});
}

bool PackageWriter::Write(DataStream& out, bool force64) const
{
    const uint64_t count = m_entries.size();
    uint64_t dirSize = 12 + kEntryHeadBytes * count, dataSize = 0;
    std::vector<std::vector<uint8_t>> names;
    for (const Entry& entry : m_entries) {
        names.push_back(EncodeEntryName(entry.name));
        // All names are checked before the first write, so one that is too long fails with nothing
        // written.
        if (names.back().size() > kMaxEntryNameBytes)
            return false;
        dirSize += names.back().size();
        dataSize += entry.stored.size();
    }
    // Two entries with 14-byte names make a directory of 12 + 32 + 28 = 72 bytes, so data starts
    // at 72, or at 88 with 64-bit offsets. The limit lies below 2^32, which keeps every narrow
    // offset within 32 bits.
    const bool wide = force64 || dataSize + dirSize + 8 * count >= 0xFFEFFFFFull;
    uint64_t offset = wide ? dirSize + 8 * count : dirSize;

    uint8_t header[12];
    const uint32_t fields[3] = {kPackageMagic, kPackageVersion, static_cast<uint32_t>(count)};
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < 4; ++i)
            header[f * 4 + i] = static_cast<uint8_t>(fields[f] >> (8 * i));
    if (out.Write(header, sizeof header) != sizeof header)
        return false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        EntryRecord record;
        record.contentsScrambled = entry.scrambled ? 1 : 0;
        record.size = static_cast<uint32_t>(entry.stored.size());
        record.offset32 = wide ? 0 : static_cast<uint32_t>(offset);
        record.kind = entry.kind;
        record.nameLength = static_cast<uint16_t>(names[i].size());
        uint8_t head[kEntryHeadBytes];
        record.Serialize(head);
        ScrambleRecordHead(head, ScrambleVariant::Standard);
        if (out.Write(head, sizeof head) != sizeof head)
            return false;
        // The 64-bit offset goes between head and name and is not scrambled.
        if (wide) {
            uint8_t offset64[8];
            for (int b = 0; b < 8; ++b)
                offset64[b] = static_cast<uint8_t>(offset >> (8 * b));
            if (out.Write(offset64, 8) != 8)
                return false;
        }
        std::vector<uint8_t> name = names[i];
        ScrambleBytes(name.data(), name.size(), record.size, ScrambleVariant::Standard);
        if (out.Write(name.data(), name.size()) != name.size())
            return false;
        // Offsets grow in entry order, so the data loop below must keep that order.
        offset += entry.stored.size();
    }
    for (const Entry& entry : m_entries)
        if (out.Write(entry.stored.data(), entry.stored.size()) != entry.stored.size())
            return false;
    return true;
}
