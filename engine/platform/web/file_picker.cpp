// The page's file upload and the canvas as a drop target: chosen or dropped files are copied
// into the page's memory (/handed/NAME) and queued for the program, which takes them at its
// next poll as files handed to the game.
#include "engine/platform/file_picker.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/platform/application.hpp"

namespace {

// Sets up the queue and the canvas's drop handling once.
EM_JS(void, shamble_files_init, (), {
    if (Module.shambleHanded) return;
    Module.shambleHanded = [];
    Module.shambleTakeFiles = function(files) {
        try { FS.mkdir('/handed'); } catch (e) {}
        Array.prototype.forEach.call(files, function(file) {
            var reader = new FileReader();
            reader.onload = function() {
                // No folder parts: a slash or a backslash (char 92; EM_JS text takes no backslash).
                var name = file.name.split('/').join('_').split(String.fromCharCode(92)).join('_');
                var path = '/handed/' + name;
                FS.writeFile(path, new Uint8Array(reader.result));
                Module.shambleHanded.push(path);
            };
            reader.readAsArrayBuffer(file);
        });
    };
    var canvas = Module.canvas;
    if (canvas) {
        canvas.addEventListener('dragover', function(e) { e.preventDefault(); });
        canvas.addEventListener('drop', function(e) {
            e.preventDefault();
            if (e.dataTransfer && e.dataTransfer.files) Module.shambleTakeFiles(e.dataTransfer.files);
        });
    }
});

EM_JS(void, shamble_files_pick, (const char* accept), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = UTF8ToString(accept);
    input.style.display = 'none';
    input.onchange = function() { Module.shambleTakeFiles(input.files); input.remove(); };
    document.body.appendChild(input);
    input.click();
});

// The queued paths, one a line; the caller frees the text.
EM_JS(char*, shamble_files_take, (), {
    var q = Module.shambleHanded || [];
    if (q.length === 0) return 0;
    var text = q.join('\n');
    Module.shambleHanded = [];
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});

}  // namespace

namespace engine::filepicker {

bool available() { return true; }

bool open(const std::string&, const std::vector<std::string>& extensions) {
    shamble_files_init();
    std::string accept;
    for (const std::string& e : extensions) accept += (accept.empty() ? "" : ",") + e;
    shamble_files_pick(accept.c_str());
    return true;
}

void poll() {
    shamble_files_init();
    char* text = shamble_files_take();
    if (!text) return;
    std::string all = text;
    std::free(text);
    for (size_t at = 0; at < all.size();) {
        const size_t nl = all.find('\n', at);
        Application::dropFile(all.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
}

}  // namespace engine::filepicker
