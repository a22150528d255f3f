// Which functions of a linked program can be on the stack while it waits in a suspending import, from
// the module's own call graph: the callers of those imports, transitively, where an indirect call may
// reach every function of the table with its signature (the only ones the engine lets it call). Only
// these need ASYNCIFY's instrumentation; the rest (drawing, text, containers, allocation) then runs and
// compiles as plain code.
//
//   node suspend-paths.mjs list PROGRAM.js PROGRAM.wasm LIST.txt
//     Writes the names of the functions that can reach a suspending import, one a line, as emcc's
//     -sASYNCIFY_ONLY=@LIST.txt reads them. PROGRAM.wasm carries a name section; the imports that
//     suspend are those whose body in the loader PROGRAM.js goes through Asyncify.handleSleep or
//     handleAsync (every EM_ASYNC_JS).
//   node suspend-paths.mjs finish PROGRAM.js PROGRAM.wasm OUT.wasm
//     Checks that every such function of the instrumented PROGRAM.wasm reads ASYNCIFY's state (fails,
//     naming the first one that does not, as that would run code twice after a suspension), then
//     writes OUT.wasm without the name section.
import { readFileSync, writeFileSync } from 'node:fs';

class Reader {
  constructor(bytes, at = 0) {
    this.b = bytes;
    this.at = at;
  }
  byte() {
    return this.b[this.at++];
  }
  u32() {
    let result = 0;
    let shift = 0;
    for (;;) {
      const x = this.byte();
      result += (x & 0x7f) * 2 ** shift;
      shift += 7;
      if (x < 0x80) return result;
    }
  }
  // A signed number's bytes: only skipped, as no constant matters here.
  skipLeb() {
    while (this.byte() & 0x80);
  }
  name() {
    const n = this.u32();
    const s = new TextDecoder().decode(this.b.subarray(this.at, this.at + n));
    this.at += n;
    return s;
  }
}

// Sections by id; custom sections by name.
function sections(bytes) {
  const r = new Reader(bytes, 8);
  const list = [];
  while (r.at < bytes.length) {
    const start = r.at;
    const id = r.byte();
    const size = r.u32();
    const body = r.at;
    let name = null;
    if (id === 0) name = new Reader(bytes, body).name();
    list.push({ id, name, start, body, end: body + size });
    r.at = body + size;
  }
  return list;
}

// The core instructions without an immediate: unreachable, nop, else, end, return, drop, select, the
// comparisons, arithmetic and conversions, ref.is_null.
const NO_IMMEDIATE = (op) => [0x00, 0x01, 0x05, 0x0b, 0x0f, 0x19, 0x1a, 0x1b, 0xd1].includes(op) || (op >= 0x45 && op <= 0xc4);

function skipBlockType(r) {
  const t = r.b[r.at];
  if (t === 0x40 || (t >= 0x7b && t <= 0x7f) || t === 0x70 || t === 0x6f) r.at++;
  else r.skipLeb();
}

