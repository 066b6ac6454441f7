// Linked into every program of a sanitizer build. fontconfig keeps its configuration and caches
// for the life of the process and frees them only on FcFini, which a program that may still hold
// its fonts cannot call safely; its allocations are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
