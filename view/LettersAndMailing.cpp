#include "frame/MainFrame.h"

// Letters and mailing hand off the current patient to the letters editor or
// the mailing tool; the hand-off files come with those tools.
void CMainFrame::OpenLettersAndMailing() {}
