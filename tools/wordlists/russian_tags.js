// Reads words, one a line, and prints word<TAB>lemma:grammemes;... with every
// parse that the dictionary of az gives it (no guesses for unknown words).
// With --paradigms it prints instead, for each word that is a lemma there,
// word<TAB>form:grammemes;... with every form of each of its paradigms, a
// line a paradigm. With --lemmas it reads nothing and prints every lemma of
// the dictionary (a word that is the first form of a paradigm), one a line.
//     node russian_tags.js AZ_PACKAGE/dicts [--paradigms | --lemmas] < words
'use strict';
const path = require('path');
const fs = require('fs');
const dicts = process.argv[2];
const paradigms = process.argv[3] === '--paradigms';
const Az = require(path.join(dicts, '..', 'dist', 'az.js'));

// Every key of words.dawg (a word, the byte 1, then its paradigm and form
// numbers, two bytes each), walked as Az.DAWG.iterateAll walks it.
function eachKey(dawg, visit) {
  const stack = [0];
  const key = [];
  let index = 0;
  let first = true;
  for (;;) {
    index = stack[stack.length - 1];
    if (!first) {
      let label = dawg.guide[index << 1];
      if (label) {
        index = dawg.followByte(label, index);
        key.push(label);
        stack.push(index);
      } else {
        do {
          label = dawg.guide[(index << 1) + 1];
          key.pop();
          stack.pop();
          if (!stack.length) {
            return;
          }
          index = stack[stack.length - 1];
          if (label) {
            index = dawg.followByte(label, index);
            key.push(label);
            stack.push(index);
          }
        } while (!label);
      }
    }
    first = false;
    while (!dawg.hasValue(index)) {
      const label = dawg.guide[index << 1];
      index = dawg.followByte(label, index);
      key.push(label);
      stack.push(index);
    }
    visit(key);
  }
}

if (process.argv[3] === '--lemmas') {
  const data = fs.readFileSync(path.join(dicts, 'words.dawg'));
  const dawg = Az.DAWG.fromArrayBuffer(data.buffer.slice(data.byteOffset, data.byteOffset + data.length), 'raw');
  const cp1251 = new TextDecoder('windows-1251');
  const lemmas = new Set();
  eachKey(dawg, function (key) {
    const separator = key.indexOf(1);
    const form = ((key[separator + 3] ^ 1) << 6) + (key[separator + 4] >> 1);
    if (form === 0) {
      lemmas.add(cp1251.decode(Uint8Array.from(key.slice(0, separator))));
    }
  });
  fs.writeFileSync(1, [...lemmas].sort().join('\n') + '\n');
  process.exit(0);
}
Az.Morph.init(dicts, function (err) {
  if (err) {
    console.error('az: ' + err);
    process.exit(1);
  }
  const words = fs.readFileSync(0, 'utf8').split('\n').filter(Boolean);
  const lines = [];
  for (const word of words) {
    const parses = Az.Morph(word, {parsers: ['Dictionary'], typos: 0, stutter: 0, ignoreCase: true});
    if (!paradigms) {
      const tags = new Set(parses.map(p => p.normalize().word + ':' + p.tag.toString()));
      lines.push(word + '\t' + [...tags].join(';'));
      continue;
    }
    const seen = new Set();
    for (const p of parses) {
      if (p.formCnt === undefined || seen.has(p.paradigmIdx) || p.normalize().word !== word) {
        continue;
      }
      seen.add(p.paradigmIdx);
      const forms = [];
      for (let i = 0; i < p.formCnt; i++) {
        const form = p.inflect(i);
        forms.push(form.word + ':' + form.tag.toString());
      }
      lines.push(word + '\t' + forms.join(';'));
    }
  }
  fs.writeFileSync(1, lines.join('\n') + '\n');
});
