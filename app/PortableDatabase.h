// The portable disk: a database not yet synchronised back to this PC.
#pragma once

// True when the start may go on. Asks to synchronise when the marker says
// so, runs the restore tool elevated and waits for it.
bool CheckPortableDatabase();
