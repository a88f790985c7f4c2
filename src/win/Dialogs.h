// Dialogs, their controls and message boxes.
//
// A dialog is written as C++ data: a DialogTemplate in dialog units (a quarter of the system
// font's average character width across, an eighth of its height down) with its controls,
// registered by name or number and run with DialogBox (modal: the owner is disabled and a
// nested message loop runs until EndDialog) or CreateDialog (modeless: the program's loop
// hands its messages to IsDialogMessage). The dialog procedure sees WM_INITDIALOG and the
// controls' WM_COMMAND notifications, and returns TRUE for what it handled.
//
// The controls are window classes of the layer: "button", "edit", "static", "listbox" and
// "scrollbar", each a window procedure with the messages and notifications that the
// program's dialog procedures use, drawn in black and white like the program's map, with the
// layer's system font.
//
// Messages that carry a pointer (LB_ADDSTRING, LB_GETTEXT, EM_REPLACESEL, LB_DIR, ...) carry
// a ticket from PointerToLParam (win/User.h), as WM_SETTEXT does.
//
// Start reading at src/win/dlg/DialogManager.cpp (creation and the modal loop), then
// DialogKeys.cpp (IsDialogMessage), then the control that interests you (Button.cpp,
// Edit.cpp, ListBox.cpp, ScrollBar.cpp, Static.cpp) and MessageBox.cpp.
#pragma once

#include "win/Types.h"

#include <cstddef>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Templates.

// Dialog styles, besides the WS_ window styles.
constexpr DWORD DS_ABSALIGN = 0x0001;   // x, y are screen positions, not from the owner
constexpr DWORD DS_MODALFRAME = 0x0080; // a double frame (the look of WS_DLGFRAME)

// One control of a dialog template. Positions and sizes in dialog units.
struct DialogItemTemplate {
    const char* className; // "button", "edit", "static", "listbox", "scrollbar" or registered
    const char* text;      // caption or initial text; may be null
    int id;                // control id; -1 (or 0) for controls the program does not address
    int16_t x, y, cx, cy;  // dialog units
    DWORD style;           // WS_ and control styles; WS_CHILD and WS_VISIBLE are added
};

struct DialogTemplate {
    DWORD style;          // WS_POPUP, WS_DLGFRAME or WS_CAPTION, WS_SYSMENU, DS_ styles
    int16_t x, y, cx, cy; // dialog units, from the owner's client area (or the screen)
    const char* caption;  // null: no caption
    const DialogItemTemplate* items;
    std::size_t count;
};

template <std::size_t N>
constexpr DialogTemplate DialogOf(DWORD style, int16_t x, int16_t y, int16_t cx, int16_t cy,
                                  const char* caption, const DialogItemTemplate (&items)[N]) {
    return {style, x, y, cx, cy, caption, items, N};
}

// Templates are registered with the layer's resources under a name or a number, as
// RegisterTemplateResource(RT_DIALOG, MAKEINTRESOURCE(4), &dialog4), and found by DialogBox
// and CreateDialog under the same name.

// ---------------------------------------------------------------------------------------------
// Dialog manager.

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Runs the dialog modally: the owner is disabled and input to every other window of the
// program is refused until EndDialog. Returns the EndDialog result, or -1 when the dialog
// cannot be made.
int DialogBox(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure);
int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                      DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure,
                   LPARAM initParam);
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                           DLGPROC procedure, LPARAM initParam);
// Makes a modeless dialog; it shows when its template has WS_VISIBLE. Returns the dialog
// window, 0 on failure.
HWND CreateDialog(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure);
HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                          DLGPROC procedure);
HWND CreateDialogParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure,
                       LPARAM initParam);
// Ends a modal dialog with `result` (its loop returns once the current message is handled).
// A modeless dialog is destroyed by DestroyWindow instead.
BOOL EndDialog(HWND dialog, int result);
// Handles the keyboard of a dialog and dispatches every other message for it; FALSE for
// messages of other windows. Tab and Shift+Tab go through the WS_TABSTOP controls (into a
// radio group: to its checked button), arrows through a WS_GROUP (choosing radio buttons as
// they go), Enter is the focused push button or else the default one (IDOK when there is
// none), Escape is IDCANCEL; Alt+letter chooses the control with that mnemonic, and so does
// the letter alone where the focus is not on a control that takes characters (an edit).
// A label's mnemonic moves the focus to the control after it.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
// The handling of dialog messages that the dialog procedure leaves (returns FALSE for).
// Closing the dialog (WM_CLOSE: a click on the caption's close box, or Alt+F4, with
// WS_SYSMENU) is the command IDCANCEL, as Escape is.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, const char* text);
// Copies at most size - 1 characters and a NUL. Returns the characters copied.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads a decimal number after leading blanks: an optional "-" when signed, digits, then
// trailing blanks only. A value outside -32768..32767 (signed) or 0..65535 (unsigned) does
// not translate. `translated` (may be null) tells whether it did; the value is 0 when not.
// A negative value comes back sign-extended (-1 is 0xFFFFFFFF): it reads the same kept in an
// int or in an int16_t.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks the others of first..last.
void CheckRadioButton(HWND dialog, int first, int last, int check);
// The next (or with `previous` the previous) WS_TABSTOP control from `control`, wrapping.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) control of `control`'s WS_GROUP, wrapping within the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Converts a rectangle from dialog units to pixels.
void MapDialogRect(HWND dialog, RECT* rect);
// The system font's base units: LOWORD horizontal, HIWORD vertical, pixels.
DWORD GetDialogBaseUnits();

