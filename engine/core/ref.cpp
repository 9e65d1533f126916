/*
 * Reports the dereference of a dead or empty Ref on standard error and ends the process.
 */
#include "engine/core/ref.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void deadRefDereferenced(const Life* life) {
    // Null means the Ref was never bound to an object, or was reset.
    if (!life)
        std::fprintf(stderr, "fatal: an empty Ref was dereferenced\n");
    else if (life->name.empty())
        std::fprintf(stderr, "fatal: a Ref to a destroyed object was dereferenced\n");
    else
        std::fprintf(stderr, "fatal: a Ref to the destroyed %s was dereferenced\n", life->name.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
