// Answers every message box this thread opens, as it opens (a WH_CBT hook on
// HCBT_ACTIVATE), and remembers its caption, text and icon. A test takes the
// boxes it expects; any box left when the recorder goes is a failure of the
// test, so that no box passes unseen.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CMessageBoxRecorder {
public:
    enum Icon { ICON_NONE, ICON_INFORMATION, ICON_STOP, ICON_EXCLAMATION, ICON_QUESTION, ICON_OTHER };
    struct Box {
        std::string caption;
        std::string text;
        Icon icon;
    };

    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    // The button pressed in the next boxes (IDOK, IDYES, IDNO...); a box
    // without it gets its OK button.
    void AnswerWith(int nId) { m_nAnswer = nId; }
    // The boxes shown since the last Take, which are then expected.
    std::vector<Box> Take();

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    HHOOK m_hHook = nullptr;
    int m_nAnswer = IDOK;
    std::vector<Box> m_boxes;
};
