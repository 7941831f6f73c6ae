// The font viewer: picks fonts (bundled or from the user's disk), draws the
// text live, charts the font's shapes and shows what the font says of itself.
import { Library } from './library.js';
import { SvgWriter, Box, svgDocument, escapeXml, fmt } from './svg.js';
import { fontInfo, firstDefect } from './fontinfo.js';

const $ = (id) => document.getElementById(id);
const KIND_NAMES = { shapes: 'shapes font', bigfont: 'big font', unifont: 'Unicode font' };
const ENCODING_NAMES = { 0: 'none', 1: 'Japanese', 2: 'traditional Chinese', 3: 'Korean', 5: 'simplified Chinese' };
const DEFAULT_FONT = 'linea.shx';

const state = {
  lib: null,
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

// A font the page may use: its bytes are written into the module's file
// system (and kept only there) and read by the font model there.
function describe(name, bytes, source) {
  const path = state.lib.writeFont(name, bytes);
  return { name, source, path, info: fontInfo(state.lib.describe(path)) };
}

// Opens a candidate pair and lets go of the files of opened fonts that are
// no longer in use (bundled fonts stay written).
function usePair(normal, big) {
  const before = [state.normal, state.big];
  const ok = openPair(normal, big);
  for (const f of [...before, normal, big]) {
    if (f && f.source === 'file' && f.path && f !== state.normal && f !== state.big) {
      state.lib.removeFont(f.path);
      f.path = null;
    }
  }
  return ok;
}

function openPair(normal, big) {
  const keep = 'The previous font is still in use.';
  if (!normal.info.kind) {
    showMessage(`${normal.name} is not an SHX font. ${keep}`);
    return false;
  }
  if (big && big.info.kind !== 'bigfont') {
    showMessage(`${big.name} is ${big.info.kind ? 'not a big font' : 'not an SHX font'}. ${keep}`);
    return false;
  }
  let error = state.lib.load(normal.path, big ? big.path : '');
  if (error) {
    // The module knows the files by their place in its own file system.
    for (const f of [normal, big]) if (f) error = error.split(f.path).join(f.name);
    // The model says where the file is damaged; the library only that it is.
    const why = [normal, big].filter((f) => f && f.info.defects.length)
      .map((f) => `${f.name}: ${firstDefect(f.info)}`).join('; ');
    showMessage(`${error}${why ? ` (${why})` : ''}. ${keep}`);
    return false;
  }
  showMessage('');
  state.normal = normal;
  state.big = big;
  state.chartSource = 'normal';
  state.chartPage = firstPage(normal.info);
  syncSelects();
  showInfo();
  drawText();
  buildChart();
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
    bundledFonts.set(name, describe(name, await fetchBytes(`fonts/${encodeURIComponent(name)}`), 'bundled'));
  }
  return bundledFonts.get(name);
}

// ---- font information --------------------------------------------------

function codeText(code, kind) {
  if (code === undefined) return '–';
  if (kind === 'bigfont') return `0x${code.toString(16).toUpperCase().padStart(4, '0')}`;
  if (kind === 'unifont') return `U+${code.toString(16).toUpperCase().padStart(4, '0')}`;
  return String(code);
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
    if (i.kind === 'shapes') add('Code range', `${i.firstCode} to ${i.lastCode}`);
    else add('Code range', `${codeText(i.minCode, i.kind)} to ${codeText(i.maxCode, i.kind)}`);
    if (i.above !== undefined) add('Ascent / descent', `${i.above} / ${i.below}`);
    if (i.kind === 'unifont' && i.encoding !== undefined) add('Encoding byte', String(i.encoding));
    if (i.kind === 'bigfont' && i.ranges.length) {
      add('Lead bytes', i.ranges.map(([a, b]) => `${codeText(a, 'bigfont')} to ${codeText(b, 'bigfont')}`).join(', '));
    }
    if (i.kind === 'bigfont') add('Encoding class', `${state.lib.encoding()} (${ENCODING_NAMES[state.lib.encoding()] || 'unknown'})`);
    if (i.defects.length) add('Damage', firstDefect(i));
  }
}

// ---- the drawn text ------------------------------------------------------

