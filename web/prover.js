// A worker of the page that proves one level: a second copy of the game (shamble.js) started
// as `shamble --prove /proof.level`, whose report, printed on its standard output, is posted
// back to the page (game/editor/ProofJob.cpp starts one worker for each proof and ends it).
self.onmessage = function(event) {
  var printed = [];
  self.Module = {
    // web/pre.js keeps these arguments instead of reading the page's address.
    shambleProver: true,
    arguments: ['--prove', '/proof.level'],
    print: function(line) { printed.push(line); },
    printErr: function(line) { console.log('proof: ' + line); },
    // The files of the page's own build: the same names, with its version, that the page and
    // its offline worker keep (web/package.py).
    locateFile: function(path) { return event.data.version ? path + '?v=' + event.data.version : path; },
    preRun: [function() { FS.writeFile('/proof.level', event.data.text); }],
    postRun: [function() {
      try {
        self.postMessage({report: JSON.parse(printed.join('\n'))});
      } catch (e) {
        self.postMessage({error: 'the proof gave no report'});
      }
    }],
  };
  importScripts(self.Module.locateFile('shamble.js'));
};
