#pragma once

// Key codes beyond those the widgets share: the Alt key and the number pad, which the rich-text
// dialog reads to type characters by their codes. The number pad without Num Lock gives the
// navigation codes.
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_MENU = 0x12;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_NUMPAD0 = 0x60; // VK_NUMPAD1 to VK_NUMPAD9 follow it
