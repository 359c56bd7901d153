#pragma once

// Command ids of the Edit menu, its accelerators and toolbar buttons, as the main window
// sends them to the design (Scene::OnEditCommand).
namespace EditCommandIds {
constexpr int Delete = 1004;
constexpr int Cut = 57635;
constexpr int Copy = 57634;
constexpr int Paste = 57637;
constexpr int PasteInPlace = 1072;
constexpr int Group = 1005;
constexpr int Ungroup = 1012;
constexpr int BreakSymbol = 1052;
constexpr int SelectAll = 1006;
constexpr int SelectNone = 1007;
constexpr int SelectSimilar = 1064;
constexpr int SelectPlants = 1065;
// Select All by Type: the main window pairs each id of this range with a class id.
constexpr int SelectByTypeFirst = 7500;
constexpr int SelectByTypeLast = 7601;
constexpr int EditPoints = 9967;
constexpr int InsertPoints = 1084;
constexpr int BringToFront = 1003;
constexpr int SendToBack = 1008;
constexpr int BringForward = 1060;
constexpr int SendBackward = 1061;
} // namespace EditCommandIds