// The direct callees, the signatures called indirectly and the globals read and written, of one
// function body.
function scanBody(r, end) {
  const calls = [];
  const indirect = [];
  const globalsRead = new Set();
  const globalsSet = [];
  let locals = r.u32();
  while (locals-- > 0) {
    r.u32();
    r.byte();
  }
  while (r.at < end) {
    const op = r.byte();
    if (op === 0x02 || op === 0x03 || op === 0x04 || op === 0x06) skipBlockType(r);
    else if (op === 0x07 || op === 0x08 || op === 0x09 || op === 0x18) r.u32();
    else if (op === 0x0c || op === 0x0d) r.u32();
    else if (op === 0x0e) {
      let n = r.u32() + 1;
      while (n-- > 0) r.u32();
    } else if (op === 0x10 || op === 0x12) calls.push(r.u32());
    else if (op === 0x11 || op === 0x13) {
      indirect.push(r.u32());
      r.u32();
    } else if (op === 0x1c) {
      let n = r.u32();
      while (n-- > 0) r.byte();
    } else if (op >= 0x20 && op <= 0x22) r.u32();
    else if (op === 0x23) globalsRead.add(r.u32());
    else if (op === 0x24) globalsSet.push(r.u32());
    else if (op === 0x25 || op === 0x26) r.u32();
    else if (op >= 0x28 && op <= 0x3e) {
      r.u32();
      r.u32();
    } else if (op === 0x3f || op === 0x40) r.byte();
    else if (op === 0x41 || op === 0x42) r.skipLeb();
    else if (op === 0x43) r.at += 4;
    else if (op === 0x44) r.at += 8;
    else if (op === 0xd0) r.byte();
    else if (op === 0xd2) r.u32();
    else if (op === 0xfc) {
      const sub = r.u32();
      if (sub <= 7) {
        // saturating truncations: no immediate
      } else if (sub === 8) {
        r.u32();
        r.byte();
      } else if (sub === 9) r.u32();
      else if (sub === 10) {
        r.byte();
        r.byte();
      } else if (sub === 11) r.byte();
      // A table changed at run time could reach functions the element segments do not name.
      else throw new Error(`the program changes a table at run time, or uses 0xfc ${sub}, at byte ${r.at}`);
    } else if (!NO_IMMEDIATE(op)) throw new Error(`instruction 0x${op.toString(16)} at byte ${r.at} is not read`);
  }
  return { calls, indirect, globalsRead, globalsSet };
}

function readModule(bytes) {
  const imports = []; // the imported functions' fields, in index order
  const funcTypes = []; // every function's type index, imports first
  const tableFuncs = [];
  const bodies = [];
  let names = new Map();
  for (const s of sections(bytes)) {
    const r = new Reader(bytes, s.body);
    if (s.id === 2) {
      let n = r.u32();
      while (n-- > 0) {
        r.name();
        const field = r.name();
        const kind = r.byte();
        if (kind === 0) {
          imports.push(field);
          funcTypes.push(r.u32());
        } else if (kind === 1) {
          r.byte();
          const flags = r.byte();
          r.u32();
          if (flags & 1) r.u32();
        } else if (kind === 2) {
          const flags = r.byte();
          r.u32();
          if (flags & 1) r.u32();
        } else if (kind === 3) {
          r.byte();
          r.byte();
        } else throw new Error(`unknown import kind ${kind}`);
      }
    } else if (s.id === 3) {
      let n = r.u32();
      while (n-- > 0) funcTypes.push(r.u32());
    } else if (s.id === 9) {
      let n = r.u32();
      while (n-- > 0) {
        const flags = r.u32();
        if (flags !== 0) throw new Error(`element segment form ${flags} is not read`);
        // The offset: i32.const N or global.get N, then end.
        const op = r.byte();
        if (op === 0x41) r.skipLeb();
        else if (op === 0x23) r.u32();
        else throw new Error(`element segment offset 0x${op.toString(16)} is not read`);
        if (r.byte() !== 0x0b) throw new Error('element segment offset is not a single constant');
        let count = r.u32();
        while (count-- > 0) tableFuncs.push(r.u32());
      }
    } else if (s.id === 10) {
      let n = r.u32();
      while (n-- > 0) {
        const size = r.u32();
        bodies.push({ start: r.at, end: r.at + size });
        r.at += size;
      }
    } else if (s.id === 0 && s.name === 'name') {
      r.name();
      while (r.at < s.end) {
        const sub = r.byte();
        const size = r.u32();
        const next = r.at + size;
        if (sub === 1) {
          let n = r.u32();
          while (n-- > 0) {
            const index = r.u32();
            names.set(index, r.name());
          }
        }
        r.at = next;
      }
    }
  }
  const funcs = bodies.map((b) => scanBody(new Reader(bytes, b.start), b.end));
  return { imports, funcTypes, tableFuncs, funcs, names };
}

