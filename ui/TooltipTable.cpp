#include "ui/TooltipTable.h"

#include "core/Caption.h"
#include "core/Edition.h"
#include "core/StringTable.h"

namespace {

// The rows in table order; 1037, 1711 and 1591 appear twice with the same values.
const TooltipRow kRows[] = {
    {57643, 9000, 630}, // Undo
    {57644, 9001, 630}, // Redo
    {57601, 9002, 665}, // Open
    {57603, 9003, 665}, // Save
    {57635, 9004, 623}, // Cut
    {57634, 9005, 623}, // Copy
    {57637, 9006, 623}, // Paste
    {1004, 9007, 622}, // Delete
    {1701, 9008, 617}, // Move
    {1705, 9009, 619}, // Scale
    {1703, 9010, 563}, // Pan
    {1712, 9011, 564}, // Zoom
    {1716, 10502, 569}, // View Height
    {1713, 9012, 566}, // Zoom to Rectangle
    {1904, 9013, 565}, // Zoom to Selection
    {6286, 9014, 641}, // Edit Points
    {1084, 9015, 648}, // Insert Points
    {1086, 9016, 648}, // Delete Points
    {10171, 10170, 692}, // Edit Plant Names
    {3402, 10249, 632}, // Edit Layers
    {1037, 9042, 791}, // Snap and Grid Settings
    {1704, 9033, 618}, // Rotate
    {1045, 9035, 0}, // Print Plan View
    {1714, 9036, 620}, // Offset
    {1711, 9038, 646}, // Bevel Corners
    {1702, 9039, 567}, // Orbit
    {1042, 9040, 791}, // Toggle Grid
    {1016, 9041, 791}, // Toggle Snaps
    {1037, 9042, 791}, // Snap and Grid Settings
    {10371, 10437, 1535}, // Graphics Settings
    {1013, 10438, 793}, // Environment Settings
    {10435, 10436, 1686}, // Pause/Resume Animation
    {1710, 9037, 647}, // Round Corners
    {1711, 9038, 646}, // Bevel Corners
    {1083, 9044, 641}, // Split Object
    {1085, 9045, 641}, // Join Objects
    {8325, 9046, 650}, // Shape Options
    {8406, 9047, 746}, // Edit Edges
    {9313, 9316, 746}, // Edit Coping<#1>
    {9314, 9317, 754}, // Edit Coping<#2>
    {9315, 9318, 748}, // Edit Coping<#3>
    {9319, 9321, 838}, // Edit Border<#4>
    {9320, 9322, 840}, // Edit Border<#5>
    {9325, 9328, 601}, // Edit Border<#3>
    {9324, 9327, 671}, // Edit Border<#2>
    {9323, 9326, 673}, // Edit Border<#1>
    {6514, 9051, 597}, // Toggle Railing
    {6513, 9052, 579}, // Edit Roof Type
    {6316, 9053, 638}, // Line Style
    {8445, 9054, 747}, // Calculate
    {8567, 9055, 749}, // Calculate
    {6502, 9056, 746}, // Edit Depths
    {1003, 9057, 0}, // Bring to Front
    {1008, 9058, 0}, // Send to Back
    {1715, 9059, 621}, // Mirror
    {1239, 9060, 639}, // Add shapes
    {1240, 9061, 639}, // Subtract shapes
    {1241, 9062, 639}, // Intersect shapes
    {1502, 9063, 579}, // House
    {1508, 9064, 581}, // Door
    {1540, 9065, 583}, // Window
    {1503, 9066, 585}, // House light
    {1504, 9067, 587}, // Column
    {1510, 9068, 589}, // Fence
    {1511, 9069, 591}, // Fence Gate
    {1598, 9070, 593}, // Panel Fence
    {1599, 9071, 595}, // Panel Gate
    {1505, 9072, 597}, // Deck
    {1506, 9073, 599}, // Deck Stairs
    {1604, 9655, 1118}, // Railing
    {1522, 9074, 601}, // Patio
    {1523, 9075, 603}, // Patio Stairs
    {1529, 9076, 605}, // Retaining Wall
    {1533, 9077, 800}, // Slope
    {1514, 9078, 802}, // Height Grid
    {1515, 9079, 804}, // Height Map
    {1606, 10004, 1255}, // Height Painter
    {1501, 9080, 806}, // Area Grader
    {1521, 9081, 808}, // Path Grader
    {1566, 9082, 810}, // Contour Line
    {1528, 9083, 671}, // Region
    {1520, 9084, 673}, // Path
    {1509, 9085, 675}, // Edging
    {1609, 10088, 1358}, // Stone Edging
    {1513, 9086, 677}, // Hedge
    {1500, 9087, 679}, // Accessory
    {1517, 9088, 681}, // Landscape Light
    {1530, 9089, 683}, // Rock
    {1531, 9090, 685}, // Rock Border
    {1524, 9091, 687}, // Picture
    {1525, 9092, 689}, // Plant
    {1564, 9093, 693}, // Plant Fill
    {1565, 9094, 695}, // Plant Row
    {1526, 9095, 838}, // Pond
    {1536, 9096, 840}, // Stream
    {1539, 9097, 842}, // Waterfall
    {1512, 9098, 844}, // Fountain
    {1516, 9099, 846}, // Jumping Jet
    {1535, 9100, 848}, // Sprinkler Line
    {1534, 9101, 850}, // Sprinkler Head
    {1542, 9102, 746}, // Pool
    {1543, 9103, 748}, // Pool Decking
    {1545, 9104, 750}, // Pool Stairs
    {1546, 9105, 752}, // Pool Seat
    {1605, 9999, 1285}, // Pool Water
    {1544, 9106, 754}, // Pool Wall
    {1547, 9107, 756}, // Pool Light
    {1548, 9108, 758}, // Pool Accessory
    {1527, 9109, 826}, // Roamview Camera
    {1537, 9110, 828}, // 3D Text
    {1507, 9111, 830}, // 3D Dimension
    {1519, 9112, 832}, // Overlay
    {1518, 9113, 834}, // Lot Boundary
    {1558, 9114, 699}, // Box
    {1559, 9115, 701}, // Ramp
    {1560, 9116, 703}, // Cylinder
    {1561, 9117, 705}, // Extrusion
    {1611, 10463, 1574}, // Animation
    {1562, 9118, 707}, // Lathe
    {1600, 9551, 1135}, // Loft
    {1563, 9119, 709}, // Part
    {1056, 9120, 711}, // Convert to Custom Model
    {1602, 9796, 1124}, // Character
    {9544, 9797, 1128}, // Add solid models
    {9545, 9798, 1128}, // Subtract solid models
    {9546, 9799, 1128}, // Intersect solid models
    {9547, 9800, 1128}, // Clip model
    {9992, 10000, 840}, // Edit Flow Path
    {10005, 10052, 1255}, // Raise/lower
    {10006, 10053, 1255}, // Flatten
    {10059, 10061, 1255}, // Clamp Min
    {10060, 10062, 1255}, // Clamp Max
    {10008, 10055, 1255}, // Roughen
    {10007, 10054, 1255}, // Smooth
    {10009, 10056, 1255}, // Erase
    {10010, 10057, 1255}, // Erase all
    {10298, 10296, 0}, // Edit View
    {1043, 9034, 762}, // Print Plan View
    {1577, 9177, 607}, // Accent Strip
    {1578, 9174, 609}, // Accent Shape
    {1579, 9121, 715}, // Line
    {1580, 9122, 716}, // Curve
    {1581, 9123, 717}, // Arc
    {1597, 9124, 718}, // Circle
    {1582, 9125, 719}, // Ellipse
    {1583, 9126, 720}, // Rectangle
    {1584, 9127, 721}, // Rounded Rectangle
    {1585, 9128, 722}, // Pie
    {1586, 9129, 723}, // Shape
    {1587, 9130, 725}, // Symbol
    {1588, 9131, 727}, // Linear Dimension
    {1589, 9132, 729}, // Radial Dimension
    {1590, 9133, 731}, // Text
    {1591, 9134, 733}, // Label
    {1591, 9134, 733}, // Label
    {1596, 9136, 737}, // Plant Label
    {1595, 9137, 735}, // 3D Label
    {1593, 9138, 739}, // Plant Legend
    {1594, 9306, 1825}, // Corvane Product Legend
    {1592, 9139, 743}, // Embedded Object
    {1569, 9140, 771}, // Road
    {1567, 9141, 773}, // Sidewalk
    {1574, 9142, 775}, // Curb
    {1568, 9143, 777}, // Curb Ramp
    {1570, 9144, 779}, // Road Stripe
    {1573, 9145, 781}, // Road Decal
    {1572, 9146, 783}, // Road Accessory
    {1571, 9147, 785}, // Street Light
    {1576, 9148, 787}, // Guardrail
    {1608, 10607, 1485}, // Strip Light
    {1607, 10606, 1483}, // String Light
};

} // namespace

