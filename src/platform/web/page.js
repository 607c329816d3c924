// The page around the game: fits the canvas to the window at a whole multiple of the game's
// pixels, turns the keyboard, the on-screen touch controls and gamepads into the game's keys,
// and shows the end of the game. Runs before the game starts; library.js reads what it keeps
// in Module.quadrille.
(function () {
  'use strict';

  var GAME_W = 320;
  var GAME_H = 240;
  var MOST_SCALE = 4;
  var KEY_DOWN = 0x10000;
  // SDL 1.2's key symbols for the game's keys.
  var SDLK = {up: 273, down: 274, right: 275, left: 276, space: 32, escape: 27};
  var KEYBOARD = {
    ArrowUp: SDLK.up, ArrowDown: SDLK.down, ArrowLeft: SDLK.left, ArrowRight: SDLK.right,
    Space: SDLK.space, ' ': SDLK.space, Spacebar: SDLK.space, Escape: SDLK.escape, Esc: SDLK.escape
  };
  // A standard-mapping gamepad: d-pad buttons 12 to 15, bottom face button 0, right face 1.
  var PAD_BUTTONS = [[12, SDLK.up], [13, SDLK.down], [14, SDLK.left], [15, SDLK.right],
                     [0, SDLK.space], [1, SDLK.escape]];
  var STICK_DEAD_ZONE = 0.5;
  // How long an idle game sleeps at most when no key changes.
  var IDLE_WAIT_MS = 250;

  var canvas = document.getElementById('screen');
  var touchPanel = document.getElementById('touch');
  var endedPanel = document.getElementById('ended');
  var running = true;
  // Per source ('keyboard', 'pad', one per touch button), the game keys it holds down.
  var held = {};
  // Whether the last read found a gamepad, and what wakes an idle game's next pass.
  var padConnected = false;
  var wakeIdleGame = null;

  var page = {
    context: canvas.getContext('2d', {alpha: false}),
    image: null,
    framesShown: 0,
    keyQueue: [],
  };

  function anyHolds(key) {
    for (var source in held) {
      if (held[source][key]) {
        return true;
      }
    }
    return false;
  }

  // One source presses or lets go of a game key; the game hears only changes of the whole.
  function setKey(source, key, down) {
    if (!running) {
      return;
    }
    var before = anyHolds(key);
    held[source] = held[source] || {};
    if (down) {
      held[source][key] = true;
    } else {
      delete held[source][key];
    }
    var after = anyHolds(key);
    if (before !== after) {
      page.keyQueue.push(key | (after ? KEY_DOWN : 0));
      if (wakeIdleGame) {
        wakeIdleGame();
      }
    }
  }

  function anyKeyHeld() {
    for (var source in held) {
      if (Object.keys(held[source]).length > 0) {
        return true;
      }
    }
    return false;
  }

  // Runs the game's next pass: at once, or, while the game is idle (nothing new on screen for a
  // while) with no key held or queued and no gamepad to read, once a key changes or at the latest
  // after IDLE_WAIT_MS. The game only changes its screen on a key or its own moves, so an idle
  // page costs next to nothing, and a key wakes it at once.
  page.nextPass = function (idle, pass) {
    if (!idle || anyKeyHeld() || page.keyQueue.length > 0 || padConnected) {
      pass();
      return;
    }
    var timer = setTimeout(wake, IDLE_WAIT_MS);
    function wake() {
      clearTimeout(timer);
      wakeIdleGame = null;
      pass();
    }
    wakeIdleGame = wake;
  };

  function releaseAll(source) {
    for (var key in held[source] || {}) {
      setKey(source, Number(key), false);
    }
  }

  // Keyboard: the game's keys never scroll the page, and a key held down counts once.
  function gameKey(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) {
      return undefined;
    }
    var key = KEYBOARD[event.code];
    return key !== undefined ? key : KEYBOARD[event.key];
  }
  window.addEventListener('keydown', function (event) {
    var key = gameKey(event);
    if (key === undefined || !running) {
      return;
    }
    event.preventDefault();
    if (!event.repeat) {
      setKey('keyboard', key, true);
    }
  });
  window.addEventListener('keyup', function (event) {
    var key = gameKey(event);
    if (key === undefined || !running) {
      return;
    }
    event.preventDefault();
    setKey('keyboard', key, false);
  });
  // Keys let go while the page had no focus would otherwise stay held.
  window.addEventListener('blur', function () {
    releaseAll('keyboard');
  });

  // Touch controls: each button is its key, held while a finger (or the mouse) is on it.
  function wireTouchButton(button) {
    var key = SDLK[button.dataset.key];
    var source = 'touch-' + button.dataset.key;
    var pointers = {};
    function press(event) {
      event.preventDefault();
      // A touch would otherwise stay captured by the button and never leave it.
      if (button.hasPointerCapture && button.hasPointerCapture(event.pointerId)) {
        button.releasePointerCapture(event.pointerId);
      }
      pointers[event.pointerId] = true;
      button.classList.add('pressed');
      setKey(source, key, true);
    }
    function release(event) {
      if (!pointers[event.pointerId]) {
        return;
      }
      delete pointers[event.pointerId];
      if (Object.keys(pointers).length === 0) {
        button.classList.remove('pressed');
        setKey(source, key, false);
      }
    }
    button.addEventListener('pointerdown', press);
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('pointerleave', release);
    button.addEventListener('contextmenu', function (event) {
      event.preventDefault();
    });
  }
  Array.prototype.forEach.call(touchPanel.querySelectorAll('button'), wireTouchButton);

  function showTouchControls() {
    if (touchPanel.hidden && running) {
      touchPanel.hidden = false;
      fit();
    }
  }
  if (navigator.maxTouchPoints > 0 || 'ontouchstart' in window ||
      (window.matchMedia && window.matchMedia('(pointer: coarse)').matches)) {
    touchPanel.hidden = false;
  }
  window.addEventListener('touchstart', showTouchControls, {passive: true});

  // Gamepads, read at every animation frame the game waits for; a pad may come at any time.
  page.readGamepads = function () {
    if (!navigator.getGamepads) {
      return;
    }
    var pads = navigator.getGamepads();
    var wanted = {};
    padConnected = false;
    for (var i = 0; i < pads.length; i++) {
      var pad = pads[i];
      if (!pad || !pad.connected) {
        continue;
      }
      padConnected = true;
      PAD_BUTTONS.forEach(function (pair) {
        var button = pad.buttons[pair[0]];
        if (button && (button.pressed || button.value > 0.5)) {
          wanted[pair[1]] = true;
        }
      });
      var x = pad.axes.length > 0 ? pad.axes[0] : 0;
      var y = pad.axes.length > 1 ? pad.axes[1] : 0;
      if (x < -STICK_DEAD_ZONE) wanted[SDLK.left] = true;
      if (x > STICK_DEAD_ZONE) wanted[SDLK.right] = true;
      if (y < -STICK_DEAD_ZONE) wanted[SDLK.up] = true;
      if (y > STICK_DEAD_ZONE) wanted[SDLK.down] = true;
    }
    var now = held.pad || {};
    for (var key in now) {
      if (!wanted[key]) {
        setKey('pad', Number(key), false);
      }
    }
    for (key in wanted) {
      if (!now[key]) {
        setKey('pad', Number(key), true);
      }
    }
  };

  // The largest whole multiple of the game's pixels, in the screen's own pixels, that fits
  // the window with the page's text, and at most four game pixels a page pixel.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var shown = canvas.getBoundingClientRect();
    var whole = document.documentElement.getBoundingClientRect();
    var otherHeight = Math.max(0, whole.height - shown.height);
    var roomW = document.documentElement.clientWidth - 16;
    var roomH = window.innerHeight - otherHeight;
    var scale = Math.floor(Math.min(roomW * ratio / GAME_W, roomH * ratio / GAME_H,
                                    MOST_SCALE * ratio));
    scale = Math.max(1, scale);
    canvas.style.width = scale * GAME_W / ratio + 'px';
    canvas.style.height = scale * GAME_H / ratio + 'px';
    canvas.dataset.scale = String(scale / ratio);
  }
  window.addEventListener('resize', fit);
  fit();

  page.gameEnded = function () {
    ['keyboard', 'pad'].forEach(releaseAll);
    running = false;
    canvas.hidden = true;
    touchPanel.hidden = true;
    endedPanel.hidden = false;
    document.getElementById('again').focus();
  };
  document.getElementById('again').addEventListener('click', function () {
    window.location.reload();
  });
  // The footer's licence link opens the licences where they are folded away.
  document.getElementById('licence-link').addEventListener('click', function () {
    document.getElementById('licences').open = true;
  });

  Module.quadrille = page;
  window.quadrille = page;
  Module.printErr = function (text) {
    console.error(text);
  };
  Module.onAbort = function (what) {
    page.gameEnded();
    document.getElementById('ended-text').textContent = 'The game stopped: ' + what;
  };
})();
