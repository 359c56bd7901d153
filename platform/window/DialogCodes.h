#pragma once

// What a control tells the dialog it stands in (Wnd::GetDlgCode), with the platform's values:
// the keys it keeps for itself and the kind of control it is. A window answering any code but
// DLGC_STATIC alone is a tab stop of its dialog; one answering 0 takes no part (a plain window,
// a page, a panel), and the dialog looks at the controls inside it.
constexpr unsigned DLGC_WANTARROWS = 0x0001;
constexpr unsigned DLGC_WANTTAB = 0x0002;
constexpr unsigned DLGC_HASSETSEL = 0x0008;
constexpr unsigned DLGC_RADIOBUTTON = 0x0040;
constexpr unsigned DLGC_WANTCHARS = 0x0080;
constexpr unsigned DLGC_STATIC = 0x0100;
constexpr unsigned DLGC_BUTTON = 0x2000;
// The layer's own: the first radio button of a group (the platform's WS_GROUP on it), and the
// tabs of a tabbed dialog's pages, which Ctrl+Tab and Ctrl+Page Down step (kStepPageMessage).
constexpr unsigned DLGC_GROUPSTART = 0x00010000;
constexpr unsigned DLGC_PAGETABS = 0x00020000;

// Messages the dialog sends its controls. BM_CLICK: Space or the control's mnemonic pressed it,
// as a click does; BM_GETCHECK: 1 when a radio button is the selected one of its group.
constexpr unsigned BM_GETCHECK = 0x00F0;
constexpr unsigned BM_CLICK = 0x00F5;
// To the tabs of the pages: wParam 1 shows the next page, 0 the previous one (both wrap round),
// as a click on its tab does.
constexpr unsigned kStepPageMessage = 0x0400 + 0x1F0;
