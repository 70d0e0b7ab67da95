// Loads the game into the page: checks for WebGL 2, downloads the program and its assets with
// a progress bar, passes the page address's arguments on, unlocks audio on the first tap, and
// keeps what tests read back (output, exit status, files, frame count) in window.swerve.
"use strict";

(function () {
  // Arguments reach the program as ?arg=--scene&arg=Game%20Play (one per word, in order).
  var params = new URLSearchParams(location.search);
  var args = params.getAll("arg");
  var headless = args.indexOf("--headless") >= 0;

  var byId = function (id) {
    return document.getElementById(id);
  };
  var canvas = byId("canvas");

  var swerve = (window.swerve = {
    args: args,
    stdout: [],
    stderr: [],
    exitStatus: null,
    problem: null,
    frames: 0,
    firstFrameAt: null,
    tapped: false,
    // A file of the program's file system as base64 (traces, screenshots); null when missing.
    readFile: function (path) {
      try {
        var bytes = Module.FS.readFile(path);
        var text = "";
        for (var i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
      } catch (e) {
        return null;
      }
    },
    audioContext: function () {
      return (Module.SDL2 && Module.SDL2.audioContext) || null;
    },
  });

  function show(id, shown) {
    byId(id).classList.toggle("hidden", !shown);
  }

  // A message in place of the game: the end of the run, or what went wrong.
  function message(text) {
    byId("message-text").textContent = text;
    show("loading", false);
    show("tap", false);
    show("message", true);
  }

  function problem(text) {
    swerve.problem = text;
    message(text);
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  if (!headless && !hasWebGL2()) {
    problem(
      "Swerve needs WebGL 2, which this browser does not offer or has switched off. " +
        "Try a current Chrome, Firefox, Edge or Safari, and check that hardware acceleration is on."
    );
    return;
  }

  // The program (swerve.wasm) and its assets (swerve.data) are most of the bytes: they are
  // fetched here, so that the bar shows their real progress, then handed to the program.
  var files = ["swerve.wasm", "swerve.data"];
  var loaded = [0, 0];
  var totals = [0, 0];

  function showProgress() {
    var done = loaded[0] + loaded[1];
    var total = totals[0] + totals[1];
    var mb = function (n) {
      return (n / 1048576).toFixed(1);
    };
    if (total > 0 && totals[0] > 0 && totals[1] > 0) {
      byId("progress").style.width = Math.min(100, (100 * done) / total).toFixed(1) + "%";
      byId("status").textContent = "Loading " + mb(Math.min(done, total)) + " of " + mb(total) + " MB";
    } else {
      byId("status").textContent = "Loading " + mb(done) + " MB";
    }
  }

  function download(index) {
    return fetch(files[index]).then(function (response) {
      if (!response.ok) throw new Error(files[index] + ": " + response.status + " " + response.statusText);
      // A compressed response's length is not the length of what the stream gives.
      var encoded = response.headers.get("Content-Encoding");
      var length = Number(response.headers.get("Content-Length"));
      if (!encoded && length > 0) totals[index] = length;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          loaded[index] = buffer.byteLength;
          showProgress();
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var pump = function () {
        return reader.read().then(function (part) {
          if (part.done) {
            var whole = new Uint8Array(loaded[index]);
            var at = 0;
            chunks.forEach(function (c) {
              whole.set(c, at);
              at += c.length;
            });
            return whole.buffer;
          }
          chunks.push(part.value);
          loaded[index] += part.value.length;
          showProgress();
          return pump();
        });
      };
      return pump();
    });
  }

  // The first tap unlocks audio (browsers keep it suspended until a gesture) and, on phones and
  // tablets, asks for fullscreen and a sideways screen; it does not reach the game.
  function firstTap(event) {
    event.preventDefault();
    event.stopPropagation();
    if (swerve.tapped) return;
    swerve.tapped = true;
    show("tap", false);
    var context = swerve.audioContext();
    if (context && context.state !== "running") context.resume();
    var root = document.documentElement;
    if (matchMedia("(pointer: coarse)").matches && root.requestFullscreen) {
      root
        .requestFullscreen({ navigationUI: "hide" })
        .then(function () {
          if (screen.orientation && screen.orientation.lock)
            return screen.orientation.lock("landscape");
        })
        .catch(function () {});
    }
    canvas.focus();
  }
  ["pointerup", "touchend", "click"].forEach(function (type) {
    byId("tap").addEventListener(type, firstTap);
  });
  ["pointerdown", "touchstart", "touchmove", "mousedown"].forEach(function (type) {
    byId("tap").addEventListener(type, function (event) {
      event.preventDefault();
      event.stopPropagation();
    });
  });

  // A hidden page is the game in the background: the program pauses the match (SDL reports the
  // window hidden), and the sound stops here until the page shows again.
  document.addEventListener("visibilitychange", function () {
    var context = swerve.audioContext();
    if (!context) return;
    if (document.hidden) context.suspend();
    else if (swerve.tapped) context.resume();
  });
  canvas.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });

  Promise.all([download(0), download(1)])
    .then(function (buffers) {
      window.Module = {
        arguments: args,
        canvas: canvas,
        wasmBinary: buffers[0],
        getPreloadedPackage: function (name) {
          return name.indexOf("swerve.data") >= 0 ? buffers[1] : null;
        },
        print: function (line) {
          swerve.stdout.push(line);
          console.log(line);
        },
        printErr: function (line) {
          swerve.stderr.push(line);
          console.warn(line);
        },
        postMainLoop: function () {
          if (swerve.frames++ === 0) {
            swerve.firstFrameAt = performance.now();
            show("loading", false);
            if (!headless) show("tap", true);
            // Sound starts with the first tap in every browser, not only where the browser
            // insists (phones): the same start everywhere, and no music behind the overlay.
            var context = swerve.audioContext();
            if (context && !swerve.tapped) context.suspend();
          }
        },
        onExit: function (status) {
          swerve.exitStatus = status;
          if (headless) return;
          if (status === 0) message("Thanks for playing. Reload the page to play again.");
          else problem("Swerve stopped (exit status " + status + ").");
        },
        onAbort: function (what) {
          problem("Swerve stopped: " + what);
        },
        // Files a caller (a test) puts in place before the program starts: window.swerveFiles
        // maps paths to their text.
        preRun: [
          function () {
            var given = window.swerveFiles || {};
            Object.keys(given).forEach(function (path) {
              Module.FS.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
              Module.FS.writeFile(path, given[path]);
            });
          },
        ],
      };
      var script = document.createElement("script");
      script.src = "swerve.js";
      script.onerror = function () {
        problem("swerve.js could not be loaded.");
      };
      document.body.appendChild(script);
    })
    .catch(function (error) {
      problem("The game could not be downloaded: " + error.message);
    });
})();
