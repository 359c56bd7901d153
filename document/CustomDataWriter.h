#pragma once

// Appends the custom-data block of a design being saved: the "CustomDataPath" line and a data
// package holding every custom file that the document's stream recorded.
#include "document/PackageWriter.h"

class PersistStream;

class CustomDataWriter
{
public:
    // Called after the document's last section, at the end of the text. True also when the
    // stream recorded nothing: then nothing is appended.
    bool WritePackage(PersistStream& stream);
    // The "CustomDataPath" line and the package; whether every byte was written.
    bool AppendToDocument(PersistStream& stream);

private:
    PackageWriter m_package;
};
