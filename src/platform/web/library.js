// The JavaScript half of the browser's platform: what web_platform.cpp calls. The page's own
// script (page.js) keeps the queue of key changes and the elements these functions use, in
// the object Quadrille.
mergeInto(LibraryManager.library, {
  // Copies the RGB565 screen into the canvas, each channel widened by a plain shift.
  webShowFrame: function (pixels, width, height, pitch) {
    var page = Module.quadrille;
    if (!page.image || page.image.width !== width || page.image.height !== height) {
      page.image = page.context.createImageData(width, height);
    }
    var out = page.image.data;
    var words = pitch >> 1;
    var start = pixels >> 1;
    var o = 0;
    for (var y = 0; y < height; y++) {
      var row = start + y * words;
      for (var x = 0; x < width; x++) {
        var v = HEAPU16[row + x];
        out[o] = (v >> 11) << 3;
        out[o + 1] = ((v >> 5) & 63) << 2;
        out[o + 2] = (v & 31) << 3;
        out[o + 3] = 255;
        o += 4;
      }
    }
    page.context.putImageData(page.image, 0, 0);
    page.framesShown++;
  },

  // Sleeps until the next display refresh; gamepads are read then. After a drawn frame it
  // waits for the browser's animation frame, which shows it. When nothing was drawn a timer
  // stands in for the refresh, which costs the browser far less than an animation frame: the
  // game keeps its pace of one pass a refresh without the page being rendered again. While a
  // finger is on the page, Chromium holds the page's timers back (by 100 ms and more at the
  // start of a touch) but not its animation frames, so the game waits for those instead, and
  // a finger put down cuts a timer's wait short.
  webWaitFrame: function (drawn) {
    var page = Module.quadrille;
    return Asyncify.handleSleep(function (wakeUp) {
      var woken = false;
      function wake() {
        if (woken) {
          return;
        }
        woken = true;
        page.wakeEarly = null;
        page.readGamepads();
        wakeUp();
      }
      if (drawn || page.touching) {
        requestAnimationFrame(function (now) {
          // The refresh interval, from animation frames that follow one another.
          if (page.lastFrameTime !== undefined && now - page.lastFrameTime < 50) {
            page.refreshMs = Math.max(4, now - page.lastFrameTime);
          }
          page.lastFrameTime = now;
          wake();
        });
      } else {
        page.lastFrameTime = undefined;
        var timer = setTimeout(wake, page.refreshMs);
        page.wakeEarly = function () {
          clearTimeout(timer);
          requestAnimationFrame(wake);
        };
      }
    });
  },

  // The game has taken `steps` input steps since it started.
  webInputSteps: function (steps) {
    Module.quadrille.inputStepsTaken(steps);
  },

  webNextKey: function () {
    return Module.quadrille.nextKey();
  },

  webGameEnded: function () {
    Module.quadrille.gameEnded();
  },

  // 1 when the player chose the strong computer on the page, 0 for the classic one.
  webStrongComputer: function () {
    return Module.quadrille.computer === 'strong' ? 1 : 0;
  },
});
