// The page around the game: sizes the canvas, passes the page address's options to the game,
// sends its output to the console, loads it, and shows a short message for what a player can
// meet instead of a blank canvas (an unsupported browser, a failed download, a game that stops).
'use strict';
(function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var message = document.getElementById('message');
  var started = false;

  function showError(text) {
    message.textContent = text;
    message.hidden = false;
    status.hidden = true;
  }
  function unsupported() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return 'WebAssembly';
    var probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) return 'WebGL';
    return '';
  }

  // The game's design size is 9:16; the canvas takes the largest such box that fits, in whole
  // CSS pixels. The game draws at the screen's pixel density (SDL reads this size).
  function fit() {
    var vw = window.innerWidth, vh = window.innerHeight;
    var w = Math.floor(Math.min(vw, vh * 9 / 16));
    var h = Math.floor(w * 16 / 9);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }
  fit();
  window.addEventListener('resize', fit);

  // Nothing of the page itself moves under a finger: no long-press menu, no pinch or double-tap
  // zoom, no scrolling.
  ['contextmenu', 'gesturestart', 'dblclick', 'selectstart'].forEach(function (kind) {
    document.addEventListener(kind, function (e) { e.preventDefault(); }, {passive: false});
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});

  var missing = unsupported();
  if (missing) {
    showError('This browser cannot play Pawlo (it has no ' + missing + '). Try an up-to-date browser.');
    return;
  }

  var args = [];
  var params = new URLSearchParams(window.location.search);
  if (params.get('server')) args.push('--server', params.get('server'));
  if (params.get('scene')) args.push('--scene', params.get('scene'));

  function failed() {
    showError(started ? 'The game stopped unexpectedly. Reload the page to play on.'
                      : 'The game could not be downloaded. Check the connection and reload the page.');
  }
  window.addEventListener('error', function () { failed(); });
  window.addEventListener('unhandledrejection', function () { failed(); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    // One console line per line of the game's standard output and error; the log's errors and
    // warnings (and the game's own remarks) at their console levels.
    print: function (line) { console.log(line); },
    printErr: function (line) {
      if (/^error: /.test(line)) console.error(line);
      else if (/^(warning|pawlo): /.test(line)) console.warn(line);
      else console.log(line);
    },
    showError: showError,
    setStatus: function (text) {
      if (!started && text) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
    onRuntimeInitialized: function () {
      started = true;
      status.hidden = true;
    },
    onAbort: failed,
  };
  var script = document.createElement('script');
  script.src = 'pawlo.js';
  script.onerror = failed;
  document.body.appendChild(script);
})();
