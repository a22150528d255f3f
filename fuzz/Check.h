// The fuzz targets' invariant check: a violated invariant names itself and aborts, so libFuzzer keeps
// the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace quorby {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant violated: %s\n", what);
    std::abort();
}

} // namespace quorby

#define CHECK(cond)                                                                                          \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            ::quorby::Fail(#cond);                                                                           \
        }                                                                                                    \
    } while (0)
