// The page's side of the drawing worker: calls become messages and come back
// as promises. Drawing the text is coalesced: while one drawing is made, only
// the newest request waits, so a burst of keystrokes costs one drawing after
// the one under way. A worker that takes too long, or whose module stopped,
// is replaced by a fresh one that is given the files and the pair again.

// A drawing under way this long is given up when a newer one is asked for.
const GIVE_UP_MS = 1500;

export class DrawingEngine {
  constructor(url) {
    this.url = url;
    this.files = new Map();  // id -> {name, bytes}: what a fresh worker is given again
    this.pair = null;        // {normal, big} ids of the pair in use
    this.serial = 0;
    this.start();
    this.drawing = null;     // {started, promise} of the drawing under way
    this.waiting = null;     // {args, resolve, reject} of the newest request
  }

  start() {
    this.worker = new Worker(this.url, { type: 'module' });
    this.pending = new Map();
    this.worker.onmessage = (e) => {
      const { id, result, error } = e.data;
      const p = this.pending.get(id);
      if (!p) return;
      this.pending.delete(id);
      if (error) {
        const err = new Error(error.message);
        err.code = error.code;
        err.offset = error.offset;
        p.reject(err);
      } else {
        p.resolve(result);
      }
    };
    this.worker.onerror = (e) => {
      e.preventDefault();
      this.restart(`the drawing worker failed: ${e.message}`);
    };
  }

  // A fresh worker with the files and the pair; every call under way fails.
  restart(why) {
    this.worker.terminate();
    const lost = [...this.pending.values()];
    this.start();
    for (const p of lost) {
      const err = new Error(why);
      err.code = 'stopped';
      p.reject(err);
    }
    for (const [id, f] of this.files) this.call('add', { id, name: f.name, bytes: f.bytes }).catch(() => {});
    if (this.pair) this.call('open', this.pair).catch(() => {});
  }

  call(op, args, transfer) {
    const id = ++this.serial;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ id, op, args }, transfer || []);
    });
  }

  /// Gives the worker a file's bytes; returns its id and the font model's description.
  async add(name, bytes) {
    const id = ++this.serial;
    this.files.set(id, { name, bytes });
    const description = await this.call('add', { id, name, bytes });
    return { id, description };
  }

  drop(id) {
    this.files.delete(id);
    this.call('drop', { id }).catch(() => {});
  }

  async open(normal, big) {
    const pair = { normal, big: big || 0 };
    const r = await this.call('open', pair);
    this.pair = pair;
    return r;
  }

  chart(args) { return this.call('chart', args); }
  glyph(args) { return this.call('glyph', args); }

  /// Draws the text; a request that a newer one replaces before it started
  /// resolves to null.
  draw(args) {
    if (this.waiting) this.waiting.resolve(null);
    const request = new Promise((resolve, reject) => { this.waiting = { args, resolve, reject }; });
    if (this.drawing && performance.now() - this.drawing.started > GIVE_UP_MS) {
      // The drawing under way is taking too long: nobody waits for it any more.
      this.restart('a newer text replaced it');
    }
    this.next();
    return request;
  }

  next() {
    if (this.drawing || !this.waiting) return;
    const { args, resolve, reject } = this.waiting;
    this.waiting = null;
    const promise = this.call('draw', args);
    this.drawing = { started: performance.now(), promise };
    const done = () => {
      if (this.drawing && this.drawing.promise === promise) this.drawing = null;
      this.next();
    };
    promise.then((r) => {
      done();
      resolve(r);
    }, (e) => {
      // A module that stopped, or ran out of memory, is of no more use; a
      // fresh worker also gives its memory back.
      if (e.code === 'aborted' || e.code === 'out-of-memory') this.restart(e.message);
      done();
      if (e.code === 'stopped') resolve(null);
      else reject(e);
    });
  }
}
