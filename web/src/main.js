// The font viewer: picks fonts (bundled or from the user's disk), draws the
// text live, charts the font's shapes and shows what the font says of itself.
// The library runs in a worker (drawing_worker.js): the page asks and shows.
import { DrawingEngine } from './drawing_engine.js';
import { fontInfo, firstDefect } from './fontinfo.js';

const $ = (id) => document.getElementById(id);
const KIND_NAMES = { shapes: 'shapes font', bigfont: 'big font', unifont: 'Unicode font' };
const ENCODING_NAMES = { 0: 'none', 1: 'Japanese', 2: 'traditional Chinese', 3: 'Korean', 5: 'simplified Chinese' };
const DEFAULT_FONT = 'linea.shx';

// The viewer's bounds on one drawing: the library's work limit with its
// suggested allowance per character (any length of ordinary text fits), and
// at most 500,000 strokes and arcs, which the page shows within a second
// (a drafting font's 400 lines of text draw about 100,000); a hostile font
// reaches either soon, and the library says which.
const LAYOUT_OPTIONS = { workLimit: 20000000, workPerCharacter: 1000, geometryLimit: 500000 };

const state = {
  engine: null,
  encodingClass: 0,
  bundled: [],          // file names of the bundled fonts
  normal: null,         // {name, source, path, info}
  big: null,
  svg: '',              // the drawn text as a standalone document
  chartSource: 'normal',
  chartPage: 0,
};

