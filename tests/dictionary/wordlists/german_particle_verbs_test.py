"""German compound verbs of a noun or adjective and a verb, and the
zu-infinitives of separable verbs."""

from fixture import check, failures, finish, write
from wordlists.german import particle_verbs as pv
from wordlists.reviews import Review

nouns = {"eis", "kopf", "sonne", "zwang", "leid", "schlaf", "allee", "st", "kiel", "glas"}
words = {"voll", "volle", "vollen", "voller", "übel", "üble", "üblen", "übler", "alle", "allee", "alleen", "laufen",
         "tun", "tanken", "baden", "wandeln", "stehen", "räumen", "kleben", "nehmen", "erben", "aneinander", "holen",
         "schleifen"}
# A noun (with a linking letter) or a declined adjective; no particle, no
# undeclined word, no noun's plural read as an adjective's form.
for head, want in [("eis", True), ("sonnen", True), ("zwangs", True), ("voll", True), ("übel", True),
                   ("alle", False), ("aneinander", False), ("ab", False), ("rück", False), ("st", False)]:
    check(f"noun or adjective {head}", pv.noun_or_adjective(head, nouns, words), want)
bases = {"laufen", "tun", "tanken", "baden", "stehen", "räumen", "kleben", "nehmen", "erben", "wandeln", "werden",
         "sein"}
# No verb of werden or sein, which the reform writes apart (voll werden).
for infinitive, want in [("eislaufen", ("eis", "laufen")), ("volltanken", ("voll", "tanken")),
                         ("sonnenbaden", ("sonnen", "baden")), ("übelnehmen", ("übel", "nehmen")),
                         ("abkleben", None), ("sterben", None), ("allemachen", None), ("liegenbleiben", None),
                         ("vollwerden", None), ("vollsein", None)]:
    check(f"compound split {infinitive}", pv.compound_split(infinitive, bases, nouns, words), want)

# The first part before a verb without an inseparable prefix wins (kür is
# a noun too, zertreten a verb).
check("compound split kürzertreten", pv.compound_split(
    "kürzertreten", {"treten", "zertreten"}, {"kür"}, {"kürzer", "kürzere", "kürzeren", "kürzerer"}),
    ("kürzer", "treten"))

tables, named = pv.read_base_lines([
    "# comment", "laufen\tparticiple\tgelaufen", "laufen\tpresent\tläuft", "laufen\tpreterite\tlief",
    "laufen\tkonjunktiv2\tliefe", "laufen\tpresent-participle\tlaufend", "baden\tparticiple\tgebadet",
    "baden\tpresent\tbadet", "räumen\tparticiple\tgeräumt", "räumen\tpresent\träumt", "tun\tparticiple\tgetan",
    "tun\tpreterite\ttat", "wandeln\tparticiple\tgewandelt", "wandeln\tpreterite\twandelte",
    "schlafwandeln\tnamed-participle\tgeschlafwandelt", "holen\tparticiple\tgeholt", "holen\tpreterite\tholte",
    "schleifen\tparticiple\tgeschliffen", "schleifen\tparticiple\tgeschleift", "schleifen\tpreterite\tschliff"],
    "bases.txt")
check("table of eislaufen", pv.compound_table("eis", "laufen", tables["laufen"]),
      {"eislaufen", "eisgelaufen", "eisläuft", "eislief", "eisliefe", "eislaufend", "eislaufende", "eislaufenden",
       "eislaufender", "eislaufendes", "eislaufendem", "eiszulaufen"})
# A participle with ge- after the first part, named by a source or held by
# frami, shows the verb separable; one with ge- before it inseparable.
for head, base, with_it, checked, want in [
        ("eis", "laufen", {"eisgelaufen"}, set(), True), ("leid", "tun", set(), {"leidgetan"}, True),
        ("sonnen", "baden", set(), set(), False), ("schlaf", "wandeln", {"geschlafwandelt", "schlafgewandelt"}, set(), False)]:
    check(f"separable shown {head}{base}", pv.separable_shown(head, base, tables[base], with_it, checked), want)
# A verb that never splits takes ge- before the whole (gekielholt); a base
# whose table mixes two verbs gives none (glasgeschleift beside glasschliff).
review = Review(write("compound-verbs.txt", "sonnenbaden\tdrop\tinseparable\nzwangsräumen\tdrop\tdefective\n"
                                            "kopfstehen\tdrop\trare\nkielholen\tdrop\tundivided\n"))
names = {"eislaufen": {"eisgelaufen"}, "leidtun": set(), "sonnenbaden": set(), "zwangsräumen": set(),
         "schlafwandeln": set(), "abkleben": set(), "kielholen": set(), "glasschleifen": {"glasgeschliffen"}}
forms, unsure, reached = pv.compound_verb_forms(names, tables, named, nouns, words, review, {"leidgetan"})
check("compound verb forms", forms, pv.compound_table("eis", "laufen", tables["laufen"]) | {
    "leidtun", "leidgetan", "leidtat", "leidzutun", "sonnenbaden", "sonnengebadet", "sonnenbadet", "zwangsräumen",
    "zwangsgeräumt", "kielholen", "gekielholt", "kielholte"})
