// Page-side set-up of the game, run before the program starts.
//
// The program reads the address's query itself and takes only the parameters a page may
// (engine/app/page_query.hpp); nothing of it is passed as a command line. "timer-frames" also
// asks the page for timer-driven frames, for browsers that draw nothing and so never call
// animation frames (a headless test browser).
(function() {
  var query = new URLSearchParams(location.search);
  if (query.has('timer-frames')) Module.shambleTimerFrames = true;
  // The proof worker (web/prover.js) runs the program with a command line of its own.
  if (!Module.shambleProver) Module.arguments = [];
})();

// The preference folder lives on the browser's own storage: it is filled from there before the
// program starts, and copied back after each write (see engine/platform/web/browser.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('shamble-prefs');
  FS.syncfs(true, function(err) {
    if (err) console.error('Shamble: saved preferences could not be read: ' + err);
    removeRunDependency('shamble-prefs');
  });
});

// What the page and its tests can ask of the running game.
Module.shamble = {
  // The run report (scene, preferences, log, game state) as an object; null before start.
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
  // True when every preference write has been copied to the browser's storage.
  saved: function() {
    var s = Module.shambleStorage;
    return !s || (!s.busy && s.failed === 0);
  },
};
