// Reads cases as JSON on stdin and prints what the JavaScript engine computes for them.
// Texts travel as arrays of UTF-16 code units so lone surrogates survive; numbers travel as
// the hex of their IEEE-754 bits so -0 and NaN survive.
'use strict';

const enc = (s) => (s === undefined ? null : Array.from({ length: s.length }, (_, i) => s.charCodeAt(i)));
const dec = (a) => String.fromCharCode(...a);

function bitsToDouble(hex) {
  const view = new DataView(new ArrayBuffer(8));
  view.setBigUint64(0, BigInt('0x' + hex));
  return view.getFloat64(0);
}

function matchOf(m) {
  const out = { index: m.index, groups: Array.from(m, enc) };
  if (m.groups) {
    out.named = {};
    for (const [k, v] of Object.entries(m.groups)) out.named[k] = enc(v);
  }
  return out;
}

function regexCase(c) {
  const pattern = dec(c.pattern);
  const input = dec(c.input);
  const replacement = dec(c.replacement);
  let re;
  let global;
  try {
    re = new RegExp(pattern, c.flags);
    global = new RegExp(pattern, c.flags + 'g');
  } catch (e) {
    return { valid: false };
  }
  const m = re.exec(input);
  return {
    valid: true,
    exec: m ? matchOf(m) : null,
    all: Array.from(input.matchAll(global), matchOf),
    replaceFirst: enc(input.replace(re, replacement)),
    replaceAll: enc(input.replace(global, replacement)),
    split: input.split(re).map((s) => enc(s === undefined ? '' : s)),
  };
}

function numberCase(c) {
  const v = bitsToDouble(c.bits);
  return { toString: String(v), toFixed: v.toFixed(c.digits) };
}

let text = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { text += chunk; });
process.stdin.on('end', () => {
  const input = JSON.parse(text);
  process.stdout.write(JSON.stringify({
    regex: input.regex.map(regexCase),
    numbers: input.numbers.map(numberCase),
  }));
});
