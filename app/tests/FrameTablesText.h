#pragma once

// Every table of the running edition's frame written out as text, one entry a line, so that a
// test can hold it against the tables as they stand in a fixture: menus indented by depth
// ("-" a separator, "+" a popup), then keys, toolbars, palette pages and select-by-type rows.
#include "app/FrameTables.h"
#include "core/TextConv.h"
#include "ui/Toolbar.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace FrameTablesText {

// UTF-8, each tab written as \t so that an entry stays on its line.
inline std::string Utf8(std::wstring_view text)
{
    std::string out;
    for (const char c : WideToUtf8(text))
        out += c == '\t' ? std::string("\\t") : std::string(1, c);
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
