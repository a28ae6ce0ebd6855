// Invariants the code relies on and nothing else checks, stated where they are relied on.
// ENGINE_ASSERT(condition, what) in a debug build stops the program with the file, the line
// and `what` (what should have held, and where to look) when the condition is false; a
// release build compiles it away, condition included, so the condition must have no effect.
#pragma once

namespace engine {

[[noreturn]] void failAssertion(const char* file, int line, const char* condition,
                                const char* what);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, what) ((void)0)
#else
#define ENGINE_ASSERT(condition, what) \
    ((condition) ? (void)0 : ::engine::failAssertion(__FILE__, __LINE__, #condition, what))
#endif
