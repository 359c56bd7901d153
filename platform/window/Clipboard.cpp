// The clipboard: Qt's when a Qt application runs, else one of this process.
#include "platform/window/Clipboard.h"

#include "platform/window/DialogScript.h"
#include "platform/window/QtWindow.h"

#include <QClipboard>
#include <QImage>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <map>
#include <mutex>

namespace {

// Formats are numbers, with text and pictures having their own and other kinds getting one from a
// registry of names. Reads and writes of blocks turn the number into a MIME type, and text goes
// through them as UTF-8, while pictures take a separate path. Each operation first refuses while a
// dialog script reports the clipboard busy, then asks SystemClipboard whether to use Qt or the map
// in Local. A write replaces the whole content, so one format is held at a time.
constexpr uint32_t kFirstRegistered = 0xC000;

struct Registry
{
    std::mutex mutex;
    // Names are only appended, so a number stays valid for the life of the process. Numbers follow
    // the order of registration, which is why the system clipboard is given the name instead.
    std::vector<std::wstring> names; // number - kFirstRegistered
};

Registry& Formats()
{
    static Registry registry;
    return registry;
}

// The clipboard of a process without a window system; text is kept as UTF-8 bytes, as the
// system clipboard keeps it.
using LocalClipboard = std::map<uint32_t, std::vector<uint8_t>>;

LocalClipboard& Local()
{
    static LocalClipboard clipboard;
    return clipboard;
}

// The exchange name of a format on the system clipboard: a MIME type whose subtype spells the
// registered name, characters outside [A-Za-z0-9.-] written as "_" and two hex digits of UTF-8.
QString MimeType(uint32_t format)
{
    if (format == CF_UNICODETEXT)
        return QStringLiteral("text/plain");
    // ClipboardFormatName takes the registry's lock, which is not recursive, so this must not be
    // called with that lock held. An unregistered number gives an empty type, which callers treat
    // as a refusal.
    const std::wstring name = ClipboardFormatName(format);
    if (name.empty())
        return {};
    QString type = QStringLiteral("application/x-sodwick.");
    static const char kHex[] = "0123456789ABCDEF";
    for (const char c : ToQString(name).toUtf8()) {
        // Unsigned, because a UTF-8 byte above 127 could be negative as a char and would then
        // index kHex out of range. "Rich Text" ends as "Rich_20Text"; "_" itself becomes "_5F", so
        // it cannot be confused with an escape.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '.' || byte == '-') {
            type += QChar(byte);
        } else {
            type += u'_';
            type += QChar(kHex[byte >> 4]);
            type += QChar(kHex[byte & 15]);
        }
    }
    return type;
}

// Without an active script the clipboard is never busy.
bool Busy()
{
    const DialogScript* script = DialogScript::Active();
    return script && script->ClipboardBusy();
}

