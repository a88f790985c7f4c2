// The dialog manager: making a dialog from its template, the dialog window's procedure with
// the default handling that dialog procedures fall back to, and the modal loop of DialogBox.
//
// Start reading at CreateDialogFromTemplate: the dialog window is made in pixels from the
// template's dialog units, its controls in template order, then WM_INITDIALOG goes to the
// dialog procedure with the first tab stop, which gets the focus when the procedure returns
// TRUE. DialogBox then disables the owner and runs a nested loop until EndDialog; input
// meant for any window outside the dialog is dropped meanwhile.
#include "win/Kernel.h"
#include "win/dlg/Controls.h"
#include "win/dlg/DialogTable.h"
#include "win/dlg/MenuTable.h"
#include "win/user/Hooks.h"
#include "win/user/WindowSlots.h"

#include <algorithm>
#include <cctype>

using namespace dlg;

namespace {

// Matches the built-in names without regard to case. A match returns the shared constant and any
// other name comes back as the caller's own pointer, so the result never points into the local
// copy.
const char* ControlClassName(const char* name) {
    if (name == nullptr) return kStaticClass;
    std::string lower = name;
    // The cast to unsigned char matters: std::tolower is undefined for the negative values that
    // plain char can give.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known :
         {kButtonClass, kEditClass, kStaticClass, kListBoxClass, kScrollBarClass}) {
        if (lower == known) return known;
    }
    return name;
}

// WS_VISIBLE is taken out so that the window is made hidden; the callers show it once its controls
// exist and WM_INITDIALOG has been answered. A dialog that is not a child becomes a popup.
DWORD DialogWindowStyle(const DialogTemplate& dialog) {
    DWORD style = dialog.style & ~WS_VISIBLE;
    if ((style & WS_CHILD) == 0) style |= WS_POPUP;
    if (dialog.caption != nullptr) {
        // WS_CAPTION already includes the WS_DLGFRAME bit, so DS_MODALFRAME needs handling only
        // when there is no caption.
        style |= WS_CAPTION;
    } else if ((style & DS_MODALFRAME) != 0) {
        style |= WS_DLGFRAME;
    }
    return style;
}

