#pragma once

// The program's per-user values (the framework's profile functions): typed values in sections
// of the profile file of the maker and the program's name with its year. Section and key names
// are ASCII; texts are wide. Readers give the default when the value is missing or unreadable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ProfileFile;

namespace AppProfile {

// Set once by the product identity at start-up; until then "Brackenfold" and
// "Sodwick Designer 2023".
void SetName(std::string_view maker, std::string_view profileName);
// The profile file now in use (it follows $XDG_CONFIG_HOME and $HOME at every call).
std::string FilePath();

int GetInt(std::string_view section, std::string_view key, int defaultValue);
bool WriteInt(std::string_view section, std::string_view key, int value);
std::wstring GetString(std::string_view section, std::string_view key,
                       std::wstring_view defaultValue = {});
bool WriteString(std::string_view section, std::string_view key, std::wstring_view value);
// False when the value is missing or is not a byte block.
bool GetBinary(std::string_view section, std::string_view key, std::vector<uint8_t>& out);
bool WriteBinary(std::string_view section, std::string_view key, const void* data, size_t size);

// Reads within its life see the file as it was at the first of them, so a reader of many
// values checks the disk once.
class ReadBatch
{
public:
    ReadBatch();
    ~ReadBatch();
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

private:
    std::shared_ptr<const ProfileFile> m_file;
};

} // namespace AppProfile
