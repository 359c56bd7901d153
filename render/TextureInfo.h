#pragma once

// What the program knows of a picture beyond its pixels: the real-world size of one repeat,
// its smoothness, and the detail and bump maps found beside it. One record per picture path,
// kept for the whole run.
#include <map>
#include <memory>
#include <string>
#include <vector>

struct TextureInfo
{
    std::wstring path;          // relative, without options
    std::wstring detailMapPath; // "~p" beside the picture, empty when none
    std::wstring bumpMapPath;   // "~b" beside the picture, empty when none
    float width = 36, height = 36; // inches
    float smoothness = 0.5f;
};

class TextureInfoTable
{
public:
    // The program's table.
    static TextureInfoTable& Get();

    TextureInfoTable() = default;
    ~TextureInfoTable();
    TextureInfoTable(const TextureInfoTable&) = delete;
    TextureInfoTable& operator=(const TextureInfoTable&) = delete;

    TextureInfo* Find(const std::wstring& path) const;
    // A new record, filled from the resource information ("_Size", "_Specular", "_Smooth") and
    // the detail maps on disk.
    TextureInfo* Add(const std::wstring& path);
    void Clear();

private:
    struct NoCaseLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::vector<std::unique_ptr<TextureInfo>> m_records;
    std::map<std::wstring, size_t, NoCaseLess> m_index;
};

// The path of a detail map beside a picture ("data\region\brick.jpg" with "~b":
// "data\region\detail\brick~b.jpg") when the file exists, else empty.
std::wstring GetDetailTexturePath(const std::wstring& path, const std::wstring& suffix);

// The values a catalogue entry has in the columns of that name (from its third column on, in
// column order; compared without case).
std::vector<std::wstring> GetResourceAttributeValues(const std::wstring& path, const std::wstring& column);
// The plan-view variant the catalogue names for a picture: the value of its "_Plan" column
// (the last such column of the picture's folder), or empty.
std::wstring GetPlanTexturePath(const std::wstring& path);