const HALIGN = { left: 0, center: 1, right: 2, aligned: 3, middle: 4, fit: 5 };
const VALIGN = { baseline: 0, bottom: 1, middle: 2, top: 3 };

// The style as the text API takes it; a value the user left unreadable falls
// back to its default, and the library says what it refuses.
function placement() {
  const num = (id, fallback) => {
    const v = parseFloat($(id).value);
    return Number.isFinite(v) ? v : fallback;
  };
  const halign = HALIGN[$('halign').value] ?? 0;
  return {
    height: num('height', 10),
    rotation: num('rotation', 0),
    widthFactor: num('width-factor', 1),
    oblique: num('oblique', 0),
    lineSpacing: num('line-spacing', 1.6),
    backward: $('backward').checked,
    upsideDown: $('upside-down').checked,
    halign,
    valign: VALIGN[$('valign').value] ?? 0,
    x2: num('end-x', 100),
    y2: num('end-y', 0),
    escapes: $('escapes').checked,
  };
}

function codePoint(c) {
  return `U+${c.toString(16).toUpperCase().padStart(4, '0')}`;
}

function rect(b, cls) {
  return `<rect class="${cls}" x="${fmt(b.minX)}" y="${fmt(-b.maxY)}" width="${fmt(b.maxX - b.minX)}" ` +
    `height="${fmt(b.maxY - b.minY)}" fill="none"/>`;
}