function showMessage(text) {
  const box = $('message');
  box.textContent = text || '';
  box.hidden = !text;
}

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`cannot fetch ${url} (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
}

// A font the page may use: its bytes are given to the worker (and kept only
// there and in the engine, for a fresh worker) and read by the font model.
async function describe(name, bytes, source) {
  const { id, description } = await state.engine.add(name, bytes);
  return { name, source, id, info: fontInfo(description) };
}

// Opens a candidate pair and lets go of the files of opened fonts that are
// no longer in use (bundled fonts stay).
async function usePair(normal, big) {
  const before = [state.normal, state.big];
  const ok = await openPair(normal, big);
  for (const f of [...before, normal, big]) {
    if (f && f.source === 'file' && f.id && f !== state.normal && f !== state.big) {
      state.engine.drop(f.id);
      f.id = 0;
    }
  }
  return ok;
}

async function openPair(normal, big) {
  const keep = 'The previous font is still in use.';
  if (!normal.info.kind) {
    showMessage(`${normal.name} is not an SHX font. ${keep}`);
    return false;
  }
  if (big && big.info.kind !== 'bigfont') {
    showMessage(`${big.name} is ${big.info.kind ? 'not a big font' : 'not an SHX font'}. ${keep}`);
    return false;
  }
  let opened;
  try {
    opened = await state.engine.open(normal.id, big ? big.id : 0);
  } catch (e) {
    const error = e.message;
    // The model says where the file is damaged; the library only that it is.
    const why = [normal, big].filter((f) => f && f.info.defects.length)
      .map((f) => `${f.name}: ${firstDefect(f.info)}`).join('; ');
    showMessage(`${error}${why ? ` (${why})` : ''}. ${keep}`);
    return false;
  }
  showMessage('');
  state.normal = normal;
  state.big = big;
  state.encodingClass = opened.encodingClass;
  state.chartSource = 'normal';
  state.chartPage = firstPage(normal.info);
  syncSelects();
  showInfo();
  drawText();
  await buildChart();
  return true;
}

function syncSelects() {
  const normalSelect = $('normal-select');
  const bigSelect = $('big-select');
  setSelect(normalSelect, state.normal);
  setSelect(bigSelect, state.big);
}

function setSelect(select, font) {
  for (const o of [...select.options]) if (o.dataset.file) o.remove();
  if (!font) {
    select.value = '';
    return;
  }
  if (font.source === 'bundled') {
    select.value = font.name;
    return;
  }
  const o = document.createElement('option');
  o.value = '\u0000file';
  o.dataset.file = '1';
  o.textContent = `${font.name} (opened)`;
  select.append(o);
  select.value = o.value;
}

// Bundled fonts are fetched and described once.
const bundledFonts = new Map();
async function bundled(name) {
  if (!bundledFonts.has(name)) {
    bundledFonts.set(name, fetchBytes(`fonts/${encodeURIComponent(name)}`).then((b) => describe(name, b, 'bundled')));
  }
  return bundledFonts.get(name);
}

// ---- font information --------------------------------------------------

// Codes as the shx tool writes them: hexadecimal, 0x and four digits in
// ranges and titles, and in a chart cell two digits up to 0xFF, else four.
function codeText(code) {
  if (code === undefined) return '–';
  return `0x${code.toString(16).toUpperCase().padStart(4, '0')}`;
}

function cellLabel(code, character) {
  const hex = code.toString(16).toUpperCase().padStart(code > 0xFF ? 4 : 2, '0');
  return shownCharacter(character) ? `${hex} ${character}` : hex;
}

// Whether a character is worth showing beside its code: not a space, a
// control character or a lone half of a pair.
function shownCharacter(c) {
  if (!c) return false;
  const cp = c.codePointAt(0);
  return cp > 0x20 && cp !== 0x7F && !(cp >= 0x80 && cp < 0xA0);
}

function showInfo() {
  const dl = $('font-info');
  dl.textContent = '';
  const add = (term, value) => {
    const dt = document.createElement('dt');
    dt.textContent = term;
    const dd = document.createElement('dd');
    dd.textContent = value;
    dd.dataset.field = term;
    dl.append(dt, dd);
  };
  for (const [role, font] of [['font', state.normal], ['big font', state.big]]) {
    if (!font) continue;
    const i = font.info;
    add(role === 'font' ? 'Font' : 'Big font', font.name);
    add('Kind', KIND_NAMES[i.kind] + (i.version ? ` ${i.version}` : ''));
    if (i.title) add('Name', i.title);
    add('Shapes', String(i.glyphs.filter((g) => g.code !== 0).length));
    if (i.kind === 'shapes') add('Code range', `${codeText(i.firstCode)} to ${codeText(i.lastCode)}`);
    else add('Code range', `${codeText(i.minCode)} to ${codeText(i.maxCode)}`);
    if (i.above !== undefined) add('Ascent / descent', `${i.above} / ${i.below}`);
    if (i.kind === 'unifont' && i.encoding !== undefined) add('Encoding byte', String(i.encoding));
    if (i.kind === 'bigfont' && i.ranges.length) {
      add('Lead bytes', i.ranges.map(([a, b]) => `${codeText(a)} to ${codeText(b)}`).join(', '));
    }
    if (i.kind === 'bigfont') add('Encoding class', `${state.encodingClass} (${ENCODING_NAMES[state.encodingClass] || 'unknown'})`);
    if (i.defects.length) add('Damage', firstDefect(i));
  }
}

// ---- the drawn text ------------------------------------------------------

const HALIGN = ['left', 'center', 'right', 'aligned', 'middle', 'fit'];
const VALIGN = ['baseline', 'bottom', 'middle', 'top'];

// The style as the library takes it; a value the user left unreadable falls
// back to its default, and the library says what it refuses.
function placement() {
  const num = (id, fallback) => {
    const v = parseFloat($(id).value);
    return Number.isFinite(v) ? v : fallback;
  };
  return {
    height: num('height', 10),
    rotation: num('rotation', 0),
    widthFactor: num('width-factor', 1),
    oblique: num('oblique', 0),
    lineSpacing: num('line-spacing', 1.6),
    backward: $('backward').checked,
    upsideDown: $('upside-down').checked,
    halign: HALIGN.includes($('halign').value) ? $('halign').value : 'left',
    valign: VALIGN.includes($('valign').value) ? $('valign').value : 'baseline',
    second: { x: num('end-x', 100), y: num('end-y', 0) },
  };
}

function codePoint(c) {
  return `U+${c.toString(16).toUpperCase().padStart(4, '0')}`;
}

function drawn() {
  document.body.dataset.drawn = String(Number(document.body.dataset.drawn || 0) + 1);
}

// Asks the worker for the drawing; while it is made the page stays free, and
// of requests made meanwhile only the newest is drawn next.
async function drawText() {
  if (!state.normal) return;
  const style = placement();
  const usesEnd = style.halign === 'aligned' || style.halign === 'fit';
  $('end-point').hidden = !usesEnd;
  $('valign').disabled = usesEnd || style.halign === 'middle';
  const text = $('text').value;
  const status = $('drawing-status');
  status.dataset.busy = 'true';
  let result;
  try {
    result = await state.engine.draw({ text, style, options: { ...LAYOUT_OPTIONS, escapes: $('escapes').checked },
      boxes: $('show-boxes').checked });
  } catch (e) {
    // The drawing of the last good text stays; the status says what is wrong.
    status.classList.add('alert-text');
    status.textContent = `Cannot draw: ${e.message}.`;
    delete status.dataset.busy;
    drawn();
    return;
  }
  if (result === null) return;  // a newer request replaced this one
  delete status.dataset.busy;
  status.classList.remove('alert-text');
  state.svg = result.svg;
  $('drawing').innerHTML = result.svg.replace(/^<\?xml[^>]*>\n/, '');
  let said = `${result.lines} line${result.lines === 1 ? '' : 's'}, ${result.drawn} strokes and arcs`;
  if (result.missing.length) {
    const shown = result.missing.slice(0, 8).map(codePoint).join(', ');
    said += `; no glyph for ${shown}${result.missing.length > 8 ? ', …' : ''} (drawn as the font's fallback)`;
  }
  status.textContent = said;
  $('drawing').dataset.drawnText = text;
  drawn();
}

