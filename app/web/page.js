// The page's side of the game, run before the module starts: the command line from the
// address's query, the saved-data folder on IndexedDB, and the hooks the page and its tests read.
//
//   index.html?autoplay=1&mode=PizzaDelivery&level=1   the level plays by itself; its JSON
//                                                      report is printed to the console
//   ...&pace=novice&controls=touch                     as a newcomer would, by taps and drags
//                                                      on the drawn controls
(function () {
  'use strict';
  var query = new URLSearchParams(window.location.search);
  var args = ['--data-dir', '/data'];
  // Only these flags come from the address, and only with plain values: a link cannot hand the
  // game anything else.
  var valued = { mode: /^[A-Za-z]{1,32}$/, level: /^[0-9]{1,3}$/, scene: /^[A-Za-z]{1,32}$/,
                 seed: /^[0-9]{1,20}$/, frames: /^[0-9]{1,9}$/, controls: /^[a-z]{1,16}$/,
                 pace: /^[a-z]{1,16}$/ };
  Object.keys(valued).forEach(function (name) {
    var v = query.get(name);
    if (v !== null && valued[name].test(v)) args.push('--' + name, v);
  });
  // A phone or tablet starts with the on-screen controls and their hints.
  if (query.get('controls') === null && window.matchMedia && window.matchMedia('(pointer: coarse)').matches)
    args.push('--controls', 'touch');
  if (query.get('autoplay') === '1') args.push('--autoplay');
  if (query.get('verbose') === '1') args.push('--verbose');
  Module['arguments'] = args;

  Module['ccSyncs'] = 0;       // finished writes of the data folder to IndexedDB
  Module['ccSyncPending'] = false;

  var syncing = false, again = false, scheduled = false;
  function store() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module['ccSyncPending'] = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('saving to the browser\'s storage failed: ' + err);
      Module['ccSyncs']++;
      if (again) { again = false; store(); } else { Module['ccSyncPending'] = false; }
    });
  }
  // A save is a few synchronous writes inside one frame; the folder is stored once the frame's
  // work is done.
  function changed(path) {
    if (typeof path !== 'string' || path.indexOf('/data/') !== 0 || scheduled) return;
    scheduled = true;
    Module['ccSyncPending'] = true;
    setTimeout(function () { scheduled = false; store(); }, 0);
  }
  Module['ccStoreNow'] = store;

  // Every call that changes a file goes through one of these; each is wrapped to note the change.
  function watchWrites() {
    function wrap(name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(this, arguments);
        changed(pathOf.apply(null, arguments));
        return result;
      };
    }
    var streamPath = function (stream) { return stream && stream.path; };
    var firstPath = function (p) { return typeof p === 'string' ? p : streamPath(p); };
    wrap('write', streamPath);
    wrap('rename', function (from, to) { return to; });
    wrap('unlink', firstPath);
    wrap('rmdir', firstPath);
    wrap('mkdir', firstPath);
    wrap('truncate', firstPath);
    wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  }

  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('saved-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('the saved data could not be read from the browser\'s storage: ' + err);
      watchWrites();
      removeRunDependency('saved-data');
    });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') store();
  });

  // A browser lets a page make sound only after the player has touched it, and a touch counts
  // once the finger lifts, not when it lands. SDL resumes its sound on the first touchstart only,
  // which is too early: a phone would stay silent. So every gesture that counts tries again until
  // the sound runs.
  function resumeSound() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });
  // A tap that closes the game (the privacy panel's "Exit") also asks the sound to start; the
  // sound is shut before that can happen, and the browser then rejects a request nobody waits for.
  window.addEventListener('unhandledrejection', function (event) {
    var e = event.reason;
    if (e && e.name === 'InvalidStateError' && /AudioContext/.test(e.message) && Module['ccExitCode'] !== undefined)
      event.preventDefault();
  });

  Module['onFirstFrame'] = function () {
    Module['ccFirstFrameMs'] = performance.now();
    console.log('first frame after ' + Math.round(Module['ccFirstFrameMs']) + ' ms');
  };
  Module['onGameEnd'] = function (code) {
    Module['ccExitCode'] = code;
    console.log('game ended with code ' + code);
    // What is left on the canvas is the last frame, or black: the page says what happened.
    // The folder is stored first, so "Start again" finds the last save.
    store();
    if (Module['ccStopped'])
      Module['ccStopped'](code === 0 ? 'Crust Courier was closed' : 'The game stopped',
                          code === 0 ? '' : 'It ended with an error (code ' + code + '); the browser\'s console says more.');
  };
})();
