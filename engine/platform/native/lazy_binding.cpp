// The binder behind the entry points that cmake/lazy-library.cmake generates for a library the
// program calls but does not record as needed (SDL: a run that never opens a window, draws or
// reads a game controller never maps it, nor the fifty libraries it brings). The first call of
// each function comes here once; later calls jump straight to the library.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Nothing can be returned to a caller that expects the library's own result: stop with the
// loader's words, as the loader itself stops at start-up when a linked library is missing.
[[noreturn]] void cannotBind(const char* what, const char* name, const char* soname) {
    const char* why = dlerror();
    std::fprintf(stderr, "shamble: %s %s in %s: %s\n", what, name, soname, why ? why : "not found");
    std::fflush(stderr);
    std::_Exit(127);
}

}  // namespace

// slot: the function's jump slot; name: its symbol; soname: the library; handle: the library's
// handle, null until opened. Two threads making a first call at once both open (the loader
// counts the second) and store the same address, so no lock is needed.
extern "C" void* shamble_lazy_bind(void** slot, const char* name, const char* soname, void** handle) {
    std::atomic_ref<void*> library(*handle);
    void* lib = library.load(std::memory_order_acquire);
    if (!lib) {
        lib = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
        if (!lib) cannotBind("cannot open the library for", name, soname);
        library.store(lib, std::memory_order_release);
    }
    void* f = dlsym(lib, name);
    if (!f) cannotBind("no function", name, soname);
    std::atomic_ref<void*>(*slot).store(f, std::memory_order_release);
    return f;
}
