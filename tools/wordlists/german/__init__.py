"""German rules, by what each decides: sources (ngerman, de_DE, OpenThesaurus
and the lemma helpers), places and names (which capitalised entries are
names of places, people or brands), compounds (how a word splits into
parts), paradigms and nouns (the forms of nouns and compounds), adjectives
(bare stems and un- participles), verbs (Konjunktiv and the verb forms
ngerman lacks), and words, which puts the list together."""