function drawText() {
  if (!state.normal) return;
  const p = placement();
  const usesEnd = p.halign === HALIGN.aligned || p.halign === HALIGN.fit;
  $('end-point').hidden = !usesEnd;
  $('valign').disabled = usesEnd || p.halign === HALIGN.middle;
  const text = $('text').value;
  const result = state.lib.layout(text, p);
  const status = $('drawing-status');
  status.classList.toggle('alert-text', Boolean(result.error));
  if (result.error) {
    // The drawing of the last good style stays; the status says what is wrong.
    status.textContent = `Cannot draw: ${result.error}.`;
    document.body.dataset.drawn = String(Number(document.body.dataset.drawn || 0) + 1);
    return;
  }
  const size = Number.isFinite(p.height) && p.height > 0 ? p.height : 1;
  const stroke = 0.08 * size;
  const margin = 0.25 * size;
  const w = new SvgWriter();
  const lines = text.split('\n');
  result.lines.forEach((line, i) => {
    w.group(`class="line" data-line="${i + 1}" data-text="${escapeXml(lines[i] || '')}"`, () => w.add(line.items));
  });
  const view = new Box();
  if ($('show-boxes').checked) {
    // The advance box (descender to cap line over the pen's travel) and the
    // ink box of each line.
    w.group(`class="box" stroke-width="${fmt(stroke / 2)}"`, () => {
      for (const line of result.lines) {
        if (line.advance) w.element(rect(line.advance, 'advance'));
        if (line.ink) w.element(rect(line.ink, 'ink'));
      }
    });
    view.addBox(result.advance);
  }
  const body = w.finish();
  view.addBox(result.ink);
  view.addBox(w.ink);
  if (view.empty) view.add(0, 0);
  const pad = margin + stroke / 2;
  view.add(view.minX - pad, view.minY - pad);
  view.add(view.maxX + pad, view.maxY + pad);
  state.svg = svgDocument(body, view, stroke, text);
  $('drawing').innerHTML = state.svg.replace(/^<\?xml[^>]*>\n/, '');
  const count = result.lines.reduce((n, l) => n + l.items.length, 0);
  let said = `${result.lines.length} line${result.lines.length === 1 ? '' : 's'}, ${count} strokes and arcs`;
  if (result.missing.length) {
    const shown = result.missing.slice(0, 8).map(codePoint).join(', ');
    said += `; no glyph for ${shown}${result.missing.length > 8 ? ', …' : ''} (drawn as the font's fallback)`;
  }
  status.textContent = said;
  document.body.dataset.drawn = String(Number(document.body.dataset.drawn || 0) + 1);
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

function glyphSvg(records, font, big) {
  const w = new SvgWriter();
  w.add(records);
  const body = w.finish();
  const above = font.info.above || 10;
  const below = font.info.below || 0;
  const view = new Box();
  view.add(0, -below);
  view.add(above, above);
  view.addBox(w.ink);
  const size = Math.max(view.maxX - view.minX, view.maxY - view.minY);
  const cx = (view.minX + view.maxX) / 2, cy = (view.minY + view.maxY) / 2;
  const half = size / 2 * 1.15;
  const stroke = size / 40;
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${fmt(cx - half)} ${fmt(-cy - half)} ${fmt(2 * half)} ${fmt(2 * half)}" ` +
    `preserveAspectRatio="xMidYMid meet"><g fill="none" stroke="#000" stroke-width="${fmt(stroke)}" ` +
    `stroke-linecap="round" stroke-linejoin="round">${body}</g></svg>`;
}

function buildChart() {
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
    const from = codeText(page << 8, font.info.kind), to = codeText((page << 8) | 0xFF, font.info.kind);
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
  for (const g of glyphs) {
    const cell = document.createElement('button');
    cell.type = 'button';
    cell.className = 'cell';
    cell.dataset.code = String(g.code);
    const drawn = state.lib.glyph(g.code, big);
    if (!drawn || !drawn.complete) cell.classList.add('failed');
    cell.innerHTML = glyphSvg(drawn ? drawn.records : [], font, big) +
      `<span class="code">${escapeXml(codeText(g.code, font.info.kind))}</span>`;
    cell.title = `${codeText(g.code, font.info.kind)} ${g.name}`;
    cell.addEventListener('click', () => showGlyph(g, font, big, cell));
    chart.append(cell);
  }
  document.body.dataset.charted = String(Number(document.body.dataset.charted || 0) + 1);
}

function showGlyph(g, font, big, cell) {
  for (const c of $('chart').querySelectorAll('.selected')) c.classList.remove('selected');
  cell.classList.add('selected');
  const drawn = state.lib.glyph(g.code, big);
  const program = state.lib.program(font.path, g.code);
  const shown = font.info.kind !== 'bigfont' && g.code > 32 && g.code !== 127 ? ` ${String.fromCharCode(g.code)}` : '';
  $('glyph-title').textContent = `${codeText(g.code, font.info.kind)}${shown}${g.name ? ` “${g.name}”` : ''}` +
    `, ${g.size} bytes` + (drawn ? '' : ' (draws nothing)');
  $('glyph-drawing').innerHTML = glyphSvg(drawn ? drawn.records : [], font, big);
  showProgram(program);
  $('glyph-detail').hidden = false;
}

function showProgram(program) {
  const table = $('glyph-program');
  table.textContent = '';
  if (!program) return;
  for (const [offset, bytes, source, words] of program.commands) {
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
  const read = await Promise.all([...files].map(async (f) => describe(f.name, new Uint8Array(await f.arrayBuffer()), 'file')));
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
  usePair(normal, big);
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
    if (!usePair(font, state.big)) syncSelects();
  });
  $('big-select').addEventListener('change', async (e) => {
    const name = e.target.value;
    if (name === '\u0000file') return;
    const big = name ? await bundled(name) : null;
    if (!usePair(state.normal, big)) syncSelects();
  });
  $('normal-file').addEventListener('change', async (e) => {
    if (e.target.files.length) await openFiles(e.target.files, 'normal');
    e.target.value = '';
  });
  $('big-file').addEventListener('change', async (e) => {
    if (e.target.files.length) await openFiles(e.target.files, 'big');
    e.target.value = '';
  });
  $('chart-source').addEventListener('change', (e) => {
    state.chartSource = e.target.value;
    state.chartPage = firstPage(chartFont().info);
    buildChart();
  });
  $('chart-page').addEventListener('change', (e) => {
    state.chartPage = Number(e.target.value);
    buildChart();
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
    state.lib = await Library.create();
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
    usePair(await bundled(first), null);
    document.body.dataset.ready = 'true';
  } catch (e) {
    showMessage(`The viewer could not start: ${e.message}`);
    document.body.dataset.ready = 'failed';
  }
}

// For the page's tests and for a curious user's console.
window.shxViewer = { state, openFiles, drawText };
start();