check("compound verbs unsure", (unsure, sorted(reached)), (["schlafwandeln"], [
    "eislaufen", "glasschleifen", "kielholen", "leidtun", "schlafwandeln", "sonnenbaden", "zwangsräumen"]))
try:
    pv.read_base_lines(["laufen\tparticple\tgelaufen"], "bases.txt")
    failures.append("a base line of an unknown kind was accepted")
except SystemExit as error:
    check("bad base line", "bases.txt:1:" in str(error), True)

# zu between the particle and the verb when the list holds the particle
# before the verb's participle; the longest particle; none for the
# inseparable reading alone, none of another verb's participle whose
# infinitive or present participle the list holds (herabfallend), but
# hineinzugeraten of geraten; a participle equal to the infinitive or that
# of the verb without ge- proves a verb only beside its present participle
# (hineingeratend; no loszuverfahren of the noun Losverfahren, no
# anzugedenken of andenken's angedacht); before a separable verb zu after
# its particle (voreinzustellen, not vorzueinstellen).
participles = {"laden": {"geladen"}, "ausladen": {"ausgeladen"}, "setzen": {"gesetzt"}, "erkennen": {"erkannt"},
               "fallen": {"gefallen"}, "gefallen": {"gefallen"}, "raten": {"geraten"}, "geraten": {"geraten"},
               "ziehen": {"gezogen"}, "überziehen": {"überzogen"}, "verfahren": {"verfahren"},
               "denken": {"gedacht"}, "gedenken": {"gedacht"}, "einstellen": {"eingestellt"}}
words = {"laden", "hochladen", "hochgeladen", "herausladen", "herausgeladen", "ausladen", "ausgeladen", "setzen",
         "übersetzen", "übersetzt", "erkennen", "anerkennen", "anerkannt", "fallen", "gefallen", "wegfallen",
         "weggefallen", "herabgefallen", "herabfallend", "geraten", "hineingeraten", "ziehen", "überziehen",
         "herüberziehen", "herübergezogen", "hineingeratend", "verfahren", "losverfahren", "denken", "gedenken",
         "andenken", "angedacht", "angedenken", "einstellen", "voreinstellen", "voreingestellt"}
# herüber is one particle: herüberzuziehen, not her-zu-überziehen
check("zu-infinitives", pv.zu_infinitives(participles, words),
      {"hochzuladen", "herauszuladen", "auszuladen", "anzuerkennen", "wegzufallen", "hineinzugeraten",
       "herüberzuziehen", "anzudenken", "voreinzustellen"})

# A separable verb: the longest particle before a base verb; none of sein
# or werden, whose verbs the reform writes apart, nor of a joined spelling.
bases = {"laden", "fahren", "aufladen", "sein", "werden", "bleiben", "gefallen"}
for infinitive, want in [("hochladen", ("hoch", "laden")), ("herunterfahren", ("herunter", "fahren")),
                         ("hinaufladen", ("hinauf", "laden")), ("aufsein", None), ("freiwerden", None),
                         ("liegenbleiben", None),
                         ("abgefallen", ("ab", "gefallen")), ("sterben", None)]:
    check(f"particle split {infinitive}", pv.particle_split(infinitive, bases), want)

# The table of a separable verb when the list, a source or frami shows it
# (with ge- after a particle that may be inseparable, and not by frami
# alone), or the review keeps it; none of a participle read as a verb
# (abgefallen: gefallen), a table of two verbs (hängen), or a verb the list
# gives another reading (eingewiegt beside gewogen, fortbewegte beside bewog)
# or whose participles are weak and strong without ge- (losbewegt: no losbewog),
# nor a verb of ge- proved by a participle of the verb without it (angedacht
# of andenken: no angedenkt)
# or whose table the review of verb forms drops (ausdenken here); nor an
# adjective that is only the particle before a participle equal to its verb
# (hochbeladen: beladen, beladen), which proves itself.
tables, _ = pv.read_base_lines([
    "laden\tparticiple\tgeladen", "laden\tpresent\tlädt", "laden\tpresent\tlädst", "laden\tpresent\tladet",
    "laden\tpreterite\tlud", "laden\tkonjunktiv2\tlüde", "laden\tpresent-participle\tladend",
    "fahren\tparticiple\tgefahren", "fahren\tpresent\tfährt", "fahren\tpreterite\tfuhr",
    "haben\tparticiple\tgehabt", "haben\tpresent\that", "fallen\tparticiple\tgefallen",
    "gefallen\tparticiple\tgefallen", "gefallen\tpreterite\tgefiel", "hängen\tparticiple\tgehangen",
    "hängen\tparticiple\tgehängt", "hängen\tpresent\thängt", "denken\tparticiple\tgedacht",
    "denken\tpresent\tdenkt", "wiegen\tparticiple\tgewogen", "wiegen\tpreterite\twog",
    "nageln\tparticiple\tgenagelt", "nageln\tpresent\tnagelt", "bewegen\tparticiple\tbewogen",
    "bewegen\tparticiple\tbewegt",
    "bewegen\tpresent\tbewegt", "bewegen\tpreterite\tbewog", "beladen\tparticiple\tbeladen",
    "beladen\tpresent\tbelädt", "denken\tparticiple\tgedacht", "gedenken\tparticiple\tgedacht",
    "gedenken\tpresent\tgedenkt"], "bases.txt")
