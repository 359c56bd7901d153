/*
 * Gathers the custom files recorded by the stream into one package, then writes the path line
 * followed by the package, the order in which extraction reads them.
 */
#include "document/CustomDataWriter.h"

#include "document/PathUtils.h"
#include "document/PersistStream.h"

namespace {
constexpr int kModelFileKind = 2;
}

// A file is added in exactly one of the two passes, since its kind test equals just one of the two
// flags.
bool CustomDataWriter::WritePackage(PersistStream& stream)
{
    const PersistStream::CustomFileMap& files = stream.CustomFiles();
    if (files.empty())
        return true;
    // Models first, then every other file, each pass in key order.
    for (const bool models : {true, false})
        for (const auto& [key, file] : files)
            if ((GetFileKind(key) == kModelFileKind) == models)
                m_package.AddStored(file.packed, file.stored, file.scrambled);
    return AppendToDocument(stream);
}

bool CustomDataWriter::AppendToDocument(PersistStream& stream)
{
    stream.WriteString(L"CustomDataPath", stream.CustomDataPackagePath());
    return m_package.Write(stream.Stream());
}
