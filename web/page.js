// The page around the game: says why when the game cannot start, passes a replay named in the
// address to it, and offers the save for download and upload.
(function () {
  'use strict';
  var status = document.getElementById('status');
  var why = document.getElementById('why');
  var canvas = document.getElementById('canvas');
  var saveFolder = '/libsdl/kosmar';
  var saveName = 'Kosmar.sav';
  var failed = false;

  // Shown instead of the picture: a page that cannot start says so, never a blank canvas.
  function fail(text) {
    if (failed) return;
    failed = true;
    why.textContent = 'Kosmar cannot start.\n\n' + text;
    why.style.display = 'block';
    canvas.style.display = 'none';
    status.textContent = '';
    document.title = 'Kosmar: cannot start';
  }

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser has no WebAssembly, which the game is made of.');
    return;
  }
  if (!hasWebGL()) {
    fail('This browser gives the page no WebGL, which the game draws with. Hardware ' +
         'acceleration may be switched off in its settings.');
    return;
  }
  if (typeof indexedDB === 'undefined' || indexedDB === null) {
    fail('This browser gives the page no storage (IndexedDB), where the game keeps its saves.');
    return;
  }

  var params = new URLSearchParams(location.search);
  var args = [];
  var files = [];
  // ?replay=NAME plays replays/NAME, a file served beside the page.
  if (params.get('replay')) {
    var name = params.get('replay').replace(/[^A-Za-z0-9_.-]/g, '');
    files.push(['replays/' + name, '/tmp/' + name, 'The replay ' + name]);
    args = ['--replay', '/tmp/' + name];
  }

  var started = false;
  window.Module = {
    canvas: canvas,
    arguments: args,
    kosmarFiles: files,
    kosmarFail: fail,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // Emscripten's own progress texts until the game runs; then the page's hint stays.
    setStatus: function (text) { if (!failed && !started) status.textContent = text; },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    onRuntimeInitialized: function () {
      started = true;
      status.textContent = 'Click the picture or press a key for sound.';
      document.getElementById('download-save').disabled = false;
      document.getElementById('load-save').disabled = false;
    },
    // Pictures and sounds are the packs' own, never the browser's preloading.
    noImageDecoding: true,
    noAudioDecoding: true
  };
  // ?measure: the time of every picture the game shows (window.kosmarPictures, in ms since
  // the page began), read by the browser test for the frame intervals.
  if (params.has('measure')) {
    var pictures = window.kosmarPictures = [];
    Module.instantiateWasm = function (imports, receive) {
      var present = window._eglSwapBuffers;
      Object.keys(imports).forEach(function (group) {
        Object.keys(imports[group]).forEach(function (name) {
          if (imports[group][name] !== present) return;
          imports[group][name] = function () {
            pictures.push(performance.now());
            return present.apply(null, arguments);
          };
        });
      });
      WebAssembly.instantiateStreaming(fetch('kosmar.wasm'), imports).then(function (made) {
        receive(made.instance, made.module);
      }, function (e) { fail('kosmar.wasm could not be started: ' + e); });
      return {};
    };
  }
  window.addEventListener('error', function (event) {
    if (!started) fail('The game could not be loaded: ' + event.message);
  });
  canvas.addEventListener('mousedown', function () { canvas.focus(); });

  document.getElementById('download-save').addEventListener('click', function () {
    var path = saveFolder + '/' + saveName;
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      status.textContent = 'No save yet: the game saves after each sector.';
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = saveName;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  });
  // A save from the desktop game (or this page) replaces the one kept here; the page starts
  // again so that the game reads it as it reads a save at start.
  document.getElementById('load-save').addEventListener('change', function (event) {
    var file = event.target.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      FS.mkdirTree(saveFolder);
      FS.writeFile(saveFolder + '/' + saveName, new Uint8Array(buffer));
      Module.kosmarStored = function () { location.reload(); };
      Module.kosmarSync();
    });
  });

  var script = document.createElement('script');
  script.src = 'kosmar.js';
  script.onerror = function () { fail('kosmar.js could not be loaded from the server.'); };
  document.body.appendChild(script);
})();
