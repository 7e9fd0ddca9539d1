/*
 * The clock shim's counterpart for 64-bit programs of a test run (the shell,
 * CTest, the Wine server): they find a library under the preloaded name
 * and leave their clock alone. Only the 32-bit Wine processes move.
 */
int mivora_clock_shim_absent;
