#pragma once

// One coloured mesh record of a photo-design scene: a 48-byte head (magic, version 101, the
// count of trailing entries, the colour, the translation), a geometry chunk of the model-file
// format, the vertex count again and words that are skipped.
class DataStream;
struct ModelMesh;

// A new mesh (owned by the caller) moved by the record's translation and coloured with its
// colour, or null when the record is not one or passes the stream's end.
ModelMesh* ReadColoredMesh(DataStream& stream);