// The window rectangle of a dialog whose client area is the template's size, placed at the
// template's position from the owner's client area (or the screen) and kept on the screen.
RECT DialogWindowRect(const DialogTemplate& dialog, DWORD style, HWND owner) {
    int width = std::max(0, DialogUnitsToPixelsX(dialog.cx));
    int height = std::max(0, DialogUnitsToPixelsY(dialog.cy));
    RECT frame = MakeRect(0, 0, width, height);
    // The rectangle grows outwards from the client area, so its left and top may turn negative.
    // Only its width and height are used below; the template position is where the window's outer
    // corner goes, not its client area.
    AdjustWindowRect(&frame, style, FALSE);
    POINT origin{static_cast<int16_t>(DialogUnitsToPixelsX(dialog.x)),
                 static_cast<int16_t>(DialogUnitsToPixelsY(dialog.y))};
    // Without an owner, or with DS_ABSALIGN, the position is already in screen coordinates.
    if (owner != 0 && (dialog.style & DS_ABSALIGN) == 0) ClientToScreen(owner, &origin);
    int w = frame.right - frame.left;
    int h = frame.bottom - frame.top;
    // On a screen 640 wide, a window of 200 placed at 500 moves to 440. One wider than the screen
    // starts at 0, because the inner max keeps the upper bound from falling below the lower one.
    int x = std::clamp<int>(origin.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    int y = std::clamp<int>(origin.y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    return MakeRect(x, y, x + w, y + h);
}

// A template without an item array is valid only if its count is zero. The first control that
// cannot be made stops the work, and the caller then destroys the dialog.
bool CreateControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance) {
    if (dialogTemplate.items == nullptr) return dialogTemplate.count == 0;
    for (std::size_t i = 0; i < dialogTemplate.count; ++i) {
        const DialogItemTemplate& item = dialogTemplate.items[i];
        // Controls are made visible at once; they do not show while the dialog itself is hidden,
        // and the tab stop search accepts only controls with WS_VISIBLE.
        DWORD style = item.style | WS_CHILD | WS_VISIBLE;
        // For a child window the menu argument of CreateWindow carries the control's id.
        HMENU id = static_cast<HMENU>(item.id & 0xFFFF);
        HWND control =
            CreateWindow(ControlClassName(item.className), item.text != nullptr ? item.text : "",
                         style, DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
                         DialogUnitsToPixelsX(item.cx), DialogUnitsToPixelsY(item.cy), dialog, id,
                         instance, nullptr);
        if (control == 0) return false;
        // This list keeps the template order, which DialogControls puts first and which therefore
        // decides the order of Tab, arrows and mnemonics.
        FindDialog(dialog)->controls.push_back(control);
    }
    return true;
}

HWND FirstTabStop(HWND dialog) {
    // No control to start from makes the search begin before the first one, so index 0 is tried
    // first. The result is 0 if no visible, enabled tab stop exists.
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    return first;
}

// The dialog procedure is called directly, so its answer reaches this code as the focus decision
// and WM_INITDIALOG does not fall through to DefDlgProc. Without a procedure the first tab stop
// gets the focus.
void InitialiseDialog(HWND dialog, LPARAM initParam) {
    HWND first = FirstTabStop(dialog);
    DialogState* state = FindDialog(dialog);
    BOOL setFocus = TRUE;
    if (state != nullptr && state->procedure != nullptr) {
        setFocus = state->procedure(dialog, WM_INITDIALOG, first, initParam);
    }
    // A hidden dialog cannot take the focus yet: it goes to the control when the dialog is
    // first activated (RestoreFocus).
    state = FindDialog(dialog);
    // The procedure may have destroyed the dialog, so the record is looked up again before it is
    // used.
    if (state == nullptr) return;
    HWND focus = GetFocus();
    // The first tab stop was found before the procedure ran, which may have destroyed it since.
    if (setFocus && first != 0 && IsWindow(first)) {
        FocusControl(first);
        // Setting the focus sends messages to other code, so the earlier pointer is not relied on
        // here either.
        state = FindDialog(dialog);
        if (state != nullptr) state->initialFocus = first;
    } else if (IsChild(dialog, focus)) {
        // The focus is already on a control of the dialog, such as one the procedure chose before
        // returning FALSE: remember that choice for the first activation.
        state->initialFocus = focus;
    }
}

// Makes the dialog with its controls and leaves it hidden; showing it is up to the callers. A null
// template gives 0, so the result of a failed resource lookup can be passed in unchecked.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                              DLGPROC procedure, LPARAM initParam) {
    EnsureControlClasses();
    InstallMenuHooks();
    if (dialogTemplate == nullptr) return 0;
    DWORD style = DialogWindowStyle(*dialogTemplate);
    RECT place = DialogWindowRect(*dialogTemplate, style, owner);
    const char* caption = dialogTemplate->caption != nullptr ? dialogTemplate->caption : "";
    HWND dialog =
        CreateWindow(kDialogClass, caption, style, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, owner, 0, instance, nullptr);
    if (dialog == 0) return 0;
    // The procedure is attached after the window is made but before its controls, so messages that
    // controls send to the dialog while being created can reach it ahead of WM_INITDIALOG.
    ResetSlot<DialogState>(dialog).procedure = procedure;
    if (!CreateControls(dialog, *dialogTemplate, instance)) {
        // Destroying the dialog also destroys the controls made so far, since they are its
        // children.
        DestroyWindow(dialog);
        return 0;
    }
    InitialiseDialog(dialog, initParam);
    return dialog;
}

const DialogTemplate* FindDialogTemplate(const char* name) {
    return static_cast<const DialogTemplate*>(FindTemplateResource(RT_DIALOG, name));
}

