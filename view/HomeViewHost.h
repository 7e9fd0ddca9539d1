// What the home view asks of the window that holds it. The view knows its
// parent by this alone; the main frame answers it.
#pragma once
#include <windows.h>

#include "contracts/KemFrame.h"
#include "framework/AfxString.h"

// Code-entry kinds: the code the typed characters are compared with.
enum { CODE_KIND_START = 1, CODE_KIND_ACCOUNTS = 2, CODE_KIND_STATS = 3 };

class IHomeViewHost {
public:
    // The frame library's window: menus, command buttons, directories,
    // pictures and the data files.
    virtual CKemFrame& KemFrame() = 0;

    // Whether typed characters are being taken as an access code.
    virtual bool IsCodeEntry() const = 0;
    // Starts code entry of the given kind with an empty buffer.
    virtual void StartCodeEntry(int nKind) = 0;
    // The stored codes that protect the accounts and the statistics menus.
    virtual const CString& AccountsCode() const = 0;
    virtual const CString& StatsCode() const = 0;

    // The hand cursor over the actions picture.
    virtual HCURSOR ZoneCursor() const = 0;
    // The font of the edition label.
    virtual HFONT TextFont() const = 0;

    // Ends the day when nCommand's button is the exit command: the clean-up
    // runs and the holder's window, this view with it, is destroyed. False
    // (and nothing done) for any other command.
    virtual bool EndDayOnExitCommand(WPARAM nCommand) = 0;

protected:
    ~IHomeViewHost() = default;
};
