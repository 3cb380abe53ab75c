// The page of the browser front-end: draws the screen the program sends,
// with the program's own font and palette, and sends the keys typed.
'use strict';
(() => {
  const W = 640, H = 350, COLS = 80, ROWS = 25, CW = 8, CH = 14;
  // Blinking text and the line cursor change phase as in the window.
  const BLINK_MS = 267;

  const token = new URLSearchParams(location.search).get('token') || '';
  // One name per tab, kept over reloads, so that a reload keeps control.
  let client = sessionStorage.getItem('vt-client');
  if (!client) {
    const bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    client = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
    sessionStorage.setItem('vt-client', client);
  }

  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(W, H);
  const rgba = new Uint32Array(image.data.buffer);
  const statusLine = document.getElementById('status');
  const takeButton = document.getElementById('take');
  const strip = document.getElementById('strip');
  const typing = document.getElementById('typing');

  let font = new Uint8Array(256 * CH);
  const colours = new Uint32Array(16);
  const cells = new Uint8Array(ROWS * COLS * 3);
  const picture = new Uint8Array(W * H);
  const frame = new Uint8Array(W * H);
  let state = { graphics: false, row: 1, col: 1, input: false, cursorColour: 7, strip: '',
                control: false, ended: false };
  let haveScreen = false;
  let dirty = true;
  let shownPhase = null;
  let socket = null;
  let retry = 500;
  let bells = 0;  // rung since the page was loaded
  let received = 0;  // bytes of the program's messages since the page was loaded

  // --- drawing ---
  function drawFrame(phase, cursor) {
    if (state.graphics) {
      frame.set(picture);
    } else {
      for (let r = 0; r < ROWS; r++) {
        for (let c = 0; c < COLS; c++) {
          const at = (r * COLS + c) * 3;
          const ch = cells[at], fg = cells[at + 1], bg = cells[at + 2] & 15;
          const shown = fg < 16 || phase;
          const ink = fg & 15;
          for (let y = 0; y < CH; y++) {
            const bits = shown ? font[ch * CH + y] : 0;
            let p = (r * CH + y) * W + c * CW;
            for (let x = 0; x < CW; x++) frame[p++] = (bits >> (7 - x)) & 1 ? ink : bg;
          }
        }
      }
    }
    if (cursor && state.row >= 1 && state.row <= ROWS && state.col >= 1 && state.col <= COLS) {
      for (let y = 12; y <= 13; y++) {
        const p = ((state.row - 1) * CH + y) * W + (state.col - 1) * CW;
        frame.fill(state.cursorColour & 15, p, p + CW);
      }
    }
    for (let i = 0; i < W * H; i++) rgba[i] = colours[frame[i] & 15];
    ctx.putImageData(image, 0, 0);
  }

  function hasBlink() {
    if (state.graphics) return false;
    for (let i = 1; i < cells.length; i += 3) if (cells[i] >= 16) return true;
    return false;
  }

  // Draws the screen with blinking text and the line cursor in the given
  // phase; the page's own clock keeps the phase otherwise.
  function paint(phase, cursor) {
    drawFrame(phase, cursor && state.input);
  }
  window.vtPaint = (phase, cursor) => paint(!!phase, !!cursor);
  window.vtState = () => ({ ...state, haveScreen, bells, received });

  function tick() {
    if (haveScreen) {
      const phase = Math.floor(performance.now() / BLINK_MS) % 2 === 0;
      const moving = hasBlink() || state.input;
      if (dirty || (moving && phase !== shownPhase)) {
        paint(phase, phase);
        shownPhase = phase;
        dirty = false;
      }
    }
    requestAnimationFrame(tick);
  }

  function fit() {
    const box = document.getElementById('screenbox').getBoundingClientRect();
    const width = Math.max(1, Math.floor(Math.min(box.width, (box.height * 4) / 3)));
    canvas.style.width = width + 'px';
    canvas.style.height = Math.floor((width * 3) / 4) + 'px';
  }

  // --- what the program sends ---
  function takeBinary(buffer) {
    const bytes = new Uint8Array(buffer);
    if (bytes.length === 0) return;
    const kind = String.fromCharCode(bytes[0]);
    let i = 1;
    if (kind === 'F' && bytes.length >= 1 + 256 * CH + 48) {
      font = bytes.slice(1, 1 + 256 * CH);
      for (let c = 0; c < 16; c++) {
        const p = 1 + 256 * CH + c * 3;
        colours[c] = (0xff000000 | (bytes[p + 2] << 16) | (bytes[p + 1] << 8) | bytes[p]) >>> 0;
      }
    } else if (kind === 'C') {
      while (i + 4 <= bytes.length) {
        const first = bytes[i] | (bytes[i + 1] << 8);
        const count = bytes[i + 2] | (bytes[i + 3] << 8);
        i += 4;
        if (first + count > ROWS * COLS || i + count * 3 > bytes.length) break;
        cells.set(bytes.subarray(i, i + count * 3), first * 3);
        i += count * 3;
      }
    } else if (kind === 'R') {
      while (i + 6 <= bytes.length) {
        const y = bytes[i] | (bytes[i + 1] << 8);
        const x = bytes[i + 2] | (bytes[i + 3] << 8);
        const count = bytes[i + 4] | (bytes[i + 5] << 8);
        i += 6;
        if (y >= H || x + count > W || i + count > bytes.length) break;
        picture.set(bytes.subarray(i, i + count), y * W + x);
        i += count;
      }
    }
    dirty = true;
  }

  function takeText(text) {
    let message;
    try {
      message = JSON.parse(text);
    } catch (e) {
      return;
    }
    if (message.bell) {
      bell();
      return;
    }
    state = message;
    haveScreen = true;
    dirty = true;
    strip.textContent = state.strip || '';
    takeButton.hidden = state.control || state.ended;
    if (state.ended) {
      statusLine.textContent = 'the program has ended';
    } else if (state.control) {
      statusLine.textContent = 'in control';
    } else {
      statusLine.textContent = 'viewing: another page has control';
    }
  }

  function connect() {
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    socket = new WebSocket(`${scheme}//${location.host}/socket?token=${token}&client=${client}`);
    socket.binaryType = 'arraybuffer';
    socket.onopen = () => {
      retry = 500;
    };
    socket.onmessage = (event) => {
      if (typeof event.data === 'string') {
        received += event.data.length;
        takeText(event.data);
      } else {
        received += event.data.byteLength;
        takeBinary(event.data);
      }
    };
    socket.onclose = () => {
      socket = null;
      if (state.ended) return;
      statusLine.textContent = 'connection lost: trying again';
      setTimeout(connect, retry);
      retry = Math.min(retry * 2, 5000);
    };
  }

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(message);
  }

  // --- the bell: a short tone ---
  let audio = null;
  function wakeAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function bell() {
    bells++;
    if (!audio) return;
    const tone = audio.createOscillator();
    const level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 880;
    const t = audio.currentTime;
    level.gain.setValueAtTime(0, t);
    level.gain.linearRampToValueAtTime(0.08, t + 0.005);
    level.gain.setValueAtTime(0.08, t + 0.195);
    level.gain.linearRampToValueAtTime(0, t + 0.2);
    tone.connect(level).connect(audio.destination);
    tone.start(t);
    tone.stop(t + 0.21);
  }

  // --- keys ---
  const NAMED = new Set(['Enter', 'Backspace', 'Tab', 'Escape', 'ArrowUp', 'ArrowDown',
    'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End', 'Insert', 'Delete',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  document.addEventListener('keydown', (e) => {
    wakeAudio();
    // The field sends its text; Enter, and Backspace in an empty field, are keys.
    const fieldKey = e.key === 'Enter' || (e.key === 'Backspace' && typing.value === '');
    if (e.target === typing && !fieldKey) return;
    if (e.key === 'F11' || e.metaKey) return;  // the browser's
    if (e.key === 'F12') {
      e.preventDefault();
      document.getElementById('picture').click();
      return;
    }
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    if (e.altKey && !e.ctrlKey && !altGr && /^Key[A-Z]$/.test(e.code)) {
      e.preventDefault();
      send(`k ${e.code.slice(3).toLowerCase()} 4`);
      return;
    }
    if (NAMED.has(e.key)) {
      e.preventDefault();
      send(`k ${e.key} ${modifiers(e)}`);
      return;
    }
    if ([...e.key].length === 1 && ((!e.ctrlKey && !e.altKey) || altGr)) {
      e.preventDefault();
      send(`t ${e.key}`);
    }
  });

  typing.addEventListener('input', () => {
    if (typing.value) send(`t ${typing.value}`);
    typing.value = '';
  });

  for (const button of document.querySelectorAll('#keys button')) {
    // The phone's keyboard stays up while the bar is used.
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      wakeAudio();
      send(button.dataset.key);
    });
  }
  takeButton.addEventListener('click', () => send('c'));
  canvas.addEventListener('pointerdown', () => {
    wakeAudio();
    canvas.focus();
  });

  window.addEventListener('resize', fit);
  fit();
  connect();
  requestAnimationFrame(tick);
})();