// Covers keys, mouse messages in the client area and mouse messages on the frame. Anything else,
// such as WM_PAINT and WM_TIMER, does not count, so windows behind a modal dialog go on painting.
bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK);
}

bool BelongsTo(HWND dialog, HWND window) {
    return window == dialog || IsChild(dialog, window);
}

// Input for windows outside the modal dialog is dropped; the dialog's own messages go
// through its keyboard handling.
bool ModalFilter(MSG* message, void* context) {
    // The context is the address of the dialog handle held by RunDialogModally, which stays valid
    // for as long as the loop runs.
    HWND dialog = *static_cast<HWND*>(context);
    if (IsInputMessage(message->message) && !BelongsTo(dialog, message->hwnd)) {
        // Only a left button press beeps; mouse moves, keys and releases are dropped silently.
        if (message->message == WM_LBUTTONDOWN || message->message == WM_NCLBUTTONDOWN) {
            MessageBeep(0);
        }
        return true;
    }
    // IsDialogMessage has already translated and dispatched a message for which it returns TRUE.
    // Messages for other windows that are not input give FALSE and are left to the loop.
    return IsDialogMessage(dialog, message) != FALSE;
}

// The window that a modal dialog disables: the top-level window of the one it was given.
HWND TopLevelOwner(HWND owner) {
    // Disabling only a child window would leave the rest of its top-level window open to input.
    while (owner != 0 && (WindowStyle(owner) & WS_CHILD) != 0)
        owner = GetParent(owner);
    return owner;
}

// The loop's flag lives in this function's frame and the dialog record points to it, so that
// EndDialog or the end of the window can stop the loop. The pointer must not outlive this call.
// The result is -1 if the record is gone by the end.
int RunDialogModally(HWND dialog, HWND owner) {
    owner = TopLevelOwner(owner);
    DialogState* state = FindDialog(dialog);
    if (state == nullptr) return -1;
    // EndDialog may have been called during WM_INITDIALOG. The flag then starts out true, the loop
    // is skipped and the stored result is still returned.
    bool done = state->ended;
    state->modalDone = &done;
    // An owner that was disabled before, for instance by an outer modal dialog, must stay so
    // afterwards; hence only a change made here is undone.
    bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    HWND context = dialog;
    if (!done) RunModalLoop(&done, ModalFilter, &context);
    // The dialog may have been destroyed inside the loop, so the old pointer cannot be used.
    state = FindDialog(dialog);
    int result = state != nullptr ? state->result : -1;
    if (state != nullptr) state->modalDone = nullptr;
    // Enable the owner before the dialog goes away: a disabled window cannot take over the
    // activation, and the system would pick some other window.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (owner != 0 && IsWindow(owner)) SetActiveWindow(owner);
    return result;
}

// DM_GETDEFID: the id given by DM_SETDEFID, else the template's default push button.
LRESULT DefaultButtonId(HWND dialog) {
    DialogState* state = FindDialog(dialog);
    // A stored id of 0 means that none was set, and the controls are then asked in dialog order
    // for the first default push button. If there is none either, the result is 0 and, lacking
    // DC_HASDEFID, makes the Enter key fall back to IDOK.
    if (state != nullptr && state->defaultId != 0) {
        return MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID);
    }
    for (HWND control : DialogControls(dialog)) {
        LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
        if ((code & DLGC_DEFPUSHBUTTON) != 0) {
            return MAKELONG(static_cast<WORD>(GetDlgCtrlID(control)), DC_HASDEFID);
        }
    }
    return 0;
}

// Records the id only; no button is redrawn or changes its style. Setting 0 brings back the search
// through the controls.
LRESULT SetDefaultButtonId(HWND dialog, WPARAM id) {
    DialogState* state = FindDialog(dialog);
    if (state != nullptr) state->defaultId = id;
    return TRUE;
}

