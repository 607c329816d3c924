// The page around the game: fits the canvas to the window at a whole multiple of the game's
// pixels, turns the keyboard, the on-screen touch controls and gamepads into the game's keys,
// shows the end of the game, keeps the player's choice of computer, and on the site starts the service worker that keeps the game
// for play offline. Runs before the game starts; library.js reads what it keeps in
// Module.quadrille.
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

  var canvas = document.getElementById('screen');
  var touchPanel = document.getElementById('touch');
  var endedPanel = document.getElementById('ended');
  var running = true;
  // Per source ('keyboard', 'pad', one per touch button), the game keys it holds down.
  var held = {};

  var page = {
    context: canvas.getContext('2d', {alpha: false}),
    image: null,
    framesShown: 0,
    keyQueue: [],
    // Milliseconds between display refreshes, measured by the platform's waits.
    refreshMs: 1000 / 60,
    // Whether a finger is on the page; the platform's waits then take animation frames.
    touching: false,
    // Ends the platform's wait on a timer early, at the next animation frame; null when the
    // game is not waiting on one.
    wakeEarly: null,
  };
  // Input steps the game has taken, as its platform says at every wait.
  var inputSteps = 0;
  // Per game key, the input steps taken when the game was handed its latest press; absent
  // while a press is queued and not yet handed.
  var pressHandedAt = {};
  // Per touch button, what it does when the game has taken input steps.
  var touchAfterSteps = [];
  // How long a finger stays on a direction before it counts as held. A shorter tap acts once
  // wherever it falls between the game's input steps (76 ms apart); a finger held longer
  // repeats the step at the game's pace. An ordinary tap lasts up to about 200 ms; the rest,
  // about one input step, leaves room for a lift that reaches the page a few frames late on a
  // busy phone, while a held direction still starts repeating within a third of a second, as
  // phones and game consoles repeat a held direction after a few hundred milliseconds.
  var TAP_MS = 280;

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
      if (after) {
        delete pressHandedAt[key];
      }
    }
  }

  // The next key change for the game, or -1.
  page.nextKey = function () {
    if (page.keyQueue.length === 0) {
      return -1;
    }
    var change = page.keyQueue.shift();
    if (change & KEY_DOWN) {
      pressHandedAt[change & 0xFFFF] = inputSteps;
    }
    return change;
  };

  // Whether the game has taken an input step since it was handed the key's latest press.
  function stepSawPress(key) {
    return pressHandedAt[key] !== undefined && inputSteps > pressHandedAt[key];
  }

  // The game has taken `steps` input steps: the touch buttons see whether a tap has acted.
  page.inputStepsTaken = function (steps) {
    inputSteps = steps;
    touchAfterSteps.forEach(function (afterSteps) {
      afterSteps();
    });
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

  // Touch controls: each button is its key, held while a finger (or the mouse) is on it. A
  // tap can be shorter than the game's input step, or reach the game with its release in the
  // same pass; so its key stays down until an input step has seen it, and a tap acts once. A
  // finger still on a direction after that step lets the key go in the game until TAP_MS
  // have passed; held longer, the key is down again and the game repeats its step. Action and
  // Quit stay down while held: Action is held while directions draw.
  function wireTouchButton(button) {
    var key = SDLK[button.dataset.key];
    var source = 'touch-' + button.dataset.key;
    var repeats = key !== SDLK.space && key !== SDLK.escape;
    var pointers = {};
    // 'idle'; 'tap': the press not yet seen by an input step; 'pause': seen, a finger still
    // on it, the key up in the game until it counts as held; 'hold': down, repeating.
    var phase = 'idle';
    var downAt = 0; // when the tap began (performance.now)
    function fingers() {
      return Object.keys(pointers).length;
    }
    touchAfterSteps.push(function () {
      var held = !repeats || performance.now() - downAt >= TAP_MS;
      if (phase === 'tap' && stepSawPress(key)) {
        phase = fingers() > 0 && held ? 'hold' : fingers() > 0 ? 'pause' : 'idle';
        if (phase !== 'hold') {
          setKey(source, key, false);
        }
      } else if (phase === 'pause' && held) {
        phase = 'hold';
        setKey(source, key, true);
      }
    });
    function press(event) {
      event.preventDefault();
      // A touch would otherwise stay captured by the button and never leave it.
      if (button.hasPointerCapture && button.hasPointerCapture(event.pointerId)) {
        button.releasePointerCapture(event.pointerId);
      }
      if (fingers() === 0 && (phase === 'idle' || phase === 'tap')) {
        phase = 'tap';
        downAt = performance.now();
        setKey(source, key, true);
      }
      pointers[event.pointerId] = true;
      button.classList.add('pressed');
    }
    function release(event) {
      if (!pointers[event.pointerId]) {
        return;
      }
      delete pointers[event.pointerId];
      if (fingers() === 0) {
        button.classList.remove('pressed');
        // A tap not yet seen stays down until a step sees it; a held key stops at once.
        if (phase !== 'tap') {
          phase = 'idle';
          setKey(source, key, false);
        }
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

  // Fingers on the page, for the platform's waits (see webWaitFrame in library.js).
  window.addEventListener('touchstart', function (event) {
    page.touching = event.touches.length > 0;
    if (page.touching && page.wakeEarly) {
      page.wakeEarly();
    }
  }, {passive: true, capture: true});
  ['touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, function (event) {
      page.touching = event.touches.length > 0;
    }, {passive: true, capture: true});
  });

  // The touch controls, and the line on the controls that speaks of them, in place of the keys'.
  function showTouchControls() {
    if (touchPanel.hidden && running) {
      touchPanel.hidden = false;
      document.getElementById('controls').hidden = true;
      document.getElementById('touch-controls').hidden = false;
      fit();
    }
  }
  if (navigator.maxTouchPoints > 0 || 'ontouchstart' in window ||
      (window.matchMedia && window.matchMedia('(pointer: coarse)').matches)) {
    showTouchControls();
  }
  window.addEventListener('touchstart', showTouchControls, {passive: true});

  // Gamepads, read at every animation frame the game waits for; a pad may come at any time.
  page.readGamepads = function () {
    if (!navigator.getGamepads) {
      return;
    }
    var pads = navigator.getGamepads();
    var wanted = {};
    for (var i = 0; i < pads.length; i++) {
      var pad = pads[i];
      if (!pad || !pad.connected) {
        continue;
      }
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

  // The fingers on the touch buttons (pointer id to button), let go of when the phone turns:
  // the button under a finger is no longer where it was.
  var fingers = {};
  Array.prototype.forEach.call(touchPanel.querySelectorAll('button'), function (button) {
    button.addEventListener('pointerdown', function (event) {
      fingers[event.pointerId] = button;
    });
    ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) {
      button.addEventListener(type, function (event) {
        if (fingers[event.pointerId] === button) {
          delete fingers[event.pointerId];
        }
      });
    });
  });
  // Each finger's touch is cancelled, as the browser does when it takes a touch away.
  function letGoOfFingers() {
    Object.keys(fingers).forEach(function (id) {
      fingers[id].dispatchEvent(new PointerEvent('pointercancel', {
        pointerId: Number(id), pointerType: 'touch', bubbles: true}));
    });
    fingers = {};
  }

  // The largest whole multiple of the game's pixels, in the screen's own pixels, that fits the
  // room the page leaves it, and at most four game pixels a page pixel. A touch page wider than
  // it is tall is laid out as a handheld: the game takes the height, between the buttons.
  var wasWide;
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var root = document.documentElement;
    var wide = window.innerWidth > window.innerHeight;
    if (wasWide !== undefined && wide !== wasWide) {
      letGoOfFingers();
    }
    wasWide = wide;
    var handheld = wide && !touchPanel.hidden;
    root.classList.toggle('handheld', handheld);
    var roomW, roomH;
    if (handheld) {
      var body = window.getComputedStyle(document.body);
      roomW = parseFloat(body.gridTemplateColumns.split(' ')[1]);
      roomH = document.body.clientHeight - parseFloat(body.paddingTop) -
          parseFloat(body.paddingBottom);
    } else {
      // The page's height but the canvas's box (its offsetHeight leaves out the scaling below).
      var whole = root.getBoundingClientRect();
      roomW = root.clientWidth - 16;
      roomH = window.innerHeight - Math.max(0, whole.height - canvas.offsetHeight);
    }
    var scale = Math.floor(Math.min(roomW * ratio / GAME_W, roomH * ratio / GAME_H,
                                    MOST_SCALE * ratio));
    scale = Math.max(1, scale);
    canvas.dataset.scale = String(scale / ratio);
    onWholeDevicePixels(scale * GAME_W / ratio, scale * GAME_H / ratio, ratio);
  }

  // The canvas at `width` x `height` CSS pixels, on whole device pixels. The browser lays the
  // page out in fractions of a CSS pixel and draws a box over the device pixels it covers: a box
  // that starts between two of them, or whose size a CSS length cannot hold exactly (a third of
  // a pixel), shows game pixels of uneven sizes. So the canvas's box is whole CSS pixels, moved
  // to whole device pixels, and scaled to its exact size.
  function onWholeDevicePixels(width, height, ratio) {
    canvas.style.width = Math.floor(width) + 'px';
    canvas.style.height = Math.floor(height) + 'px';
    canvas.style.left = '0';
    canvas.style.top = '0';
    var box = canvas.getBoundingClientRect();
    var left = box.left + window.scrollX;
    var top = box.top + window.scrollY;
    canvas.style.left = Math.ceil(left * ratio) / ratio - left + 'px';
    canvas.style.top = Math.ceil(top * ratio) / ratio - top + 'px';
    canvas.style.transform = width % 1 || height % 1 ? 'scale(' + width / Math.floor(width) +
        ', ' + height / Math.floor(height) + ')' : '';
  }

  window.addEventListener('resize', fit);
  // A half turn keeps the page's shape, but the fingers are let go of all the same.
  window.addEventListener('orientationchange', function () {
    letGoOfFingers();
    fit();
  });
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

  // The choice of computer, Classic or Strong: kept in the site's local storage, read once as
  // the game starts (webStrongComputer in library.js). Choosing the other one starts the game
  // again at the title with it, by loading the page again (from the service worker's cache
  // when offline). Where the browser keeps no storage (a private window may refuse it), the
  // choice travels in the address instead, as ?computer=strong.
  var COMPUTER_KEY = 'quadrille.computer';
  var COMPUTERS = ['classic', 'strong'];
  function storedComputer() {
    try {
      return window.localStorage.getItem(COMPUTER_KEY);
    } catch (error) {
      return null;
    }
  }
  function addressComputer() {
    var match = /[?&]computer=([a-z]+)/.exec(window.location.search);
    return match ? match[1] : null;
  }
  page.computer = [addressComputer(), storedComputer()].filter(function (choice) {
    return COMPUTERS.indexOf(choice) >= 0;
  })[0] || 'classic';
  function chooseComputer(choice) {
    if (choice === page.computer) {
      return;
    }
    var kept = false;
    try {
      window.localStorage.setItem(COMPUTER_KEY, choice);
      kept = window.localStorage.getItem(COMPUTER_KEY) === choice;
    } catch (error) {
      kept = false;
    }
    var search = window.location.search.replace(/([?&])computer=[a-z]*&?/, '$1')
        .replace(/[?&]$/, '');
    if (!kept) {
      search += (search ? '&' : '?') + 'computer=' + choice;
    }
    if (search === window.location.search) {
      window.location.reload();
    } else {
      window.location.search = search;
    }
  }
  var computerGroup = document.getElementById('computer');
  Array.prototype.forEach.call(computerGroup.querySelectorAll('button'), function (button) {
    button.setAttribute('aria-pressed', String(button.dataset.computer === page.computer));
    button.addEventListener('click', function () {
      chooseComputer(button.dataset.computer);
    });
  });
  // Space and Enter on a focused choice press it, and do not reach the game.
  ['keydown', 'keyup'].forEach(function (type) {
    computerGroup.addEventListener(type, function (event) {
      if (event.key === ' ' || event.key === 'Enter') {
        event.stopPropagation();
      }
    });
  });

  // The site's service worker (service-worker.js), over http(s) only: the page opened from
  // disk, which names no manifest, has none. It starts once the game has loaded, so as not to
  // slow the first visit. The browser looks for a new build whenever the page is opened; the
  // page asks again when it is left, so that the next visit is served the new build.
  if ('serviceWorker' in navigator && /^https?:$/.test(window.location.protocol) &&
      document.querySelector('link[rel="manifest"]')) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service-worker.js').then(function (registration) {
        document.addEventListener('visibilitychange', function () {
          if (document.visibilityState === 'hidden') {
            registration.update().catch(function () {});
          }
        });
      }, function (error) {
        console.error('Quadrille cannot play offline: ' + error);
      });
    });
  }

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