function downloadSvg() {
  const blob = new Blob([state.svg], { type: 'image/svg+xml' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'text.svg';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// ---- the chart -----------------------------------------------------------

function chartFont() {
  return state.chartSource === 'big' && state.big ? state.big : state.normal;
}

function pagesOf(info) {
  const pages = new Map();
  for (const g of info.glyphs) {
    if (g.code === 0) continue;
    const page = g.code >> 8;
    pages.set(page, (pages.get(page) || 0) + 1);
  }
  return [...pages.entries()].sort((a, b) => a[0] - b[0]);
}

function firstPage(info) {
  const pages = pagesOf(info);
  return pages.length ? pages[0][0] : 0;
}

function chartArgs(font, big) {
  return { big, height: font.info.above || 10 };
}

function escapeXml(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

async function buildChart() {
  const sourceSelect = $('chart-source');
  sourceSelect.textContent = '';
  for (const [value, font] of [['normal', state.normal], ['big', state.big]]) {
    if (!font) continue;
    const o = document.createElement('option');
    o.value = value;
    o.textContent = font.name;
    sourceSelect.append(o);
  }
  sourceSelect.value = state.chartSource;
  const font = chartFont();
  const pages = pagesOf(font.info);
  const pageSelect = $('chart-page');
  pageSelect.textContent = '';
  for (const [page, n] of pages) {
    const o = document.createElement('option');
    o.value = String(page);
    const from = codeText(page << 8), to = codeText((page << 8) | 0xFF);
    o.textContent = `${from} to ${to} (${n})`;
    pageSelect.append(o);
  }
  if (!pages.some(([p]) => p === state.chartPage) && pages.length) state.chartPage = pages[0][0];
  pageSelect.value = String(state.chartPage);
  $('chart-nav').querySelector('#chart-page').disabled = pages.length < 2;

  const big = state.chartSource === 'big';
  const chart = $('chart');
  chart.textContent = '';
  $('glyph-detail').hidden = true;
  const glyphs = font.info.glyphs.filter((g) => g.code !== 0 && (g.code >> 8) === state.chartPage);
  $('chart-count').textContent = `${glyphs.length} shapes on this page`;
  let cells;
  try {
    cells = await state.engine.chart({ codes: glyphs.map((g) => g.code), ...chartArgs(font, big) });
  } catch (e) {
    $('chart-count').textContent = `The chart cannot be drawn: ${e.message}.`;
    cells = [];
  }
  cells.forEach((c, k) => {
    const g = glyphs[k];
    const cell = document.createElement('button');
    cell.type = 'button';
    cell.className = 'cell';
    cell.dataset.code = String(g.code);
    // Marked when it does not draw as stored: its program stops early, no
    // character reaches it, or the font's fallback stands in for it.
    const why = g.problem || c.why;
    if (!c.complete || g.problem) cell.classList.add('failed');
    const label = cellLabel(g.code, c.character);
    cell.innerHTML = c.svg + `<span class="code">${escapeXml(label)}</span>`;
    cell.title = [label, g.name, why].filter(Boolean).join(' ');
    cell.addEventListener('click', () => showGlyph(g, font, big, cell));
    chart.append(cell);
  });
  document.body.dataset.charted = String(Number(document.body.dataset.charted || 0) + 1);
}

async function showGlyph(g, font, big, cell) {
  for (const c of $('chart').querySelectorAll('.selected')) c.classList.remove('selected');
  cell.classList.add('selected');
  let shown;
  try {
    shown = await state.engine.glyph({ code: g.code, ...chartArgs(font, big) });
  } catch (e) {
    $('glyph-title').textContent = `${codeText(g.code)}: ${e.message}`;
    return;
  }
  // The code, the character it stands for (for a big font the character of
  // its encoding class the library draws with it), the shape's name.
  const character = shownCharacter(shown.character) ? ` ${shown.character}` : '';
  const codePointOf = shown.character && font.info.kind === 'bigfont' ? ` (${codePoint(shown.character.codePointAt(0))})` : '';
  $('glyph-title').textContent = `${codeText(g.code)}${character}${codePointOf}${g.name ? ` “${g.name}”` : ''}` +
    `, ${g.size} bytes` + (shown.drawn ? '' : ' (draws nothing)');
  $('glyph-drawing').innerHTML = shown.svg;
  showProgram(shown.program);
  $('glyph-detail').hidden = false;
  document.body.dataset.glyphShown = String(g.code);
}

function showProgram(program) {
  const table = $('glyph-program');
  table.textContent = '';
  if (!program) return;
  for (const { offset, bytes, source, words } of program.commands) {
    const row = table.insertRow();
    row.insertCell().textContent = String(offset);
    row.insertCell().textContent = bytes;
    row.insertCell().textContent = source;
    row.insertCell().textContent = words;
  }
  $('glyph-stops').textContent = program.stops ? `The program stops early: ${program.stops}.` : '';
}

// ---- opening files -------------------------------------------------------

// Larger than any file the font model reads: such a file is not read at all.
const MAX_FONT_BYTES = 64 * 1024 * 1024;

async function openFiles(files, role) {
  const tooLarge = [...files].find((f) => f.size > MAX_FONT_BYTES);
  if (tooLarge) {
    const mb = (tooLarge.size / (1024 * 1024)).toFixed(0);
    showMessage(`${tooLarge.name} (${mb} MB) is too large to be an SHX font. The previous font is still in use.`);
    return;
  }
  let read;
  try {
    read = await Promise.all([...files].map(async (f) => describe(f.name, new Uint8Array(await f.arrayBuffer()), 'file')));
  } catch (e) {
    showMessage(`The files cannot be read: ${e.message}. The previous font is still in use.`);
    return;
  }
  let normal = state.normal, big = state.big;
  for (const font of read) {
    const kind = font.info.kind;
    if (role === 'big' || (!role && kind === 'bigfont' && read.length > 1) ||
        (!role && kind === 'bigfont' && state.normal && state.normal.info.kind !== 'bigfont' && read.length === 1)) {
      big = font;
    } else {
      normal = font;
    }
  }
  await usePair(normal, big);
}

function wireEvents() {
  const redraw = () => drawText();
  for (const id of ['text', 'height', 'rotation', 'width-factor', 'oblique', 'line-spacing', 'end-x', 'end-y']) {
    $(id).addEventListener('input', redraw);
  }
  for (const id of ['backward', 'upside-down', 'show-boxes', 'escapes', 'halign', 'valign']) {
    $(id).addEventListener('change', redraw);
  }
  $('download').addEventListener('click', downloadSvg);

  $('normal-select').addEventListener('change', async (e) => {
    const name = e.target.value;
    if (!name || name === '\u0000file') return;
    const font = await bundled(name);
    if (!(await usePair(font, state.big))) syncSelects();
  });
  $('big-select').addEventListener('change', async (e) => {
    const name = e.target.value;
    if (name === '\u0000file') return;
    const big = name ? await bundled(name) : null;
    if (!(await usePair(state.normal, big))) syncSelects();
  });
  $('normal-file').addEventListener('change', async (e) => {
    if (e.target.files.length) await openFiles(e.target.files, 'normal');
    e.target.value = '';
  });
  $('big-file').addEventListener('change', async (e) => {
    if (e.target.files.length) await openFiles(e.target.files, 'big');
    e.target.value = '';
  });
  $('chart-source').addEventListener('change', async (e) => {
    state.chartSource = e.target.value;
    state.chartPage = firstPage(chartFont().info);
    await buildChart();
  });
  $('chart-page').addEventListener('change', async (e) => {
    state.chartPage = Number(e.target.value);
    await buildChart();
  });

  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', (e) => {
    if (e.target === document.documentElement || e.target === document.body) document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    if (e.dataTransfer && e.dataTransfer.files.length) await openFiles(e.dataTransfer.files, null);
  });
}

async function start() {
  try {
    state.engine = new DrawingEngine(new URL('./drawing_worker.js', import.meta.url));
    // One line per bundled font: its file name and its kind.
    const list = await (await fetch('fonts/index.txt')).text();
    for (const line of list.split('\n')) {
      const [name, kind] = line.trim().split(/\s+/);
      if (!name) continue;
      state.bundled.push(name);
      const o = document.createElement('option');
      o.value = name;
      o.textContent = `${name.replace(/\.shx$/i, '')} (${KIND_NAMES[kind] || 'unknown'})`;
      (kind === 'bigfont' ? $('big-select') : $('normal-select')).append(o);
    }
    wireEvents();
    const first = state.bundled.includes(DEFAULT_FONT) ? DEFAULT_FONT : state.bundled[0];
    await usePair(await bundled(first), null);
    document.body.dataset.ready = 'true';
  } catch (e) {
    showMessage(`The viewer could not start: ${e.message}`);
    document.body.dataset.ready = 'failed';
  }
}

// For the page's tests and for a curious user's console.
window.shxViewer = { state, openFiles, drawText };
start();
