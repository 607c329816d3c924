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

  // Sleeps until the browser's next animation frame (for an idle game, the page may wait for a
  // key first); gamepads are read then.
  webWaitFrame: function (idle) {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = Module.quadrille;
      page.nextPass(idle !== 0, function () {
        requestAnimationFrame(function () {
          page.readGamepads();
          wakeUp();
        });
      });
    });
  },

  webNextKey: function () {
    var queue = Module.quadrille.keyQueue;
    return queue.length > 0 ? queue.shift() : -1;
  },

  webGameEnded: function () {
    Module.quadrille.gameEnded();
  },
});
