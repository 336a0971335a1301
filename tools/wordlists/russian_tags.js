// Reads words, one a line, and prints word<TAB>lemma:grammemes;... with every
// parse that the dictionary of az gives it (no guesses for unknown words).
// With --paradigms it prints instead, for each word that is a lemma there,
// word<TAB>form:grammemes;... with every form of each of its paradigms, a
// line a paradigm.
//     node russian_tags.js AZ_PACKAGE/dicts [--paradigms] < words
'use strict';
const path = require('path');
const fs = require('fs');
const dicts = process.argv[2];
const paradigms = process.argv[3] === '--paradigms';
const Az = require(path.join(dicts, '..', 'dist', 'az.js'));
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
