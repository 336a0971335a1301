"""German compound verbs of a noun or adjective and a verb, and the
zu-infinitives of separable verbs."""

from fixture import check, failures, finish, write
from wordlists.german import particle_verbs as pv
from wordlists.reviews import Review

nouns = {"eis", "kopf", "sonne", "zwang", "leid", "schlaf", "allee", "st"}
words = {"voll", "volle", "vollen", "voller", "übel", "üble", "üblen", "übler", "alle", "allee", "alleen", "laufen",
         "tun", "tanken", "baden", "wandeln", "stehen", "räumen", "kleben", "nehmen", "erben", "aneinander"}
# A noun (with a linking letter) or a declined adjective; no particle, no
# undeclined word, no noun's plural read as an adjective's form.
for head, want in [("eis", True), ("sonnen", True), ("zwangs", True), ("voll", True), ("übel", True),
                   ("alle", False), ("aneinander", False), ("ab", False), ("rück", False), ("st", False)]:
    check(f"noun or adjective {head}", pv.noun_or_adjective(head, nouns, words), want)
bases = {"laufen", "tun", "tanken", "baden", "stehen", "räumen", "kleben", "nehmen", "erben", "wandeln"}
for infinitive, want in [("eislaufen", ("eis", "laufen")), ("volltanken", ("voll", "tanken")),
                         ("sonnenbaden", ("sonnen", "baden")), ("übelnehmen", ("übel", "nehmen")),
                         ("abkleben", None), ("sterben", None), ("allemachen", None), ("liegenbleiben", None)]:
    check(f"compound split {infinitive}", pv.compound_split(infinitive, bases, nouns, words), want)

tables, named = pv.read_base_lines([
    "# comment", "laufen\tparticiple\tgelaufen", "laufen\tpresent\tläuft", "laufen\tpreterite\tlief",
    "laufen\tkonjunktiv2\tliefe", "laufen\tpresent-participle\tlaufend", "baden\tparticiple\tgebadet",
    "baden\tpresent\tbadet", "räumen\tparticiple\tgeräumt", "räumen\tpresent\träumt", "tun\tparticiple\tgetan",
    "tun\tpreterite\ttat", "wandeln\tparticiple\tgewandelt", "wandeln\tpreterite\twandelte",
    "schlafwandeln\tnamed-participle\tgeschlafwandelt"], "bases.txt")
check("table of eislaufen", pv.compound_table("eis", "laufen", tables["laufen"]),
      {"eislaufen", "eisgelaufen", "eisläuft", "eislief", "eisliefe", "eislaufend", "eislaufende", "eislaufenden",
       "eislaufender", "eislaufendes", "eislaufendem", "eiszulaufen"})
# A participle with ge- after the first part, named by a source or held by
# frami, shows the verb separable; one with ge- before it inseparable.
for head, base, with_it, checked, want in [
        ("eis", "laufen", {"eisgelaufen"}, set(), True), ("leid", "tun", set(), {"leidgetan"}, True),
        ("sonnen", "baden", set(), set(), False), ("schlaf", "wandeln", {"geschlafwandelt", "schlafgewandelt"}, set(), False)]:
    check(f"separable shown {head}{base}", pv.separable_shown(head, base, tables[base], with_it, checked), want)
review = Review(write("compound-verbs.txt", "sonnenbaden\tdrop\tinseparable\nzwangsräumen\tdrop\tdefective\n"
                                            "kopfstehen\tdrop\trare\n"))
names = {"eislaufen": {"eisgelaufen"}, "leidtun": set(), "sonnenbaden": set(), "zwangsräumen": set(),
         "schlafwandeln": set(), "abkleben": set()}
forms, unsure, reached = pv.compound_verb_forms(names, tables, named, nouns, words, review, {"leidgetan"})
check("compound verb forms", forms, pv.compound_table("eis", "laufen", tables["laufen"]) | {
    "leidtun", "leidgetan", "leidtat", "leidzutun", "sonnenbaden", "sonnengebadet", "sonnenbadet", "zwangsräumen",
    "zwangsgeräumt"})
check("compound verbs unsure", (unsure, sorted(reached)),
      (["schlafwandeln"], ["eislaufen", "leidtun", "schlafwandeln", "sonnenbaden", "zwangsräumen"]))
try:
    pv.read_base_lines(["laufen\tparticple\tgelaufen"], "bases.txt")
    failures.append("a base line of an unknown kind was accepted")
except SystemExit as error:
    check("bad base line", "bases.txt:1:" in str(error), True)

# zu between the particle and the verb when the list holds the particle
# before the verb's participle; the longest particle; none for the
# inseparable reading alone.
participles = {"laden": {"geladen"}, "ausladen": {"ausgeladen"}, "setzen": {"gesetzt"}, "erkennen": {"erkannt"},
               "fallen": {"gefallen"}, "gefallen": {"gefallen"}}
words = {"laden", "hochladen", "hochgeladen", "herausladen", "herausgeladen", "ausladen", "ausgeladen", "setzen",
         "übersetzen", "übersetzt", "erkennen", "anerkennen", "anerkannt", "fallen", "gefallen", "wegfallen",
         "weggefallen"}
check("zu-infinitives", pv.zu_infinitives(participles, words),
      {"hochzuladen", "herauszuladen", "auszuladen", "anzuerkennen", "wegzufallen"})

check("trans verbs", pv.trans_verbs([
    "eislaufen {vi} | eislaufend | eisgelaufen :: to ice-skate | ice-skating | ice-skated",
    "Eislauf {m} :: ice skating", "schwätzen [Süddt.] {vi} :: to chat", "# comment", "no separator"]),
    {"eislaufen": {"eislaufen", "eislaufend", "eisgelaufen"}})
finish()
