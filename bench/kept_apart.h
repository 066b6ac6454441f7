#pragma once

// Marks a function that callgrind must see under its own name: never inlined, never merged with
// a twin of the same body. GCC says so with noipa; clang has no such attribute (it would warn and
// ignore it), and noinline suffices there, as clang folds identical functions only when asked.
#if defined(__clang__)
#define PELLORAN_KEPT_APART [[gnu::noinline]]
#else
#define PELLORAN_KEPT_APART [[gnu::noipa]]
#endif
