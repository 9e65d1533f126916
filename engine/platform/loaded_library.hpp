#pragma once
// A shared library opened at run time rather than linked, for libraries that many runs never
// need (the sound mixer, the image and font libraries with the dozens of codec and shaping
// libraries they bring): the dynamic loader then neither maps nor relocates them at start-up.
// Functions are bound by name into a table whose types come from the library's own header,
// so a renamed or retyped function is a build error, not a crash at its first call. Once
// opened, a library stays loaded for the rest of the process (its objects outlive any user).
#include <SDL_error.h>

#include <string>

namespace engine {

class LoadedLibrary {
public:
    // Opens file (a soname such as "libSDL2_ttf-2.0.so.0"); error() says why when it cannot.
    explicit LoadedLibrary(const char* file);
    bool ok() const { return handle_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }

    // Binds one function; false (with error() naming it) when the library lacks it.
    template <class F>
    bool bind(const char* name, F& slot) {
        slot = reinterpret_cast<F>(symbol(name));
        return slot != nullptr;
    }

private:
    void* symbol(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

// A library's table, opened and filled at the first call and kept for the process (never
// freed: objects the library made may be freed by other statics at exit). bindAll binds every
// function of the table (and may start the library) and says whether all were found. None,
// with SDL_GetError() naming the library and what is missing, when it cannot be had.
template <class Table>
const Table* openOnce(const char* file, bool (*bindAll)(LoadedLibrary&, Table&)) {
    struct Opened {
        LoadedLibrary lib;
        Table table{};
        bool ok = false;
    };
    static const Opened* opened = [&] {
        auto* o = new Opened{LoadedLibrary(file)};
        o->ok = bindAll(o->lib, o->table) && o->lib.ok();
        return o;
    }();
    if (!opened->ok) SDL_SetError("%s", opened->lib.error().c_str());
    return opened->ok ? &opened->table : nullptr;
}

}  // namespace engine