// Null sends the caller to the process's own map.
QClipboard* SystemClipboard()
{
    QGuiApplication* app = GuiApplication();
    return app ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

// A name already known gets its earlier number back: the first name is 0xC000, the second 0xC001.
// Search and append share one lock, so two threads cannot register the same name twice. Zero means
// an empty name.
uint32_t RegisterClipboardFormat(std::wstring_view name)
{
    if (name.empty())
        return 0;
    Registry& registry = Formats();
    std::lock_guard lock(registry.mutex);
    for (size_t i = 0; i < registry.names.size(); ++i)
        if (registry.names[i] == name)
            return kFirstRegistered + static_cast<uint32_t>(i);
    registry.names.emplace_back(name);
    return kFirstRegistered + static_cast<uint32_t>(registry.names.size() - 1);
}

std::wstring ClipboardFormatName(uint32_t format)
{
    Registry& registry = Formats();
    std::lock_guard lock(registry.mutex);
    if (format < kFirstRegistered || format - kFirstRegistered >= registry.names.size())
        return {};
    // Returned by value, since a later registration may move the strings once the lock is
    // released.
    return registry.names[format - kFirstRegistered];
}

bool ClipboardHasFormat(uint32_t format)
{
    // A picture is placed as the window system's image, not as a block of a registered format:
    // asked for by its own name it was never there, and Paste stayed greyed after every Copy.
    if (format == CF_BITMAP && !Busy()) {
        if (QClipboard* clipboard = SystemClipboard()) {
            const QMimeData* data = clipboard->mimeData();
            return data && data->hasImage();
        }
        return Local().count(format) != 0;
    }
    // A picture query made while busy skips the branch above and ends here with false.
    const QString type = MimeType(format);
    if (type.isEmpty() || Busy())
        return false;
    if (QClipboard* clipboard = SystemClipboard()) {
        const QMimeData* data = clipboard->mimeData();
        return data && data->hasFormat(type);
    }
    return Local().count(format) != 0;
}

bool SetClipboardData(uint32_t format, const void* data, size_t size)
{
    const QString type = MimeType(format);
    // A null pointer is accepted with size 0: the format is then present with an empty block.
    if (type.isEmpty() || Busy() || (size && !data))
        return false;
    if (QClipboard* clipboard = SystemClipboard()) {
        auto* mime = new QMimeData;
        mime->setData(type,
                      QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
        // The clipboard takes ownership of mime, so it is not deleted here.
        clipboard->setMimeData(mime);
        return true;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Assigning the whole map drops the other formats, as setMimeData does on the system
    // clipboard.
    Local() = {{format, std::vector<uint8_t>(bytes, bytes + size)}};
    return true;
}

std::optional<std::vector<uint8_t>> GetClipboardData(uint32_t format)
{
    const QString type = MimeType(format);
    if (type.isEmpty() || Busy())
        return std::nullopt;
    if (QClipboard* clipboard = SystemClipboard()) {
        const QMimeData* data = clipboard->mimeData();
        if (!data || !data->hasFormat(type))
            return std::nullopt;
        const QByteArray bytes = data->data(type);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    const auto it = Local().find(format);
    if (it == Local().end())
        return std::nullopt;
    return it->second;
}

bool SetClipboardText(std::wstring_view text)
{
    const QByteArray bytes = ToQString(text).toUtf8();
    return SetClipboardData(CF_UNICODETEXT, bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<std::wstring> GetClipboardText()
{
    // Empty text comes back as an empty string; nullopt means there was no text or the clipboard
    // was busy.
    const std::optional<std::vector<uint8_t>> bytes = GetClipboardData(CF_UNICODETEXT);
    if (!bytes)
        return std::nullopt;
    return FromQString(QString::fromUtf8(reinterpret_cast<const char*>(bytes->data()),
                                         static_cast<qsizetype>(bytes->size())));
}

bool EmptyClipboard()
{
    if (Busy())
        return false;
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->clear();
    else
        Local().clear();
    return true;
}

namespace {

// Sets the fourth byte of every pixel to 255, whatever alpha the picture had.
DrawBitmap OpaqueCopy(const DrawBitmap& picture)
{
    DrawBitmap copy = picture;
    for (int y = 0; y < copy.Height(); ++y) {
        uint8_t* row = copy.Row(y);
        for (int x = 0; x < copy.Width(); ++x)
            row[x * 4 + 3] = 255;
    }
    return copy;
}

// Without a window system the picture is kept as its size and pixels.
std::vector<uint8_t> PictureBytes(const DrawBitmap& picture)
{
    const int32_t size[2] = {picture.Width(), picture.Height()};
    // Two 32-bit sides, then rows without padding: a 3 x 2 picture takes 8 + 24 = 32 bytes and its
    // second row starts at 20. The size_t cast comes first so that the product is not computed in
    // 32 bits.
    std::vector<uint8_t> bytes(sizeof size + size_t(size[0]) * size[1] * 4);
    std::memcpy(bytes.data(), size, sizeof size);
    for (int y = 0; y < size[1]; ++y)
        std::memcpy(bytes.data() + sizeof size + size_t(y) * size[0] * 4, picture.Row(y), size_t(size[0]) * 4);
    return bytes;
}

} // namespace

bool SetClipboardPicture(const DrawBitmap& picture)
{
    if (picture.IsNull() || Busy())
        return false;
    const DrawBitmap opaque = OpaqueCopy(picture);
    if (QClipboard* clipboard = SystemClipboard()) {
        clipboard->setImage(opaque.Image().convertToFormat(QImage::Format_RGB32));
        return true;
    }
    Local() = {{CF_BITMAP, PictureBytes(opaque)}};
    return true;
}

std::optional<DrawBitmap> GetClipboardPicture()
{
    if (Busy())
        return std::nullopt;
    if (QClipboard* clipboard = SystemClipboard()) {
        const QImage image = clipboard->image();
        // Checked before converting, so an oversized picture from another program costs no further
        // copy. A side of exactly kMaxSide is accepted.
        if (image.isNull() || image.width() > DrawBitmap::kMaxSide || image.height() > DrawBitmap::kMaxSide)
            return std::nullopt;
        // RGB32 has four bytes per pixel, which the row copies below rely on whatever format the
        // image arrived in.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        DrawBitmap picture(rgb.width(), rgb.height());
        if (picture.IsNull())
            return std::nullopt;
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(picture.Row(y), rgb.constScanLine(y), size_t(rgb.width()) * 4);
        return OpaqueCopy(picture);
    }
    const auto it = Local().find(CF_BITMAP);
    // Eight bytes hold the two sides; a shorter block could not be read by the memcpy below.
    if (it == Local().end() || it->second.size() < 8)
        return std::nullopt;
    int32_t size[2];
    std::memcpy(size, it->second.data(), sizeof size);
    // The sides must be positive before the cast to size_t, where a negative one would become
    // huge. The exact length keeps the row copies inside the block: 3 x 2 needs 32 bytes, no more
    // and no fewer.
    if (size[0] < 1 || size[1] < 1 || it->second.size() != sizeof size + size_t(size[0]) * size[1] * 4)
        return std::nullopt;
    DrawBitmap picture(size[0], size[1]);
    if (picture.IsNull())
        return std::nullopt;
    for (int y = 0; y < size[1]; ++y)
        std::memcpy(picture.Row(y), it->second.data() + sizeof size + size_t(y) * size[0] * 4, size_t(size[0]) * 4);
    // No OpaqueCopy here, as SetClipboardPicture stored the pixels already opaque.
    return picture;
}