// Closing a dialog (the close box, Alt+F4) is the command IDCANCEL, as Escape is.
LRESULT CloseDialog(HWND dialog) {
    // The dialog need not have a cancel button: the handle is then 0 and the command is sent all
    // the same. Nothing is destroyed here, so the dialog closes only if its procedure acts on
    // IDCANCEL.
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
    return 0;
}

// Picks the focus in three steps: the control remembered from initialisation, then the one that
// had the focus when the dialog was last deactivated, then the first tab stop.
LRESULT RestoreFocus(HWND dialog) {
    DialogState* state = FindDialog(dialog);
    if (state != nullptr && state->initialFocus != 0) {
        HWND initial = state->initialFocus;
        // Cleared before the focus moves, so it serves once and a nested call caused by the focus
        // change does not use it again.
        state->initialFocus = 0;
        if (IsWindow(initial) && IsChild(dialog, initial)) {
            FocusControl(initial);
            return 0;
        }
    }
    HWND target =
        state != nullptr && IsWindow(state->lastFocus) && IsChild(dialog, state->lastFocus)
            ? state->lastFocus
            : FirstTabStop(dialog);
    // Plain SetFocus, unlike FocusControl, sends no EM_SETSEL, so an edit control's selection is
    // not replaced when the user comes back to the dialog.
    if (target != 0) SetFocus(target);
    return 0;
}

LRESULT Activate(HWND dialog, WPARAM state, LPARAM lParam) {
    DialogState* record = FindDialog(dialog);
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        // A focus that lies outside the dialog is not stored, so the earlier remembered control
        // stays in place.
        if (record != nullptr && IsChild(dialog, focus)) record->lastFocus = focus;
        return DefWindowProc(dialog, WM_ACTIVATE, state, lParam);
    }
    // The default handling comes first because it gives the focus to the dialog window itself;
    // done afterwards, it would take it away from the control chosen by RestoreFocus.
    DefWindowProc(dialog, WM_ACTIVATE, state, lParam);
    return RestoreFocus(dialog);
}

LRESULT EraseDialog(HWND dialog, WPARAM wParam) {
    HDC dc = static_cast<HDC>(wParam);
    RECT client;
    GetClientRect(dialog, &client);
    FillWhite(dc, client);
    // A nonzero answer tells BeginPaint that the background is done.
    return 1;
}

// A modal loop still running on the dialog ends with it.
LRESULT EndModalLoop(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = FindDialog(dialog);
    if (state != nullptr && state->modalDone != nullptr) {
        *state->modalDone = true;
        // The flag belongs to the frame of RunDialogModally, so the link is cut as soon as it has
        // been set.
        state->modalDone = nullptr;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

// The answer a dialog procedure gives for the few messages whose result is not TRUE/FALSE.
LRESULT ProcedureResult(BOOL handled) {
    return handled;
}

} // namespace

DialogState* dlg::FindDialog(HWND dialog) {
    return FindSlot<DialogState>(dialog);
}

// Controls from the template come first, in template order, then children added later, in window
// order. The result is a copy, so messages sent while walking it cannot upset the iteration,
// though a control in it may be destroyed meanwhile.
std::vector<HWND> dlg::DialogControls(HWND dialog) {
    std::vector<HWND> controls;
    DialogState* state = FindDialog(dialog);
    if (state != nullptr) {
        for (HWND control : state->controls) {
            // Entries are not removed from the record when a control is destroyed or moved to
            // another parent, so they are filtered here.
            if (IsWindow(control) && GetParent(control) == dialog) controls.push_back(control);
        }
    }
    for (HWND child = GetWindow(dialog, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // Template controls are children of the dialog too and would otherwise be listed twice.
        if (std::find(controls.begin(), controls.end(), child) == controls.end()) {
            controls.push_back(child);
        }
    }
    return controls;
}

// After the focus moves, a control that reports DLGC_HASSETSEL gets its whole text selected, so
// that typing replaces it. The selection runs from the low word, 0, to the high word, 0xFFFF.
void dlg::FocusControl(HWND control) {
    SetFocus(control);
    LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    if ((code & DLGC_HASSETSEL) != 0) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

// The dialog procedure sees each message first, once it is attached. A nonzero answer skips
// DefDlgProc altogether, including its focus handling on WM_ACTIVATE and the ending of the modal
// loop on WM_NCDESTROY.
LRESULT dlg::DIALOGWNDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = FindDialog(dialog);
    if (state != nullptr && state->procedure != nullptr) {
        BOOL handled = state->procedure(dialog, message, wParam, lParam);
        if (handled) return ProcedureResult(handled);
    }
    return DefDlgProc(dialog, message, wParam, lParam);
}

// WM_CLOSE is turned into a WM_COMMAND sent to the dialog, so the dialog procedure is entered
// again, with IDCANCEL, before this returns.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: return CloseDialog(dialog);
    case WM_SETFOCUS: return RestoreFocus(dialog);
    case WM_ACTIVATE: return Activate(dialog, wParam, lParam);
    case WM_ERASEBKGND: return EraseDialog(dialog, wParam);
    case DM_GETDEFID: return DefaultButtonId(dialog);
    case DM_SETDEFID: return SetDefaultButtonId(dialog, wParam);
    case WM_NCDESTROY: return EndModalLoop(dialog, message, wParam, lParam);
    default: return DefWindowProc(dialog, message, wParam, lParam);
    }
}

HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                          DLGPROC procedure) {
    HWND window = CreateDialogFromTemplate(instance, dialog, owner, procedure, 0);
    // The style is read from the template because the window was made without WS_VISIBLE.
    if (window != 0 && dialog != nullptr && (dialog->style & WS_VISIBLE) != 0) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

HWND CreateDialogParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure,
                       LPARAM initParam) {
    const DialogTemplate* dialog = FindDialogTemplate(name);
    HWND window = CreateDialogFromTemplate(instance, dialog, owner, procedure, initParam);
    // A window exists only if the template was found, so `dialog` cannot be null once the first
    // test has passed.
    if (window != 0 && (dialog->style & WS_VISIBLE) != 0) ShowWindow(window, SW_SHOW);
    return window;
}

HWND CreateDialog(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure) {
    return CreateDialogParam(instance, name, owner, procedure, 0);
}

// Returns -1 when the dialog cannot be made, so a procedure that ends with -1 cannot be told apart
// from that. WS_VISIBLE in the template makes no difference here, as the modal run always shows
// the window.
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                           DLGPROC procedure, LPARAM initParam) {
    HWND window = CreateDialogFromTemplate(instance, dialog, owner, procedure, initParam);
    return window == 0 ? -1 : RunDialogModally(window, owner);
}

int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                      DLGPROC procedure) {
    return DialogBoxIndirectParam(instance, dialog, owner, procedure, 0);
}

int DialogBoxParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure,
                   LPARAM initParam) {
    HWND window =
        CreateDialogFromTemplate(instance, FindDialogTemplate(name), owner, procedure, initParam);
    return window == 0 ? -1 : RunDialogModally(window, owner);
}

int DialogBox(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure) {
    return DialogBoxParam(instance, name, owner, procedure, 0);
}

// Does not destroy the window, so the dialog procedure can go on using it after the call. For a
// modal dialog RunDialogModally destroys it after the loop.
BOOL EndDialog(HWND dialog, int result) {
    DialogState* state = FindDialog(dialog);
    if (state == nullptr) return FALSE;
    state->result = result;
    state->ended = true;
    if (state->modalDone != nullptr) {
        *state->modalDone = true;
    } else {
        // No loop is running: a modeless dialog is only hidden and still exists, while one ended
        // during WM_INITDIALOG has `ended` set for RunDialogModally to find.
        ShowWindow(dialog, SW_HIDE);
    }
    return TRUE;
}
