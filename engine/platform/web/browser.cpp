// Browser facilities on top of the page script (web/pre.js mounts the preference folder on the
// browser's storage and fills it before the program starts).
#include "engine/platform/browser.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

namespace {

// FS.syncfs may not overlap itself: a write during a copy asks for one more copy afterwards. A
// page whose storage is missing or blocked keeps the folder in memory (web/pre.js); one whose
// storage is full says once that new progress lasts only while the page is open.
EM_JS(void, shamble_sync_storage, (), {
    var s = Module.shambleStorage || (Module.shambleStorage = {busy: false, again: false, copies: 0, failed: 0});
    if (s.memoryOnly) return;
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    var copy = function() {
        FS.syncfs(false, function(err) {
            if (err) {
                s.failed++;
                console.error('Shamble: preferences not copied to browser storage: ' + err);
                if (Module.shambleNotice) {
                    var full = /quota|full/i.test(String(err && (err.name || err.message) || err));
                    Module.shambleNotice(full ? "The browser's storage for this page is full: new progress lasts only while the page is open."
                                              : "Your progress could not be stored in the browser: it lasts only while the page is open.");
                }
            }
            else s.copies++;
            if (s.again) { s.again = false; copy(); } else { s.busy = false; }
        });
    };
    copy();
});

EM_JS(int, shamble_download, (const char* path, const char* name), {
    try {
        var data = FS.readFile(UTF8ToString(path));
        Module.shambleDownloadBlob(new Blob([data], {type: 'application/octet-stream'}), UTF8ToString(name));
        return 1;
    } catch (e) {
        console.error('Shamble: download failed: ' + e);
        return 0;
    }
});

// 1: the share sheet opened, 2: downloaded, 0: neither. The sheet needs the player's own tap,
// which the share button's press in this frame is.
EM_JS(int, shamble_offer_picture, (const char* path, const char* name, const char* text), {
    try {
        var fileName = UTF8ToString(name);
        var blob = new Blob([FS.readFile(UTF8ToString(path))], {type: 'image/png'});
        if (typeof File === 'function' && navigator.canShare && navigator.share) {
            var payload = {files: [new File([blob], fileName, {type: 'image/png'})], text: UTF8ToString(text)};
            if (navigator.canShare(payload)) {
                navigator.share(payload).catch(function(e) {
                    if (e && e.name === 'AbortError') return;  // the player closed the sheet
                    console.warn('Shamble: the share sheet failed (' + e + '); the picture is downloaded instead');
                    Module.shambleDownloadBlob(blob, fileName);
                });
                return 1;
            }
        }
        Module.shambleDownloadBlob(blob, fileName);
        return 2;
    } catch (e) {
        console.error('Shamble: the picture could not be handed over: ' + e);
        return 0;
    }
});

EM_JS(int, shamble_fullscreen_allowed, (), {
    // A worker of the page (the proof's copy of the game) has no document, and no screen.
    if (typeof document === 'undefined') return 0;
    return (document.fullscreenEnabled || document.webkitFullscreenEnabled) ? 1 : 0;
});

// The whole page goes fullscreen (not the canvas alone): the page's own layout keeps the canvas
// at the screen's size and the resize that follows gives the game its new size.
EM_JS(void, shamble_toggle_fullscreen, (), {
    var d = document;
    var refused = function(e) { console.warn('Shamble: fullscreen refused: ' + (e && e.message || e)); };
    try {
        if (d.fullscreenElement || d.webkitFullscreenElement) {
            var p = (d.exitFullscreen || d.webkitExitFullscreen).call(d);
            if (p && p.catch) p.catch(refused);
        } else {
            var el = d.documentElement;
            var q = (el.requestFullscreen || el.webkitRequestFullscreen).call(el, {navigationUI: 'hide'});
            if (q && q.catch) q.catch(refused);
        }
    } catch (e) { refused(e); }
});

EM_JS(void, shamble_show_start_failure, (int code), {
    // A message may take two lines (what is wrong, then where to look for help).
    var lines = (Module.errorLines || []).slice(-2).join(' ');
    if (Module.setStatus) Module.setStatus('Shamble could not start: ' + (lines || 'exit code ' + code));
    Module.statusFinal = true;
});

// The address's query as UTF-8, in memory the caller frees.
EM_JS(char*, shamble_page_query, (), {
    var q = location.search || '';
    var n = lengthBytesUTF8(q) + 1;
    var p = _malloc(n);
    stringToUTF8(q, p, n);
    return p;
});

// Browsers that are not drawing (a headless test browser) may never call animation frames;
// the page asks for timer-driven frames then (see web/pre.js).
EM_JS(int, shamble_timer_frames, (), { return Module.shambleTimerFrames ? 1 : 0; });

struct Frames {
    std::function<bool()> frame;
    std::function<void()> finished;
};
std::unique_ptr<Frames> g_frames;

void stop() {
    emscripten_cancel_main_loop();
    auto done = std::move(g_frames);
    if (done && done->finished) done->finished();
}

void callback() {
    if (!g_frames) return;
    bool more = false;
    try {
        more = g_frames->frame();
    } catch (const std::exception& e) {
        std::cerr << "shamble stopped on an internal error: " << e.what() << "\n";
    }
    if (!more) stop();
}

}  // namespace

namespace engine::browser {

bool inBrowser() { return true; }
std::string assetsDir() { return "/assets"; }
std::string dataDir() { return "/prefs"; }

std::string pageQuery() {
    char* q = shamble_page_query();
    std::string out = q ? q : "";
    free(q);
    return out;
}

void persistStorage() { shamble_sync_storage(); }

void showStartFailure(int exitCode) { shamble_show_start_failure(exitCode); }

bool offerDownload(const std::string& path, const std::string& name) {
    return shamble_download(path.c_str(), name.c_str()) != 0;
}

Handover offerPicture(const std::string& path, const std::string& name, const std::string& text) {
    switch (shamble_offer_picture(path.c_str(), name.c_str(), text.c_str())) {
        case 1: return Handover::ShareSheet;
        case 2: return Handover::Download;
        default: return Handover::Failed;
    }
}

bool fullscreenAllowed() { return shamble_fullscreen_allowed() != 0; }
void toggleFullscreen() { shamble_toggle_fullscreen(); }

void runFrames(std::function<bool()> frame, std::function<void()> finished) {
    g_frames = std::make_unique<Frames>(Frames{std::move(frame), std::move(finished)});
    emscripten_set_main_loop(callback, 0, 0);
    if (shamble_timer_frames()) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 16);
}

}  // namespace engine::browser
