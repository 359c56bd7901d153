#pragma once

// Every table of the running edition's frame written out as text, one entry a line, so that a
// test can hold it against the tables as they stand in a fixture: menus indented by depth
// ("-" a separator, "+" a popup), then keys, toolbars, palette pages and select-by-type rows.
#include "app/FrameTables.h"
#include "ui/Toolbar.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace FrameTablesText {

inline std::string Utf8(std::wstring_view text)
{
    std::string out;
    for (const wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c == U'\t') {
            out += "\\t";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline void WriteMenu(std::ostringstream& out, const FrameTables::MenuDef& menu, int depth)
{
    for (const FrameTables::MenuDef& item : menu.items) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ');
        if (item.popup) {
            out << "+ \"" << Utf8(item.text) << "\"\n";
            WriteMenu(out, item, depth + 1);
        } else if (item.command == 0 && item.text.empty()) {
            out << "-\n";
        } else {
            out << item.command << " \"" << Utf8(item.text) << "\"\n";
        }
    }
}

inline void WriteToolbar(std::ostringstream& out, const std::vector<ToolbarEntry>& entries)
{
    for (const ToolbarEntry& entry : entries)
        out << entry.command << ' ' << entry.icon << (entry.samePlace ? " same" : "") << '\n';
}

inline std::string All()
{
    std::ostringstream out;
    const std::pair<const char*, const FrameTables::MenuDef*> menus[] = {
        {"main", &FrameTables::MainMenu()},
        {"edit", &FrameTables::EditMenu()},
        {"layer", &FrameTables::LayerMenu()},
        {"point", &FrameTables::PointMenu()},
    };
    for (const auto& [name, menu] : menus) {
        out << "menu " << name << " \"" << Utf8(menu->text) << "\"\n";
        WriteMenu(out, *menu, 1);
    }
    out << "accelerators\n";
    for (const FrameTables::Accelerator& key : FrameTables::Accelerators())
        out << "  " << key.key << (key.control ? " ctrl" : "") << (key.shift ? " shift" : "") << ' '
            << key.command << '\n';
    out << "edit toolbar\n";
    WriteToolbar(out, FrameTables::EditToolbarItems());
    for (int page = 0; page < FrameTables::kPalettePages; ++page) {
        out << "palette " << page << '\n';
        WriteToolbar(out, FrameTables::PalettePage(page));
    }
    out << "select by type\n";
    for (const FrameTables::SelectByType& row : FrameTables::SelectByTypeTable())
        out << "  " << row.command << ' ' << row.classId << '\n';
    out << "tabs";
    for (const int command : FrameTables::MainTabCommands())
        out << ' ' << command;
    out << "\nview tabs";
    for (const int command : FrameTables::ViewTabCommands())
        out << ' ' << command;
    out << '\n';
    return out.str();
}

// A fixture below the source tree; empty when it cannot be read, which no table matches.
inline std::string Fixture(const std::string& relative)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    if (!source)
        return {};
    std::ifstream in(std::string(source) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace FrameTablesText
