// Reads words, one a line, and prints word<TAB>lemma:grammemes;... with every
// parse that the dictionary of az gives it (no guesses for unknown words).
//     node wordlists_russian_tags.js AZ_PACKAGE/dicts < words
'use strict';
const path = require('path');
const fs = require('fs');
const dicts = process.argv[2];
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
    const tags = new Set(parses.map(p => p.normalize().word + ':' + p.tag.toString()));
    lines.push(word + '\t' + [...tags].join(';'));
  }
  fs.writeFileSync(1, lines.join('\n') + '\n');
});