TooltipEntry MakeTooltipEntry(int commandId, int helpTopic, const std::wstring& menuText, const std::wstring& text)
{
    TooltipEntry entry{commandId, helpTopic, menuText, text};
    if (!text.empty() && text[0] == L'(') {
        const size_t close = text.find(L')');
        if (close != std::wstring::npos) {
            entry.title = menuText + L' ' + text.substr(0, close + 1);
            size_t rest = close + 1;
            while (rest < text.size() && text[rest] == L'\n')
                ++rest;
            entry.body = text.substr(rest);
        }
    }
    return entry;
}

void BuildTooltipTable(std::map<int, TooltipEntry>& table)
{
    const Edition& edition = TheEdition();
    if (edition.tooltipRows)
        BuildTooltipTable(table, std::span(edition.tooltipRows, size_t(edition.tooltipRowCount)), {});
    else
        BuildTooltipTable(table, kRows, {});
}

void BuildTooltipTable(std::map<int, TooltipEntry>& table, std::span<const TooltipRow> rows,
                       std::span<const TooltipMacro> macros)
{
    for (const TooltipRow& row : rows) {
        TooltipEntry entry = MakeTooltipEntry(row.command, row.helpTopic,
                                              GetCommandText(0, static_cast<uint32_t>(row.titleCommand ? row.titleCommand : row.command)),
                                              LoadStr(row.text));
        for (const TooltipMacro& macro : macros) {
            const std::wstring word = macro.word;
            const std::wstring text = LoadStr(macro.text);
            for (size_t at = entry.body.find(word); at != std::wstring::npos; at = entry.body.find(word, at + text.size()))
                entry.body.replace(at, word.size(), text);
        }
        table[row.command] = std::move(entry);
    }
}

namespace {
struct TooltipSource
{
    std::span<const TooltipRow> rows;
    std::span<const TooltipMacro> macros;
    uint32_t footer = 9636;
    bool own = false;
    bool built = false;
    std::map<int, TooltipEntry> table;
};
TooltipSource& Source()
{
    static TooltipSource source;
    return source;
}
} // namespace

uint32_t TooltipFooterText() { return Source().footer; }

void UseTooltipRows(std::span<const TooltipRow> rows, std::span<const TooltipMacro> macros, uint32_t footerText)
{
    TooltipSource& source = Source();
    source.footer = footerText;
    source.rows = rows;
    source.macros = macros;
    source.own = true;
    source.built = false;
    source.table.clear();
}

const std::map<int, TooltipEntry>& TooltipTable()
{
    TooltipSource& source = Source();
    if (!source.built) {
        if (source.own)
            BuildTooltipTable(source.table, source.rows, source.macros);
        else
            BuildTooltipTable(source.table);
        source.built = true;
    }
    return source.table;
}

const TooltipEntry* FindTooltip(int commandId)
{
    const auto& table = TooltipTable();
    const auto it = table.find(commandId);
    return it == table.end() ? nullptr : &it->second;
}
