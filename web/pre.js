// Page-side set-up of the game, run before the program starts.
//
// The query string becomes the command line: "?scene=level1&play-solution" starts as
// "--scene level1 --play-solution". "timer-frames" asks for timer-driven frames, for browsers
// that draw nothing and so never call animation frames (a headless test browser).
(function() {
  var query = new URLSearchParams(location.search);
  var args = [];
  query.forEach(function(value, key) {
    if (key === 'timer-frames') { Module.shambleTimerFrames = true; return; }
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  // The proof worker (web/prover.js) runs the program with a command line of its own.
  if (!Module.shambleProver) Module.arguments = args;
})();

// A line at the top of the page that goes by itself; each message is shown once a visit.
Module.shambleNotice = function(text) {
  var shown = Module.shambleNoticesShown = Module.shambleNoticesShown || {};
  if (shown[text]) return;
  shown[text] = true;
  console.warn('Shamble: ' + text);
  var el = typeof document !== 'undefined' && document.getElementById('notice');
  if (!el) return;
  el.textContent = text;
  el.hidden = false;
  clearTimeout(Module.shambleNoticeTimer);
  Module.shambleNoticeTimer = setTimeout(function() { el.hidden = true; }, 9000);
};

// The preference folder lives on the browser's storage: it is filled from there before the
// program starts, and copied back after each write (see engine/platform/web/browser.cpp). Where
// the browser keeps nothing for the page (no IndexedDB, storage blocked), the folder stays in
// memory: the game plays and keeps its progress while the page is open, and says so once.
Module.shambleStorage = {busy: false, again: false, copies: 0, failed: 0, memoryOnly: false};
Module.shambleInMemory = function(why) {
  Module.shambleStorage.memoryOnly = true;
  Module.shambleNotice('This browser keeps nothing for this page (' + why + '): your progress lasts only while the page is open.');
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/prefs');
  var idb = null;
  try { idb = typeof indexedDB === 'undefined' ? null : indexedDB; } catch (e) { idb = null; }
  if (!idb) { Module.shambleInMemory('no storage for web pages'); return; }
  try {
    FS.mount(IDBFS, {}, '/prefs');
  } catch (e) {
    Module.shambleInMemory('storage is blocked');
    return;
  }
  addRunDependency('shamble-prefs');
  FS.syncfs(true, function(err) {
    if (err) {
      // Blocked storage: a folder in memory takes its place.
      try { FS.unmount('/prefs'); } catch (e) {}
      Module.shambleInMemory('storage is blocked');
    }
    removeRunDependency('shamble-prefs');
  });
});

// Pages start silent: sound starts at the player's first tap, click or key. Touch counts too
// (a touch's end is a press the browser lets start sound, its start is not), and the page keeps
// listening until the sound runs, since the first press may come before the sound is set up.
(function() {
  var events = ['pointerup', 'touchend', 'click', 'keydown'];
  function contexts() {
    var list = [];
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext) list.push(sdl.audioContext);
    return list;
  }
  function resume() {
    var list = contexts(), running = list.length > 0;
    list.forEach(function(ctx) {
      if (ctx.state !== 'running') {
        running = false;
        ctx.resume().then(stopIfRunning, function() {});
      }
    });
    if (running) stop();
  }
  function stopIfRunning() {
    var list = contexts();
    if (list.length && list.every(function(c) { return c.state === 'running'; })) stop();
  }
  function stop() {
    events.forEach(function(e) { document.removeEventListener(e, resume, true); });
  }
  if (typeof document !== 'undefined') events.forEach(function(e) { document.addEventListener(e, resume, true); });
})();

// Hands a file to the player as a download (engine/platform/web/browser.cpp: exported levels
// and packs, a shared picture where the browser has no share sheet).
Module.shambleDownloadBlob = function(blob, name) {
  var url = URL.createObjectURL(blob);
  var a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
};

// What the page and its tests can ask of the running game.
Module.shamble = {
  // The run report (scene, preferences, log, game state, what the screen shows) as an object;
  // null before start.
  report: function() {
    var p = Module._shamble_page_report();
    if (!p) return null;
    var text = UTF8ToString(p);
    Module._free(p);
    return JSON.parse(text);
  },
  // Loads a level that then plays its own stored solution; false for an unknown scene.
  playSolution: function(scene) {
    return Module.ccall('shamble_page_play_solution', 'number', ['string'], [scene]) === 0;
  },
  // True when every preference write has been copied to the browser's storage (always, where
  // the page keeps its progress in memory only).
  saved: function() {
    var s = Module.shambleStorage;
    return !s || s.memoryOnly || (!s.busy && s.failed === 0);
  },
  // Where a tap on the object lands, in CSS pixels from the page's top left; null for none.
  pointOf: function(path) {
    var v = Module.ccall('shamble_page_screen_point', 'number', ['string'], [path]);
    if (v < 0) return null;
    var x = Math.floor(v / 65536), y = v - x * 65536, c = Module.canvas, r = c.getBoundingClientRect();
    return [r.left + x * r.width / c.width, r.top + (c.height - y) * r.height / c.height];
  },
  // "browser" or "memory": where progress is kept.
  storage: function() {
    return Module.shambleStorage && Module.shambleStorage.memoryOnly ? 'memory' : 'browser';
  },
  // The page's sound: "running", "suspended" or "none" (not set up yet).
  sound: function() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  },
};
