// The browser side of the web host: the Canvas 2D, the fonts' metrics,
// audio and video elements, local storage and the page's events. The C++
// side (src/host_web/) calls the wk_* functions below and is called back
// through the exported wk_web_* functions. Kept to plain DOM calls.
mergeInto(LibraryManager.library, {
  $WK__postset: 'WK.init();',
  $WK: {
    canvas: null,
    ctx: null,
    drawCtx: null,
    measureCtx: null,
    pictures: null,
    sounds: null,
    films: null,
    families: { 'Roboto': '"wk Roboto"', 'Arial': '"wk Arial"', 'Verdana': '"wk Verdana"' },
    init: function () {
      WK.pictures = new Map();
      WK.sounds = new Map();
      WK.films = new Map();
      WK.colours = new Map();
      if (typeof document === 'undefined') return;
      WK.canvas = document.getElementById('stage');
      WK.drawCtx = WK.canvas.getContext('2d', { alpha: false });
      WK.ctx = WK.drawCtx;
      WK.measureCtx = document.createElement('canvas').getContext('2d');
      // The page may have made and unlocked it in an early tap.
      WK.player = WK.makePlayer(Module['wkPlayer'] || new Audio());
      Module['wkPlayer'] = WK.player;
    },
    font: function (familyPtr, bold, px) {
      var name = UTF8ToString(familyPtr);
      return (bold ? 'bold ' : '') + px + 'px ' + (WK.families[name] || WK.families['Roboto']);
    },
    // Colour texts are made once: the canvas parses every one it is given.
    colours: null,
    colour: function (rgb, alpha) {
      var key = rgb * 1024 + Math.round(alpha * 1000);
      var c = WK.colours.get(key);
      if (c === undefined) {
        c = 'rgba(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ',' + alpha + ')';
        if (WK.colours.size > 4096) WK.colours.clear();
        WK.colours.set(key, c);
      }
      return c;
    },
    // Fills and/or strokes the path just made.
    finish: function (c, hasFill, fillRgb, fillAlpha, hasStroke, strokeRgb, strokeWidth, strokeAlpha) {
      if (hasFill) {
        c.fillStyle = WK.colour(fillRgb, fillAlpha);
        c.fill();
      }
      if (hasStroke) {
        c.strokeStyle = WK.colour(strokeRgb, strokeAlpha);
        c.lineWidth = strokeWidth;
        c.stroke();
      }
    },
    media: function (ptr) {
      // The course names its films by their classic .flv files; the site
      // holds them as .mp4, which browsers play.
      return UTF8ToString(ptr).replace(/\.flv$/i, '.mp4');
    },
    call: function (name, args) {
      Module['_' + name].apply(null, args);
    },
    storage: function () {
      try {
        var s = window.localStorage;
        if (!s) throw new Error('no local storage');
        return s;
      } catch (e) {
        return null;
      }
    },
    key: function (namePtr) { return 'wetterkurs/' + UTF8ToString(namePtr); },
    // What the site's films are (tools/make_films.sh: H.264 Main, in MP4).
    filmType: 'video/mp4; codecs="avc1.4D401F"',
    // The one audio element of every recording, and the handle it plays.
    player: null,
    // The learner's preference for no sound (a cmi5 launch brings it):
    // films then play on without being heard, as the player does.
    muted: false,
    owner: 0,
    // The source the player takes once its current one has started ({ url },
    // a null url empties it), and whether the owner's sound plays then.
    next: null,
    playNext: false,
    // WebKitGTK's media backend freezes the page for good when an element's
    // source is changed or dropped while its current one is starting: the
    // media thread waits for the page's thread, which waits for the media
    // thread. Such a change waits until the element has its metadata or has
    // failed, at most 2 s; in other browsers it is mostly done at once.
    afterStart: function (el, f) {
      if (el.readyState !== el.HAVE_NOTHING || el.networkState !== el.NETWORK_LOADING) return f();
      var timer = 0;
      var once = function () {
        el.removeEventListener('loadedmetadata', once);
        el.removeEventListener('error', once);
        clearTimeout(timer);
        f();
      };
      timer = setTimeout(once, 2000);
      el.addEventListener('loadedmetadata', once);
      el.addEventListener('error', once);
    },
    source: function (url) {
      var waiting = WK.next !== null;
      WK.next = { url: url };
      if (!waiting) WK.afterStart(WK.player, WK.takeNext);
    },
    takeNext: function () {
      var a = WK.player, url = WK.next.url;
      WK.next = null;
      if (url === null) {
        a.removeAttribute('src');
        a.load();
      } else {
        a.src = url;
      }
      var s = WK.sounds.get(WK.owner);
      if (WK.playNext && s && !s.stopped) WK.start(WK.owner, s);
      WK.playNext = false;
    },
    start: function (handle, s) {
      var a = WK.player;
      try { a.currentTime = 0; } catch (e) {}
      var p = a.play();
      if (p && p.catch) p.catch(function (e) {
        // A pause or a newer load interrupts a start: nothing is wrong then.
        if (e.name !== 'AbortError' && WK.owner === handle) {
          WK.silent(handle, s, 'the browser did not play ' + s.url + ' (' + e.name + ')');
        }
      });
    },
    makePlayer: function (a) {
      a.preload = 'auto';
      var mine = function (f) {
        return function () {
          // Not the owner's: the source being left.
          if (WK.next) return;
          var s = WK.sounds.get(WK.owner);
          if (s) f(WK.owner, s);
        };
      };
      var loaded = mine(function (handle, s) {
        if (s.loaded || s.done) return;
        s.loaded = true;
        WK.call('wk_web_sound_loaded', [handle, 1]);
      });
      a.addEventListener('canplaythrough', loaded);
      a.addEventListener('loadeddata', loaded);
      a.addEventListener('error', mine(function (handle, s) {
        if (!s.loaded && !s.done) {
          s.done = true;
          WK.call('wk_web_sound_loaded', [handle, 0]);
        } else if (s.loaded) {
          WK.silent(handle, s, 'the narration ' + s.url + ' broke off');
        }
      }));
      a.addEventListener('ended', mine(function (handle, s) {
        if (s.stopped || s.silentAt >= 0) return;
        s.stopped = true;
        WK.call('wk_web_sound_ended', [handle]);
      }));
      return a;
    },
    // The player loads the recording of `handle`; the one it held before
    // (a narration nobody wants any more) stops.
    take: function (handle, s) {
      var old = WK.sounds.get(WK.owner);
      if (old && WK.owner !== handle) {
        old.stopped = true;
        clearTimeout(old.timer);
      }
      WK.owner = handle;
      s.loaded = false;
      WK.source(s.url);
    },
    // A recording the browser would not play runs on a silent clock of its
    // length, so the page goes on.
    silent: function (handle, s, why) {
      if (s.stopped || s.silentAt >= 0) return;
      console.warn('wetterkurs: ' + why + '; it runs silently');
      var a = WK.owner === handle && !WK.next ? WK.player : null;
      var start = (a && a.currentTime) || 0;
      var length = a && isFinite(a.duration) ? a.duration : start;
      s.silentAt = performance.now() - start * 1000;
      s.timer = setTimeout(function () {
        if (s.stopped) return;
        s.stopped = true;
        WK.call('wk_web_sound_ended', [handle]);
      }, Math.max(0, (length - start) * 1000));
    },
  },

  wk_canvas_size__deps: ['$WK'],
  wk_canvas_size: function (cssW, cssH, dpr) {
    var c = WK.canvas;
    var w = Math.max(1, Math.round(cssW * dpr));
    var h = Math.max(1, Math.round(cssH * dpr));
    // A new size resets the context's state, the font with it.
    if (c.width !== w || c.height !== h) WK.drawCtx.wkFont = null;
    if (c.width !== w) c.width = w;
    if (c.height !== h) c.height = h;
    c.style.width = cssW + 'px';
    c.style.height = cssH + 'px';
  },
  wk_frame_begin__deps: ['$WK'],
  wk_frame_begin: function () {
    var x = WK.drawCtx;
    WK.ctx = x;
    x.setTransform(1, 0, 0, 1, 0, 0);
    x.globalAlpha = 1;
    x.fillStyle = '#000';
    x.fillRect(0, 0, WK.canvas.width, WK.canvas.height);
    x.lineCap = 'round';
    x.lineJoin = 'round';
    x.imageSmoothingEnabled = true;
    x.imageSmoothingQuality = 'high';
  },
  wk_render_begin__deps: ['$WK'],
  wk_render_begin: function (w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    WK.ctx = c.getContext('2d', { willReadFrequently: true });
    WK.ctx.lineCap = 'round';
    WK.ctx.lineJoin = 'round';
  },
  wk_render_end__deps: ['$WK'],
  wk_render_end: function (w, h, out) {
    var data = WK.ctx.getImageData(0, 0, w, h).data;
    HEAPU8.set(data, out);
    WK.ctx = WK.drawCtx;
  },
  wk_save__deps: ['$WK'],
  wk_save: function () { WK.ctx.save(); },
  wk_restore__deps: ['$WK'],
  wk_restore: function () {
    WK.ctx.restore();
    WK.ctx.wkFont = null;
  },
  wk_set_transform__deps: ['$WK'],
  wk_set_transform: function (a, b, c, d, e, f) { WK.ctx.setTransform(a, b, c, d, e, f); },
  wk_set_alpha__deps: ['$WK'],
  wk_set_alpha: function (a) { WK.ctx.globalAlpha = a; },
  wk_clip_rect__deps: ['$WK'],
  wk_clip_rect: function (x, y, w, h) {
    var c = WK.ctx;
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
  },
  wk_fill_rect__deps: ['$WK'],
  wk_fill_rect: function (x, y, w, h, rgb, alpha) {
    var c = WK.ctx;
    c.fillStyle = WK.colour(rgb, alpha);
    c.fillRect(x, y, w, h);
  },
  wk_stroke_rect__deps: ['$WK'],
  wk_stroke_rect: function (x, y, w, h, rgb, width, alpha) {
    var c = WK.ctx;
    c.strokeStyle = WK.colour(rgb, alpha);
    c.lineWidth = width;
    c.strokeRect(x, y, w, h);
  },
  // A path of n points (x, y doubles at ptr): closed and filled and/or
  // stroked, or, with closed 0, one open line.
  wk_path__deps: ['$WK'],
  wk_path: function (ptr, n, closed, hasFill, fillRgb, fillAlpha, hasStroke, strokeRgb, strokeWidth, strokeAlpha) {
    var c = WK.ctx;
    var p = ptr >> 3;
    c.beginPath();
    c.moveTo(HEAPF64[p], HEAPF64[p + 1]);
    for (var i = 1; i < n; i++) c.lineTo(HEAPF64[p + 2 * i], HEAPF64[p + 2 * i + 1]);
    if (closed) c.closePath();
    WK.finish(c, hasFill, fillRgb, fillAlpha, hasStroke, strokeRgb, strokeWidth, strokeAlpha);
  },
  wk_ellipse__deps: ['$WK'],
  wk_ellipse: function (cx, cy, rx, ry, hasFill, fillRgb, fillAlpha, hasStroke, strokeRgb, strokeWidth, strokeAlpha) {
    var c = WK.ctx;
    c.beginPath();
    c.ellipse(cx, cy, Math.abs(rx), Math.abs(ry), 0, 0, 2 * Math.PI);
    WK.finish(c, hasFill, fillRgb, fillAlpha, hasStroke, strokeRgb, strokeWidth, strokeAlpha);
  },
  // Metrics at the reference size: advance, ascent, descent into out[0..2].
  wk_text_metrics__deps: ['$WK'],
  wk_text_metrics: function (familyPtr, bold, px, textPtr, out) {
    var c = WK.measureCtx;
    c.font = WK.font(familyPtr, bold, px);
    var m = c.measureText(UTF8ToString(textPtr));
    var o = out >> 3;
    HEAPF64[o] = m.width;
    HEAPF64[o + 1] = m.fontBoundingBoxAscent;
    HEAPF64[o + 2] = m.fontBoundingBoxDescent;
  },
  // One line at the reference size, its baseline at y (the transform scales).
  wk_text_line__deps: ['$WK'],
  wk_text_line: function (familyPtr, bold, px, rgb, x, y, textPtr) {
    var c = WK.ctx;
    // Setting the font parses it; most lines come in the font before them.
    var f = WK.font(familyPtr, bold, px);
    if (c.wkFont !== f) {
      c.font = f;
      c.wkFont = f;
    }
    c.fillStyle = WK.colour(rgb, 1);
    c.textBaseline = 'alphabetic';
    c.fillText(UTF8ToString(textPtr), x, y);
  },
  wk_picture_make__deps: ['$WK'],
  wk_picture_make: function (id, ptr, w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    var x = c.getContext('2d');
    var img = x.createImageData(w, h);
    img.data.set(HEAPU8.subarray(ptr, ptr + w * h * 4));
    x.putImageData(img, 0, 0);
    WK.pictures.set(id, c);
  },
  wk_picture_draw__deps: ['$WK'],
  wk_picture_draw: function (id) {
    var p = WK.pictures.get(id);
    if (p) WK.ctx.drawImage(p, 0, 0);
  },
  wk_picture_drop__deps: ['$WK'],
  wk_picture_drop: function (id) { WK.pictures.delete(id); },

  // Sound: every recording plays through one audio element, the player,
  // which the start tap unlocks: browsers that want each sound started by
  // the learner (WebKit, so every iPad browser) then play any later one,
  // even one started by a timer long after the last touch. One narration
  // plays at a time; the newest load takes the player.
  wk_sound_load__deps: ['$WK'],
  wk_sound_load: function (handle, urlPtr) {
    var s = { loaded: false, done: false, silentAt: -1, timer: 0, stopped: false, url: WK.media(urlPtr) };
    WK.sounds.set(handle, s);
    WK.take(handle, s);
  },
  wk_sound_play__deps: ['$WK'],
  wk_sound_play: function (handle) {
    var s = WK.sounds.get(handle);
    if (!s) return;
    if (WK.owner !== handle) WK.take(handle, s);
    s.stopped = false;
    s.silentAt = -1;
    if (WK.next) WK.playNext = true;
    else WK.start(handle, s);
  },
  wk_sound_position__deps: ['$WK'],
  wk_sound_position: function (handle) {
    var s = WK.sounds.get(handle);
    if (!s) return 0;
    if (s.silentAt >= 0) return performance.now() - s.silentAt;
    return WK.owner === handle && !WK.next ? WK.player.currentTime * 1000 : 0;
  },
  wk_sound_stop__deps: ['$WK'],
  wk_sound_stop: function (handle) {
    var s = WK.sounds.get(handle);
    if (!s) return;
    s.stopped = true;
    clearTimeout(s.timer);
    if (WK.owner !== handle) return;
    WK.playNext = false;
    WK.player.pause();
  },
  wk_sound_release__deps: ['$WK'],
  wk_sound_release: function (handle) {
    var s = WK.sounds.get(handle);
    if (!s) return;
    s.stopped = true;
    s.done = true;
    clearTimeout(s.timer);
    WK.sounds.delete(handle);
    if (WK.owner !== handle) return;
    WK.owner = 0;
    WK.playNext = false;
    WK.player.pause();
    WK.source(null);
  },

  // The offline copy, kept by offline.js (absent in an LMS package).
  wk_offline_state: function (out) {
    var o = out >> 3;
    var api = typeof window !== 'undefined' && window.wetterkursOffline;
    var st = api ? api.state() : null;
    var codes = { unavailable: 0, none: 1, partial: 2, storing: 3, complete: 4, failed: 5 };
    HEAPF64[o] = st ? (codes[st.phase] || 0) : 0;
    HEAPF64[o + 1] = st ? st.total : 0;
    HEAPF64[o + 2] = st ? st.stored : 0;
  },
  wk_offline_store: function () { if (window.wetterkursOffline) window.wetterkursOffline.store(); },
  wk_offline_remove: function () { if (window.wetterkursOffline) window.wetterkursOffline.remove(); },

  // Films: one video element a stream, drawn into the canvas. Before the
  // start tap they fetch nothing: the page under the start screen does not
  // show them, and the learner waits for what it does show.
  wk_films_hold__deps: ['$WK'],
  wk_films_hold: function (held) {
    WK.filmsHeld = !!held;
    if (held) return;
    WK.films.forEach(function (f) {
      if (f.url === null) return;
      f.el.src = f.url;
      f.url = null;
    });
  },
  wk_film_open__deps: ['$WK'],
  wk_film_open: function (stream, urlPtr) {
    var url = WK.media(urlPtr);
    var v = document.createElement('video');
    var f = { el: v, reported: false, frames: 0, url: null };
    WK.films.set(stream, f);
    v.preload = 'auto';
    v.muted = WK.muted;
    v.playsInline = true;
    v.setAttribute('playsinline', '');
    var report = function (failed) {
      if (f.reported) return;
      f.reported = true;
      if (failed && !f.quiet) console.warn('wetterkurs: the film ' + url + ' cannot be played');
      WK.call('wk_web_film_status', [stream, failed ? 1 : 0]);
    };
    v.addEventListener('ended', function () { report(false); });
    v.addEventListener('error', function () { report(true); });
    // A browser without a decoder for the films' kind may report no error
    // and show nothing: it fails at once, as a missing film does (after this
    // call, which the host is still inside).
    if (v.canPlayType(WK.filmType) === '') {
      // Said once: every film is of the same kind.
      if (!WK.noDecoderSaid) {
        WK.noDecoderSaid = true;
        console.warn('wetterkurs: this browser has no decoder for the films (' + WK.filmType + '); they are left out');
      }
      f.quiet = true;
      setTimeout(function () { report(true); }, 0);
      return;
    }
    var count = function () {
      f.frames++;
      WK.call('wk_web_film_frame', [stream]);
      if (v.requestVideoFrameCallback && WK.films.get(stream) === f) v.requestVideoFrameCallback(count);
    };
    if (v.requestVideoFrameCallback) v.requestVideoFrameCallback(count);
    else v.addEventListener('timeupdate', count);
    v.addEventListener('seeked', function () { f.frames++; WK.call('wk_web_film_frame', [stream]); });
    if (WK.filmsHeld) f.url = url;
    else v.src = url;
  },
  wk_film_play__deps: ['$WK'],
  wk_film_play: function (stream) {
    var f = WK.films.get(stream);
    if (!f || f.reported) return;
    var p = f.el.play();
    if (p && p.catch) p.catch(function (e) {
      // A film refused its sound plays muted rather than not at all.
      if (e.name === 'NotAllowedError' && !f.el.muted) {
        f.el.muted = true;
        f.el.play().catch(function () {});
      }
    });
  },
  wk_film_pause__deps: ['$WK'],
  wk_film_pause: function (stream) { var f = WK.films.get(stream); if (f) f.el.pause(); },
  wk_film_seek__deps: ['$WK'],
  wk_film_seek: function (stream, ms) {
    var f = WK.films.get(stream);
    if (f) try { f.el.currentTime = Math.max(0, ms / 1000); } catch (e) {}
  },
  wk_film_set_volume__deps: ['$WK'],
  wk_film_set_volume: function (stream, v) {
    var f = WK.films.get(stream);
    if (f) f.el.volume = Math.min(1, Math.max(0, v));
  },
  wk_film_position__deps: ['$WK'],
  wk_film_position: function (stream) { var f = WK.films.get(stream); return f ? f.el.currentTime * 1000 : 0; },
  wk_film_playing__deps: ['$WK'],
  wk_film_playing: function (stream) {
    var f = WK.films.get(stream);
    return f && !f.el.paused && !f.el.ended && !f.reported ? 1 : 0;
  },
  wk_film_volume__deps: ['$WK'],
  wk_film_volume: function (stream) { var f = WK.films.get(stream); return f ? f.el.volume : 0; },
  wk_film_frames__deps: ['$WK'],
  wk_film_frames: function (stream) { var f = WK.films.get(stream); return f ? f.frames : 0; },
  wk_film_draw__deps: ['$WK'],
  wk_film_draw: function (stream, w, h) {
    var f = WK.films.get(stream);
    if (!f || f.el.readyState < 2 || !f.el.videoWidth || !f.el.videoHeight) return;
    // At its own proportions, centred, the rest of the view black, as on
    // the desktop.
    var v = f.el, c = WK.ctx;
    var s = Math.min(w / v.videoWidth, h / v.videoHeight);
    var pw = v.videoWidth * s, ph = v.videoHeight * s;
    if (pw !== w || ph !== h) {
      c.fillStyle = '#000';
      c.fillRect(0, 0, w, h);
    }
    c.drawImage(v, (w - pw) / 2, (h - ph) / 2, pw, ph);
  },
  wk_film_close__deps: ['$WK'],
  wk_film_close: function (stream) {
    var f = WK.films.get(stream);
    if (!f) return;
    f.reported = true;
    f.el.pause();
    WK.films.delete(stream);
    var v = f.el;
    WK.afterStart(v, function () {
      v.removeAttribute('src');
      v.load();
    });
  },

  // Storage: the files' bytes as a string of char codes 0-255 under
  // "wetterkurs/NAME". Blocked storage (private modes, policies) throws on
  // access, a full one on writing: both answer failure.
  wk_storage_read__deps: ['$WK'],
  wk_storage_read: function (namePtr, maxBytes, lengthOut) {
    var s = WK.storage();
    if (!s) return -1;
    var v;
    try { v = s.getItem(WK.key(namePtr)); } catch (e) { return -1; }
    if (v === null) return 0;
    var n = Math.min(v.length, maxBytes);
    var p = _malloc(n + 1);
    for (var i = 0; i < n; i++) HEAPU8[p + i] = v.charCodeAt(i) & 255;
    HEAP32[lengthOut >> 2] = n;
    return p;
  },
  wk_storage_write__deps: ['$WK'],
  wk_storage_write: function (namePtr, ptr, n) {
    var s = WK.storage();
    if (!s) return 0;
    var parts = [];
    for (var i = 0; i < n; i += 4096) {
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(ptr + i, ptr + Math.min(n, i + 4096))));
    }
    try {
      s.setItem(WK.key(namePtr), parts.join(''));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // The DOM mirror of the accessibility tree lives in a11y_mirror.js.
  wk_a11y_update: function (jsonPtr) {
    if (typeof window !== 'undefined' && window.wkA11y) window.wkA11y.update(UTF8ToString(jsonPtr));
  },
  wk_a11y_announce: function (textPtr) {
    if (typeof window !== 'undefined' && window.wkA11y) window.wkA11y.announce(UTF8ToString(textPtr));
  },

  wk_open_url: function (urlPtr) {
    try {
      window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
      return 1;
    } catch (e) {
      return 0;
    }
  },
  wk_now: function () { return performance.now(); },
  wk_heap_bytes: function () { return HEAP8.length; },
});