words = {"laden", "fahren", "haben", "fallen", "gefallen", "hängen", "denken", "wiegen", "nageln", "hochladen",
         "hochgeladen", "heimfahren", "umfahren", "teilhaben", "abfallen", "abgefallen", "aufhängen", "aufgehängt",
         "überdenken", "einwiegen", "eingewiegt", "festnageln", "losfahren", "bewegen", "fortbewegen", "fortbewegt",
         "fortbewegte", "beladen", "hochbeladen", "losbewegen", "losbewegt", "gedenken", "andenken", "angedacht",
         "angedenken"}
review = Review(write("separable.txt", "teilhaben\tkeep\n"))
forms, unsure, reached = pv.separable_verb_forms(
    sorted(w for w in words | {"ausdenken", "ausgedacht"} if w.endswith("n")), tables, words | {"ausgedacht"}, review,
    words | {"heimgefahren", "umgefahren", "ausgedacht"}, {"übergedacht", "festgenagelt"}, {"ausdenken"})
check("separable verb forms", forms, {
    "hochlädt", "hochlädst", "hochladet", "hochlud", "hochlüde", "hochladend", "hochladende", "hochladenden",
    "hochladender", "hochladendes", "hochladendem", "hochzuladen", "heimgefahren", "heimfährt", "heimfuhr",
    "heimzufahren", "umgefahren", "umfährt", "umfuhr", "umzufahren", "teilgehabt", "teilhat", "teilzuhaben",
    "festgenagelt", "festnagelt", "festzunageln", "abzufallen"})
check("separable verbs unsure", (unsure, sorted(reached)), (["angedenken", "hochbeladen", "losfahren", "überdenken"], [
    "abfallen", "angedenken", "festnageln", "heimfahren", "hochbeladen", "hochladen", "losfahren", "teilhaben",
    "umfahren", "überdenken"]))

# The base tables in the spelling of 1996 where the entries show it (läßt:
# lässt), the Konjunktiv II of the standard grammars (stürbe, not stärbe;
# the source's stünde, no stände added).
person = lambda *f: {"S": {"1": f[0], "2": f[1], "3": f[2]}, "P": {"1": f[3], "2": f[4], "3": f[5]}}
lines = pv.base_table_lines({
    "lassen": {"INF": "lassen", "PA2": ["gelassen"], "PRÄ": person(*"lasse läßt läßt lassen laßt lassen".split())},
    "sterben": {"INF": "sterben", "PA2": ["gestorben"], "KJ2": person(*"stärbe stärbest stärbe stärben stärbet stärben".split())},
    "stehen": {"INF": "stehen", "PA2": ["gestanden"], "KJ2": person(*"stünde stündest stünde stünden stündet stünden".split())},
}, {"lassen", "sterben", "stehen"}, {"lassen", "lässt", "lasst", "sterben", "stehen"})
check("base table lines", sorted(line for line in lines if "present" in line or "konjunktiv2" in line), [
    "lassen\tpresent\tlasse", "lassen\tpresent\tlassen", "lassen\tpresent\tlasst", "lassen\tpresent\tlässt",
    "stehen\tkonjunktiv2\tstünde", "stehen\tkonjunktiv2\tstünden", "stehen\tkonjunktiv2\tstündest",
    "stehen\tkonjunktiv2\tstündet", "sterben\tkonjunktiv2\tstürbe", "sterben\tkonjunktiv2\tstürben",
    "sterben\tkonjunktiv2\tstürbest", "sterben\tkonjunktiv2\tstürbet"])

check("trans verbs", pv.trans_verbs([
    "eislaufen {vi} | eislaufend | eisgelaufen :: to ice-skate | ice-skating | ice-skated",
    "Eislauf {m} :: ice skating", "schwätzen [Süddt.] {vi} :: to chat", "# comment", "no separator"]),
    {"eislaufen": {"eislaufen", "eislaufend", "eisgelaufen"}})
# Only verbs frami names, or the review, get a compound table: the others'
# sources write joined what the reform writes apart (autofahren).
reviewed = Review(write("reformed-review.txt", "kopfrechnen\tdrop\tinfinitive\nquerdenken\tkeep\n"))
check("reformed names", sorted(pv.reformed_names({"eislaufen": set(), "autofahren": {"autogefahren"},
                                                  "kopfrechnen": set(), "querdenken": set()},
                                                 {"eislaufen"}, reviewed)),
      ["eislaufen", "kopfrechnen", "querdenken"])

finish()
