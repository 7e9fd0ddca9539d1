#include "ChildView.h"

void CChildView::LaunchTaskCompanion()
{
    // Starting the task companion, or bringing it forward, comes later.
}