// The import fields of the loader's functions that suspend: each is given to the module as
// "field":name in the loader's import object, and its body calls Asyncify.handleSleep or handleAsync.
function suspendingFields(loader) {
  const object = /var asmLibraryArg=\{([^}]*)\}/.exec(loader);
  if (!object) throw new Error('the loader has no import object (asmLibraryArg)');
  const fields = new Set();
  for (const [, field, name] of object[1].matchAll(/"([^"]+)":([\w$]+)/g)) {
    const at = loader.indexOf(`function ${name}(`);
    if (at < 0) continue; // not a function of the loader's own
    let i = loader.indexOf('{', at);
    let depth = 0;
    let quote = null;
    for (; i < loader.length; ++i) {
      const c = loader[i];
      if (quote) {
        if (c === '\\') ++i;
        else if (c === quote) quote = null;
      } else if (c === '"' || c === "'" || c === '`') quote = c;
      else if (c === '{') ++depth;
      else if (c === '}' && --depth === 0) break;
    }
    if (/Asyncify\.handle(Sleep|Async)\b/.test(loader.slice(at, i))) fields.add(field);
  }
  if (fields.size === 0) throw new Error('no import of the loader suspends: is it built with ASYNCIFY?');
  if (/wasmTable\.(set|grow)\(/.test(loader)) throw new Error('the loader changes the table at run time');
  return fields;
}

// The defined functions (by index) that can reach one of the suspending imports.
function suspendingCallers(module, fields) {
  const { imports, funcTypes, tableFuncs, funcs } = module;
  const suspending = new Set();
  imports.forEach((field, i) => {
    if (fields.has(field)) suspending.add(i);
  });
  const byType = new Map();
  for (const f of tableFuncs) {
    const t = funcTypes[f];
    if (!byType.has(t)) byType.set(t, []);
    byType.get(t).push(f);
  }
  // Callers of each function, the indirect calls counted as calls of every table entry of their type.
  const callers = new Map();
  const addCaller = (callee, caller) => {
    if (!callers.has(callee)) callers.set(callee, new Set());
    callers.get(callee).add(caller);
  };
  funcs.forEach((f, k) => {
    const index = imports.length + k;
    for (const c of f.calls) addCaller(c, index);
    for (const t of f.indirect) for (const c of byType.get(t) || []) addCaller(c, index);
  });
  const reached = new Set();
  const work = [...suspending];
  while (work.length > 0) {
    for (const caller of callers.get(work.pop()) || []) {
      if (!reached.has(caller)) {
        reached.add(caller);
        work.push(caller);
      }
    }
  }
  return reached;
}

// emcc reads a list's '.' as a space and binaryen splits it at commas; '*' matches any run of
// characters, so those characters become '*' and the pattern still matches its function.
const pattern = (name) => name.replace(/[.,#?]/g, '*');

function withoutNames(bytes) {
  const parts = [bytes.subarray(0, 8)];
  for (const s of sections(bytes)) if (!(s.id === 0 && s.name === 'name')) parts.push(bytes.subarray(s.start, s.end));
  return Buffer.concat(parts);
}

const [command, loader, input, output] = process.argv.slice(2);
if (!['list', 'finish'].includes(command) || !output) {
  console.error('usage: node suspend-paths.mjs list|finish PROGRAM.js PROGRAM.wasm OUT');
  process.exit(2);
}
const bytes = readFileSync(input);
const module = readModule(bytes);
const reached = suspendingCallers(module, suspendingFields(readFileSync(loader, 'utf8')));
const nameOf = (i) => module.names.get(i);
if (command === 'list') {
  const missing = [...reached].filter((i) => !nameOf(i));
  if (missing.length > 0) throw new Error(`${input}: function ${missing[0]} has no name`);
  writeFileSync(output, [...reached].map((i) => pattern(nameOf(i))).sort().join('\n') + '\n');
} else {
  // ASYNCIFY's state is the global its asyncify_stop_unwind sets first (to normal).
  const stop = [...module.names].find(([, n]) => n === 'asyncify_stop_unwind');
  if (!stop) throw new Error(`${input}: no asyncify_stop_unwind: is the name section there?`);
  const state = module.funcs[stop[0] - module.imports.length].globalsSet[0];
  for (const i of reached) {
    if (!module.funcs[i - module.imports.length].globalsRead.has(state)) {
      throw new Error(`${input}: ${nameOf(i)} can be on the stack at a suspension but is not instrumented`);
    }
  }
  writeFileSync(output, withoutNames(bytes));
}
