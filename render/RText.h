#pragma once

// Styled text: every character points at a style run. Stored in designs as a binary record,
// either as a blob or as hexadecimal text behind a marker; property panels, tools and the
// text dialog exchange the same hexadecimal text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DataStream;
class PersistStream;
class RichEditWnd;
struct RenderContext;
struct RichEditCharFormat;
struct TextInkStyle;
struct TextLayout;
struct Vec2;

inline constexpr uint32_t RTextMarker = 0x12342211u;

enum RTextFlags : uint32_t
{
    RTextBold = 1,
    RTextItalic = 2,
    RTextUnderline = 4,
    RTextStrikeThrough = 8,
};

enum RTextAlignment : int32_t
{
    RTextAlignLeft = 0,
    RTextAlignCentre = 1,
    RTextAlignRight = 2,
};

// One character as it lies in memory and on disk (8 bytes).
struct RTextCell
{
    uint16_t character = 0;
    uint16_t padding = 0;
    int32_t run = 0;
};
static_assert(sizeof(RTextCell) == 8);

struct RTextRun
{
    int32_t font = -1;
    uint32_t flags = 0;
    float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Caches: the text format of the font entry and the flags, and the brush of the last
    // layout; a change of font or flags drops the format, a change of colour the brush.
    std::shared_ptr<const TextInkStyle> format;
    bool hasBrush = false;
    float brush[4] = {0.0f, 0.0f, 0.0f, 1.0f};

    // Same font, flags and colour, compared exactly.
    bool SameStyle(const RTextRun& other) const;
    // The drawing colour (linear light, or the grey of text outside the current layer) times
    // alpha: the cached brush, made when there is none or when recreate is set.
    const float* GetBrush(float alpha, bool grey, bool recreate);
    void ReleaseCache();
    // The format in which the rich edit shows the run: face, the four effects and colour.
    void ToCharFormat(RichEditCharFormat& out) const;
    // Reads a run record; false when the stream ends inside it.
    bool Read(DataStream& stream, uint64_t bytesLeft);
    bool Write(DataStream& stream) const;
};

class RText
{
public:
    RText();
    ~RText();
    RText(const RText&) = delete;
    RText& operator=(const RText&) = delete;

    void ClearRuns();
    void Assign(const RText& other);
    void SetText(std::wstring_view text, int32_t font, uint32_t flags, int32_t alignment, uint32_t color,
                 bool trimToInk);
    void FromString(std::wstring_view text);
    void ToString(std::wstring& out) const;
    void Save(PersistStream& stream) const;
    void Load(PersistStream& stream);
    bool Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Clear();
    // Builds the box in text-height units for the context's target; context may be null.
    void Layout(const RenderContext* context, float lineSpacing, float alpha, bool grey);
    // Queues the text at a pixel position, scale in pixels per text-height unit.
    void Draw(const Vec2& position, float scale, float angle, float lineSpacing, float alpha, float depth);
    void SetColor(uint32_t color);
    uint32_t GetColor() const;
    void SetFont(int32_t font);
    void SetStyleFlags(std::wstring_view flags);
    std::wstring GetStyleFlags() const;
    int32_t GetPlainText(std::wstring& out) const;
    void Replace(std::wstring_view find, std::wstring_view replacement);
    // The control's characters, each with the run of its format; line ends become line feeds.
    void FromRichEdit(RichEditWnd& control);
    // The rich edit's format of a run, as the rich-text dialog shows its characters.
    static RichEditCharFormat RunToCharFormat(const RTextRun& run);

    // Trailing white space dropped, equal runs merged, lines counted; runs before every layout.
    void Compact();

    std::vector<RTextCell> cells;
    int32_t charCount = 0;
    std::vector<std::unique_ptr<RTextRun>> runs;
    bool ownsRuns = true;
    int32_t alignment = RTextAlignLeft;
    int32_t lineCount = 1;
    bool trimToInk = false;
    float scale = 1.0f;
    float inkLeft = 0.0f;
    float inkTop = 0.0f;
    float boxWidth = 0.1f;
    float boxHeight = 0.1f;
    float layoutAlpha = 1.0f;
    float layoutLineSpacing = 1.0f;
    int32_t layoutTargetId = 0;
    bool layoutGrey = false;
    // The laid-out text; queued draws hold references of their own.
    std::shared_ptr<const TextLayout> layout;

private:
    // The run a cell draws with: a damaged index reads as run 0.
    const RTextRun* RunOf(const RTextCell& cell) const;
    void SetPlain(std::wstring_view text, int32_t font, uint32_t flags, int32_t alignment, uint32_t color);
};

// Four characters, '2' for a set bit and '1' for a clear one: bold, italic, underline, strike.
std::wstring FormatStyleFlags(uint32_t flags);
// Every source character other than '0' replaces the target's at its position.
void ApplyStyleFlagText(std::wstring& target, std::wstring_view source);
// The same merge as the legends' style rows name it.
inline void MergeStyleText(std::wstring& target, std::wstring_view text) { ApplyStyleFlagText(target, text); }
// The flag text applied to flag bits: '2' sets, above '0' clears, '0' and below keep.
uint32_t ApplyStyleFlagsToBits(uint32_t bits, std::wstring_view text);

void UnpackTextColor(uint32_t color, float out[4]);
uint32_t PackTextColor(const float color[4]);