// Dialog manager messages and codes.
constexpr UINT DM_GETDEFID = 0x0400; // HIWORD DC_HASDEFID, LOWORD the default button id
constexpr UINT DM_SETDEFID = 0x0401;
constexpr WORD DC_HASDEFID = 0x534B;

constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;

// ---------------------------------------------------------------------------------------------
// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_TYPEMASK = 0x0F;
constexpr DWORD BS_LEFTTEXT = 0x20;

constexpr UINT BM_GETCHECK = 0x0400;
constexpr UINT BM_SETCHECK = 0x0401;
constexpr UINT BM_GETSTATE = 0x0402; // bits: 0x03 check, 0x04 pushed, 0x08 focus
constexpr UINT BM_SETSTATE = 0x0403; // wParam nonzero: drawn pushed
constexpr UINT BM_SETSTYLE = 0x0404;
constexpr UINT BM_CLICK = 0x0405; // as if clicked: pushes, releases and notifies

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
constexpr UINT BST_PUSHED = 4;
constexpr UINT BST_FOCUS = 8;

constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;

// ---------------------------------------------------------------------------------------------
// Static controls.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03; // the text names an icon resource
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_TYPEMASK = 0x1F;
// One line; a text too wide for it shows "..." and as much of its end as fits (a path's end
// tells more than its start).
constexpr DWORD SS_STARTELLIPSIS = 0x40;
constexpr DWORD SS_NOPREFIX = 0x80; // "&" is shown as it is

// ---------------------------------------------------------------------------------------------
// Edit controls (single line).
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;

constexpr UINT EM_GETSEL = 0x0400; // LOWORD start, HIWORD end (after the last selected)
constexpr UINT EM_SETSEL = 0x0401; // lParam: LOWORD start, HIWORD end; end 0xFFFF: the end
constexpr UINT EM_GETMODIFY = 0x0408;
constexpr UINT EM_SETMODIFY = 0x0409;
constexpr UINT EM_REPLACESEL = 0x0412; // lParam: the new text
constexpr UINT EM_LIMITTEXT = 0x0415;  // wParam: the most characters; 0 for no limit

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// ---------------------------------------------------------------------------------------------
// List boxes.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

constexpr UINT LB_ADDSTRING = 0x0401;
constexpr UINT LB_INSERTSTRING = 0x0402;
constexpr UINT LB_DELETESTRING = 0x0403;
constexpr UINT LB_RESETCONTENT = 0x0405;
constexpr UINT LB_SETSEL = 0x0406; // wParam on/off, lParam item, -1 (or 0xFFFF) for all
constexpr UINT LB_SETCURSEL = 0x0407;
constexpr UINT LB_GETSEL = 0x0408;
constexpr UINT LB_GETCURSEL = 0x0409;
constexpr UINT LB_GETTEXT = 0x040A; // the buffer must hold LB_GETTEXTLEN + 1; see GetListBoxText
constexpr UINT LB_GETTEXTLEN = 0x040B;
constexpr UINT LB_GETCOUNT = 0x040C;
constexpr UINT LB_SELECTSTRING = 0x040D;
constexpr UINT LB_DIR = 0x040E; // wParam DDL_ attributes, lParam the pattern
constexpr UINT LB_GETTOPINDEX = 0x040F;
constexpr UINT LB_FINDSTRING = 0x0410;
constexpr UINT LB_GETSELCOUNT = 0x0411;
constexpr UINT LB_GETSELITEMS = 0x0412; // the selected among the first 32,768 items
constexpr UINT LB_SETTOPINDEX = 0x0418;
constexpr UINT LB_SETCARETINDEX = 0x041F;
constexpr UINT LB_GETCARETINDEX = 0x0420;

// LB_GETTEXT with the buffer's size: copies at most size - 1 characters and a NUL; returns
// the characters copied, or LB_ERR for an index that is not there (the buffer then empty).
// Both reach every item, also those beyond the 32,767 that a position in wParam reaches.
int GetListBoxText(HWND list, int index, char* buffer, int size);
// LB_GETSEL: 1 for a selected item, 0 for another, LB_ERR for an index that is not there.
int GetListBoxSel(HWND list, int index);

constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

constexpr WORD LBN_ERRSPACE = 0xFFFE;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// ---------------------------------------------------------------------------------------------
// Scroll bars: the controls (class "scrollbar") and the calls on them.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

// `bar` is SB_CTL for a scroll bar control. Ranges may be negative (-20 to 20); the position
// is kept within the range.
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
int SetScrollPos(HWND window, int bar, int position, BOOL redraw); // the old position
int GetScrollPos(HWND window, int bar);
void GetScrollRange(HWND window, int bar, int* minimum, int* maximum);

// ---------------------------------------------------------------------------------------------
// Message boxes.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;

// The caption a box without one shows.
constexpr const char* kMessageBoxDefaultCaption = "Error";

// Shows a modal message box: its text (lines split at "\n"), the caption (null: "Error"),
// an icon and buttons as `style` says. Enter chooses the default button; Escape chooses
// Cancel, else No, else OK; Y and N (the underlined letters of "&Yes" and "&No") choose
// those buttons. The box is centred on the screen. Returns
// IDOK, IDCANCEL, IDYES or IDNO; 0 when the box cannot be made.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Every box shown, for tests: win/user/Hooks.h has the observer that sees each box before it
// shows (and may answer it at once); the log keeps what was shown and how it was answered.
struct MessageBoxInfo {
    HWND owner;
    std::string text;
    std::string caption; // as shown: "Error" for a box without caption
    UINT style;
    int result; // the answer; 0 while the box is open
};
const std::vector<MessageBoxInfo>& MessageBoxLog();
void ClearMessageBoxLog();
