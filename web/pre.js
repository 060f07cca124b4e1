// The page's file system, set up before the game starts: the packs where a system install keeps
// them, the player's folder in the browser's storage, a replay named by the page's address.
//
// The layout is the desktop's for a game installed system-wide: the game "runs" in /usr/games,
// finds its packs in /usr/share/games/kosmar, and keeps its saves, settings and replays in one
// folder, /libsdl/kosmar (SDL's folder for the settings; XDG_DATA_HOME points the saves there),
// which lives in IndexedDB and so survives a reload.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // A page may place the packs and the working folder elsewhere: the browser test's programs
  // find the packs beside them.
  var packFolder = Module.kosmarPackFolder || '/usr/share/games/kosmar';
  var workFolder = Module.kosmarWorkFolder || '/usr/games';
  var dataRoot = '/libsdl';
  var fail = Module.kosmarFail || function (why) { err(why); };

  // The page's audio runs at the desktop mixer's rate, 44.1 kHz, rather than the device's, so
  // the sounds are mixed as on the desktop. It starts with the first click or key (SDL's helper).
  if (typeof AudioContext !== 'undefined' && !(Module.SDL2 && Module.SDL2.audioContext)) {
    try {
      Module.SDL2 = Module.SDL2 || {};
      Module.SDL2.audioContext = new AudioContext({ sampleRate: 44100 });
      autoResumeAudioContext(Module.SDL2.audioContext);
    } catch (e) {
      err('kosmar: no audio at 44.1 kHz (' + e + '); SDL picks the device\'s rate');
      delete Module.SDL2.audioContext;
    }
  }

  ENV.XDG_DATA_HOME = dataRoot;
  FS.mkdirTree(workFolder);
  FS.mkdirTree(packFolder);
  FS.mkdirTree(dataRoot);
  FS.chdir(workFolder);

  // The player's folder: read back from IndexedDB before the game reads its settings.
  var storageReady = false;
  try {
    FS.mount(IDBFS, {}, dataRoot);
  } catch (e) {
    fail('The browser\'s storage could not be opened (' + e + '): the game cannot keep saves.');
    return;
  }
  addRunDependency('kosmar-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      fail('The browser refused its storage (' + error + '): the game cannot keep saves. ' +
           'A private window, or storage blocked for this site, does that.');
      return;
    }
    storageReady = true;
    removeRunDependency('kosmar-storage');
  });

  // What the game writes there goes to IndexedDB shortly after, one write at a time.
  var syncing = false, again = false, timer = null;
  function sync() {
    timer = null;
    if (!storageReady) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) err('kosmar: saving to the browser\'s storage failed: ' + error);
      if (Module.kosmarStored) Module.kosmarStored(error);
      if (again) { again = false; sync(); }
    });
  }
  function changed(path) {
    if (typeof path !== 'string' || path.indexOf(dataRoot + '/') !== 0) return;
    if (timer === null) timer = setTimeout(sync, 200);
  }
  // The file system tells of changes only in a debugging build: its calls are wrapped instead.
  function after(name, pathOf) {
    var call = FS[name];
    FS[name] = function () {
      var result = call.apply(FS, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }
  after('close', function (stream) { return stream && stream.path; });
  after('rename', function (from, to) { return to; });
  after('unlink', function (path) { return path; });
  after('rmdir', function (path) { return path; });
  Module.kosmarSync = sync;
  addEventListener('pagehide', sync);

  // A file fetched beside the page into the file system before the game starts.
  function fetchInto(url, path, what) {
    addRunDependency(path);
    fetch(url).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile(path, new Uint8Array(bytes));
      removeRunDependency(path);
    }).catch(function (e) {
      fail(what + ' could not be loaded from ' + url + ' (' + e.message + ').');
    });
  }
  fetchInto('Graphics.paq', packFolder + '/Graphics.paq', 'The graphics pack');
  fetchInto('Sound.paq', packFolder + '/Sound.paq', 'The sound pack');
  // Further files the page names: [address, path, what it is] each.
  (Module.kosmarFiles || []).forEach(function (file) {
    FS.mkdirTree(file[1].replace(/\/[^/]*$/, '') || '/');
    fetchInto(file[0], file[1], file[2]);
  });
});
