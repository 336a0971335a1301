"""The Russian rules of OpenCorpora: ё forms, compound halves, names and
informal words, and the forms ru_RU lacks."""

import gzip
import os

from fixture import check, finish, work, write
from wordlists import hunspell
from wordlists import russian_opencorpora as russian

# Russian short forms of an -ённый word take е (the ending is stressed);
# words with ё in the stem keep it, and so do the forms of other headwords
# (знамёна of знамя beside знамённый).
forms = {"исключённый", "исключёна", "исключёно", "исключёны", "исключён", "учёный", "учёна", "зелёный", "зелёна",
         "клёна", "внесённый", "внесёна", "внесена", "знамённый", "знамёна"}
others = russian.yo_other_forms("знамёна", {"знамёна", "знамён", "знамёнам"}) | russian.yo_other_forms(
    "внесённый", {"внесённый", "внесёна"})
check("ё short forms", russian.yo_short_forms(forms, others),
      ({"исключёна", "исключёно", "исключёны", "внесёна"}, {"исключена", "исключено", "исключены", "внесена"}))

# -о forms of adjectives without short forms are compound halves (горно,
# военно, южно: a comparative is no short form); those of adjectives with
# them (ясно), nouns and other headwords' forms (судно), and words beside a
# noun (ро: рой) are not.
aff = write("ru.aff", "SET UTF-8\nSFX S Y 1\nSFX S ый о [^н]ый\nSFX E Y 1\nSFX E ый ее ый\n"
            "SFX Z Y 1\nSFX Z ый о [лнртв]ый\nSFX J Y 1\nSFX J о а о\n")
entries = [("горный", "AZ"), ("ясный", "ASEZ"), ("южный", "AEZ"), ("военный", "A"), ("военно", ""), ("давно", ""),
           ("судный", "AZ"), ("судно", "J"), ("англо", ""), ("рой", "K"), ("ро", "")]
check("-о halves", sorted(russian.o_half_candidates(entries, hunspell.Affixes(aff))),
      ["военно", "горно", "южно"])

# The -ски forms of -ский and -цкий adjectives with the flag Z stand only
# after по-, but those of -ический adjectives, those another headword gives
# (доски) and those the review keeps (дружески).
candidates = russian.po_half_candidates([("английский", "AZ"), ("немецкий", "AZ"), ("практический", "AZ"),
                                         ("дружеский", "AZ"), ("доский", "AZ"), ("плоский", "AS"), ("доска", "I")])
check("по- half candidates", candidates, {"английски": "английский", "немецки": "немецкий",
                                          "дружески": "дружеский", "доски": "доский"})


class KeepReview:
    keep = {"дружески"}
    drop = {}


check("по- halves", russian.po_halves(candidates, {"доски"}, KeepReview()), {"английски", "немецки"})

# A dropped verb takes its participles and gerunds; a noun of the same
# root (дрочена) and other verbs stay.
headwords = {"дрочить", "дрочивший", "дрочащий", "дрочимый", "дроченный", "дроча", "дрочена", "дрочащийся",
             "мочить", "мочивший", "читаться", "читающийся", "читавшийся"}
check("participles", russian.participles_of("дрочить", {"дрочат", "дрочим", "дрочит"}, headwords),
      {"дрочивший", "дрочащий", "дрочимый", "дроченный", "дроча"})
check("reflexive participles", russian.participles_of("читаться", {"читаются", "читается"}, headwords),
      {"читающийся", "читавшийся"})

# OpenCorpora's parses: a word known only as a proper noun or abbreviation
# is a name; an adjective of a place (украинской) or a word that is also a
# common noun is not; informal only when every parse is; an -о candidate
# is no adverb when no parse makes it a word of its own.
noun = ["NOUN", "inan", "masc", "sing", "nomn"]
for word, parses, want in [
        ("зил", [("зил", noun + ["Orgn"])], ("organisation", "зил")),
        ("маше", [("маша", noun + ["Name"]), ("маша", noun + ["Name", "datv"])], ("name", "маша")),
        ("панов", [("панов", noun + ["Surn"]), ("пан", noun + ["plur", "gent"])], None),
        ("украинской", [("украинский", ["ADJF", "Geox", "femn", "gent"])], None),
        ("телик", [("телик", noun + ["Infr"])], ("informal", "телик")),
        ("махаешь", [("махать", ["VERB", "Infr"]), ("махать", ["VERB"])], None),
        ("горно", [("горный", ["ADJS", "neut"])], ("not-adverb", "горный")),
        ("торгово", [], ("not-adverb", "торгово")),
        ("ясно", [("ясно", ["ADVB"]), ("ясный", ["ADJS"])], None),
        ("теор", [], ("unknown", "теор")),
        ("давно", [], None)]:
    check(f"class of {word}", russian.classify(word, parses, {"горно", "торгово", "ясно"}, {"теор"}), want)


class FakeReview:
    keep = {"алкан", "досрочно"}
    drop = {"телик": "informal", "англо": "half"}


classes = {"зила": ("organisation", "зил"), "алкане": ("name", "алкан"), "горно": ("not-adverb", "горный"),
           "досрочно": ("not-adverb", "досрочный"), "телика": ("informal", "телик"),
           "махаешь": ("informal", "махать"), "куриц": ("missing", "курица"), "птиц": ("missing", "птица")}
classes["балты"] = ("name", "балта")
check("dropped by review", russian.dropped_by_review(
    {"зила", "алкане", "горно", "досрочно", "телика", "махаешь", "англо", "дом", "балты"}, classes, FakeReview(),
    {"балты"}), {"зила", "горно", "телика", "англо"})
classes["тёмно"] = ("yo-half", "тёмный")
classes["далёко"] = ("yo-half", "далёкий")


class HalfReview:
    keep = {"далёко"}
    drop = {}


check("yo halves dropped by review", russian.dropped_by_review({"тёмно", "далёко", "темно"}, classes, HalfReview()),
      {"тёмно"})

# Forms OpenCorpora adds ship when their lemma does and the review does not
# drop them, a form with ё also spelt with е.
classes.update({"облокотясь": ("gerund", "облокотиться"), "утёршись": ("gerund", "утереться"),
                "равён": ("short-form", "равный"), "умён": ("short-form", "умный")})
check("missing forms", russian.missing_forms(classes, {"курица", "куры", "облокотиться", "утереться", "равный",
                                                       "умный"}, FakeReview()),
      {"куриц", "облокотясь", "утёршись", "утершись", "умён", "умен", "равён", "равен"})


class ShortFormReview:
    keep = set()
    drop = {"равён": "nonstandard"}


check("missing forms the review drops", "равён" in russian.missing_forms(classes, {"равный"}, ShortFormReview()),
      False)


def paradigm(text):
    """[(form, grammemes)] of 'form:grammemes;...' as the tagger prints it."""
    return [(p.split(":")[0], set(p.split(":")[1].split(","))) for p in text.split(";")]


# The classes of forms OpenCorpora gives that ru_RU lacks: perfective
# gerunds in -ясь and -ши/-шись beside a past without -л, genitive plurals of
# nouns with every other form, masculine short forms with a fleeting ё.
verb = "INFN,perf,intr"
paradigms = {
    "облокотиться": [paradigm(f"облокотиться:{verb};облокотился:VERB,perf,masc,sing,past;"
                              "облокотившись:GRND,perf,past,V-sh;облокотясь:GRND,perf,past,Fimp")],
    "опереться": [paradigm(f"опереться:{verb};оперся:VERB,perf,masc,sing,past;опёрся:VERB,perf,masc,sing,past,Infr;"
                           "опершись:GRND,perf,past,V-sh;опёршись:GRND,perf,past,V-sh,Infr")],
    "утереться": [paradigm(f"утереться:{verb};утёрся:VERB,perf,masc,sing,past;"
                           "утёршись:GRND,perf,past,V-sh,Infr;утеревшись:GRND,perf,past,V-sh")],
    "испечь": [paradigm("испечь:INFN,perf,tran;испёк:VERB,perf,masc,sing,past;испёкши:GRND,perf,past,V-sh;"
                        "испекши:GRND,perf,past")],
    "решиться": [paradigm(f"решиться:{verb};решился:VERB,perf,masc,sing,past;решась:GRND,perf,past,Fimp")],
    "наклониться": [paradigm(f"наклониться:{verb};наклонясь:GRND,perf,past,Fimp")],
    "искать": [paradigm("искать:INFN,impf,tran;искал:VERB,impf,masc,sing,past;искав:GRND,impf,past;"
                        "искавши:GRND,impf,past,V-sh")],
    "нести": [paradigm("нести:INFN,impf,tran;нёс:VERB,impf,masc,sing,past;нёсши:GRND,impf,past,V-sh")],
    "копытце": [paradigm("копытце:NOUN,neut,sing,nomn;копытцам:NOUN,neut,plur,datv;копытец:NOUN,neut,plur,gent,Infr;"
                         "копытцев:NOUN,neut,plur,gent")],
    "вожжа": [paradigm("вожжа:NOUN,femn,sing,nomn;вожжою:NOUN,femn,sing,ablt,V-oy;вожжей:NOUN,femn,plur,gent")],
    "закусь": [paradigm("закусь:NOUN,femn,sing,nomn;закусей:NOUN,femn,plur,gent,Infr")],
    "трезвость": [paradigm("трезвость:NOUN,femn,sing,nomn;трезвостям:NOUN,femn,plur,datv;"
                           "трезвостей:NOUN,femn,plur,gent")],
    "рука": [paradigm("рука:NOUN,femn,sing,nomn;рук:NOUN,femn,plur,gent;рукою:NOUN,femn,sing,ablt,V-oy")],
    "маша": [paradigm("маша:NOUN,femn,sing,nomn,Name;маш:NOUN,femn,plur,gent,Name")],
    "умный": [paradigm("умный:ADJF,masc,sing,nomn;умён:ADJS,masc,sing;умна:ADJS,femn,sing")],
    "тёмный": [paradigm("тёмный:ADJF,masc,sing,nomn;тёмен:ADJS,masc,sing;темён:ADJS,masc,sing;темно:ADJS,neut,sing")],
    "варёный": [paradigm("варёный:ADJF,masc,sing,nomn;варён:ADJS,masc,sing")],
    "вольный": [paradigm("вольный:ADJF,masc,sing,nomn;волён:ADJS,masc,sing,Infr")],
    "пёстрый": [paradigm("пёстрый:ADJF,masc,sing,nomn;пёстро:ADJS,neut,sing;пестро:ADJS,neut,sing")],
}
words = {"облокотиться", "облокотился", "опереться", "оперся", "опёрся", "утереться", "утёрся", "испечь", "испёк",
         "решиться", "искать", "искал", "нести", "нёс", "копытце", "копытцам", "вожжа", "закусь", "трезвость", "рука",
         "руки", "маша", "умный", "умен", "умна", "тёмный", "тёмен", "темен", "темно", "тёмно", "варёный", "варен",
         "пёстрый", "пёстро", "пестро", "наклониться", "наклонясь", "рук", "вольный", "волен"}
check("added forms", russian.added_forms(paradigms, words), {
    "облокотясь": ("gerund", "облокотиться"), "опершись": ("gerund", "опереться"),
    "утёршись": ("gerund", "утереться"), "испёкши": ("gerund", "испечь"), "копытец": ("plural-genitive", "копытце"),
    "вожжей": ("plural-genitive", "вожжа"), "умён": ("short-form", "умный")})
check("yo halves", russian.yo_halves(paradigms, words), {"тёмно": "тёмный"})

# The lemmas ru_RU lacks ship with their paradigms, but names, places,
# organisations, trademarks, abbreviations, possessives, archaic, slang,
# colloquial, typo and distorted lemmas, and forms so marked, and adjectives
# in -ский/-цкий but -ческий (not a noun in -ский); a lemma ru_RU
# has in either spelling of ё adds nothing, nor do forms ru_RU has.
lemma_paradigms = {
    "банкомат": [paradigm("банкомат:NOUN,inan,masc,sing,nomn;банкомата:NOUN,inan,masc,sing,gent;"
                          "банкоматов:NOUN,inan,masc,plur,gent")],
    "опереться": [paradigm("опереться:INFN,perf,intr;оперся:VERB,perf,masc,sing,past;"
                           "опёрся:VERB,perf,masc,sing,past,Infr;оперлась:VERB,perf,femn,sing,past")],
    "ёжиться": [paradigm("ёжиться:INFN,impf,intr;ёжится:VERB,impf,sing,3per")],
    "корабль": [paradigm("корабль:NOUN,inan,masc,sing,nomn;кораблём:NOUN,inan,masc,sing,ablt")],
    "лещиновский": [paradigm("лещиновский:ADJF,masc,sing,nomn;лещиновская:ADJF,femn,sing,nomn")],
    "тоцкой": [paradigm("тоцкой:ADJF,masc,sing,nomn;тоцкая:ADJF,femn,sing,nomn")],
    "гиростатический": [paradigm("гиростатический:ADJF,masc,sing,nomn")],
    "плоский": [paradigm("плоский:NOUN,inan,masc,sing,nomn")],
}
for word, mark in [("ванин", "ADJF,Poss"), ("сбербанк", "NOUN,Orgn"), ("маша", "NOUN,Name"), ("петров", "NOUN,Surn"),
                   ("ильич", "NOUN,Patr"), ("тверь", "NOUN,Geox"), ("кока", "NOUN,Trad"), ("вуз", "NOUN,Abbr"),
                   ("нещастный", "ADJF,Arch"), ("комп", "NOUN,Slng"), ("телик", "NOUN,Infr"),
                   ("очепятка", "NOUN,Erro"), ("пидор", "NOUN,Dist")]:
    lemma_paradigms[word] = [paradigm(f"{word}:{mark},sing,nomn;{word}ы:{mark},plur,nomn")]
everything = {russian.unyo(lemma) for lemma in lemma_paradigms}
check("new lemmas", russian.new_lemmas(lemma_paradigms, {"опереться", "ежиться", "корабль"}, everything),
      {"банкомат": ["банкомат", "банкомата", "банкоматов"], "гиростатический": ["гиростатический"],
       "плоский": ["плоский"]})
check("new lemmas without the forms ru_RU has",
      russian.new_lemmas({"корабль": lemma_paradigms["корабль"]}, {"кораблем"}, everything),
      {"корабль": ["корабль"]})

# A lemma ru_RU lacks ships only when a judge attests it (in the spelling
# with е): a rare or made-up verb (выкрепить) or a typo (брадзота) that only
# OpenCorpora holds does not. Of an adjective, neither comparatives nor
# superlatives ship, nor the short forms of one not marked qualitative; of a
# verb, no short present passive participle and no gerund in -вши; of a noun
# in -ие, no variant in -ье.
judged = {
    "выкрепить": [paradigm("выкрепить:INFN,perf,tran;выкрепил:VERB,perf,tran,masc,sing,past")],
    "брадзота": [paradigm("брадзота:NOUN,inan,femn,sing,nomn")],
    "стартап": [paradigm("стартап:NOUN,inan,masc,sing,nomn;стартапы:NOUN,inan,masc,plur,nomn")],
    "фрактурный": [paradigm("фрактурный:ADJF,Qual,masc,sing,nomn;фрактурен:ADJS,Qual,masc,sing;"
                            "фрактурнее:COMP,Qual;фрактурнейший:ADJF,Supr,Qual,masc,sing,nomn")],
    "столповый": [paradigm("столповый:ADJF,masc,sing,nomn;столпова:ADJS,femn,sing")],
    "сатинировать": [paradigm("сатинировать:INFN,impf,tran;сатинируемый:PRTF,impf,tran,pres,pssv,masc,sing,nomn;"
                              "сатинируема:PRTS,impf,tran,pres,pssv,femn,sing;"
                              "сатинирован:PRTS,perf,tran,past,pssv,masc,sing")],
    "ёлочный": [paradigm("ёлочный:ADJF,Qual,masc,sing,nomn")],
    "сотворять": [paradigm("сотворять:INFN,impf,tran;сотворяв:GRND,impf,tran,past;"
                           "сотворявши:GRND,impf,tran,past,V-sh")],
    "обследование": [paradigm("обследование:NOUN,inan,neut,sing,nomn;обследованье:NOUN,inan,neut,sing,nomn,V-be")],
}
check("new lemmas the judges attest", russian.new_lemmas(judged, set(), {
    "стартап", "фрактурный", "столповый", "сатинировать", "елочный", "сотворять", "обследование"}),
      {"стартап": ["стартап", "стартапы"], "фрактурный": ["фрактурен", "фрактурный"], "столповый": ["столповый"],
       "сатинировать": ["сатинирован", "сатинировать", "сатинируемый"], "ёлочный": ["ёлочный"],
       "сотворять": ["сотворяв", "сотворять"], "обследование": ["обследование"]})
check("a model loses the same forms", russian.model_paradigm(judged["обследование"]),
      [("обследование", {"NOUN", "inan", "neut", "sing", "nomn"})])

# The judges' words: those at least two of their dictd texts write in lower
# case and of four letters or more (a capitalised word may be a name: Тибет;
# ин, ака are cut-off words), in the spelling with е; a word one judge writes
# twice is attested once. A file that is no gzip is refused by name.
judges = []
for number, text in enumerate(["ATM\n   банкомат; Тибет, ин; ёлочный-стартап бедрок бедрок\n",
                               "банкомат, тибет Тибет ин ака елочный\nVorTibet стартап\n"]):
    judges.append(os.path.join(work, f"judge{number}.dict.dz"))
    with gzip.open(judges[-1], "wt", encoding="utf-8") as f:
        f.write(text)
check("attested words", russian.attested_words(judges), {"банкомат", "елочный", "стартап"})
check("attested words by one judge", russian.attested_words(judges[:1], 1),
      {"банкомат", "елочный", "стартап", "бедрок"})
try:
    russian.attested_words([write("spoilt.dict.dz", "not gzip")])
    check("a spoilt judge is refused", "accepted", "refused")
except SystemExit as error:
    check("a spoilt judge is refused", "spoilt.dict.dz: cannot read the dictionary" in str(error), True)

# A hand-added word takes its model's forms past the model's stem (чашк:
# чаш, as чашек drops the к); a headword that does not end as its model
# does is refused, naming the file.
cup = paradigm("чашка:NOUN,femn,sing,nomn;чашки:NOUN,femn,sing,gent;чашек:NOUN,femn,plur,gent;"
               "чашкою:NOUN,femn,sing,ablt,V-oy")
check("forms by a model", russian.model_forms("флешка", "чашка", cup), {"флешка", "флешки", "флешек", "флешкою"})
helmet = paradigm("шлем:NOUN,inan,masc,sing,nomn;шлемы:NOUN,inan,masc,plur,nomn;шлемов:NOUN,inan,masc,plur,gent")
check("forms by a model with no ending", russian.model_forms("мем", "шлем", helmet), {"мем", "мемы", "мемов"})
try:
    russian.model_forms("мем", "чашка", cup, "added.txt")
    check("a headword unlike its model is refused", "accepted", "refused")
except SystemExit as error:
    check("a headword unlike its model is refused", "added.txt" in str(error) and "'мем'" in str(error), True)

added = russian.read_hand_added(write("added.txt", "# loans\nселфи\t-\nфлешка\tчашка  # like чашка\n"))
check("hand-added words", added, [("селфи", None), ("флешка", "чашка")])
for text in ("мем\n", "мем\tшлем\tдом\n", "Meme\tшлем\n"):
    try:
        russian.read_hand_added(write("bad-added.txt", text))
        check(f"bad hand-added line {text!r}", "accepted", "refused")
    except SystemExit as error:
        check(f"bad hand-added line {text!r}", "bad-added.txt:1" in str(error), True)
models_path = write("models.txt", "# models\n" + "чашка\t" + ";".join(w + ":" + ",".join(sorted(g)) for w, g in cup) + "\n")
models = russian.read_models(models_path)
check("models read back", {w for w, _ in models["чашка"]}, {"чашка", "чашки", "чашек", "чашкою"})
try:
    russian.hand_added_forms([("мем", "шлем")], models)
    check("a model missing from the models file is refused", "accepted", "refused")
except SystemExit as error:
    check("a model missing from the models file is refused", "'шлем'" in str(error), True)


class LemmaReview:
    keep = set()
    drop = {"гемотерапия": "unused", "флешкою": "unused"}


check("lemmas and hand-added words the list adds", russian.new_lemma_forms(
    {"ёжиться": ["ёжиться", "ёжится"], "гемотерапия": ["гемотерапия"]}, added, models, set(), LemmaReview()),
    {"ёжиться": {"ёжиться", "ежиться", "ёжится", "ежится"}, "селфи": {"селфи"},
     "флешка": {"флешка", "флешки", "флешек"}})

# Forms ru_RU gives that OpenCorpora's paradigm of the noun lacks: an ending
# after a final ё, and a genitive plural in -ов/-ев/-ей beside another one,
# but the -ей of a noun that declines as an adjective and forms OpenCorpora
# has in the other spelling of ё; only those it knows as no word (or only
# as a name) are wrong.
oc = {"копьё": [paradigm("копьё:NOUN,inan,neut,sing,nomn;копья:NOUN,inan,neut,sing,gent")],
      "сапог": [paradigm("сапог:NOUN,inan,masc,sing,nomn;сапоги:NOUN,inan,masc,plur,nomn;"
                         "сапог:NOUN,inan,masc,plur,gent")],
      "зодчий": [paradigm("зодчий:NOUN,anim,masc,sing,nomn;зодчих:NOUN,anim,masc,plur,gent")],
      "бельё": [paradigm("бельё:NOUN,inan,neut,sing,nomn;белье:NOUN,inan,neut,sing,loct")],
      "петров": [paradigm("петров:NOUN,anim,masc,sing,nomn,Surn;петровов:NOUN,anim,masc,plur,gent,Surn")]}
candidates = russian.wrong_form_candidates(oc, {
    "копьё": {"копьё", "копья", "копьёа", "копьёом"}, "сапог": {"сапог", "сапоги", "сапогов", "сапогами"},
    "зодчий": {"зодчий", "зодчей", "зодчих"}, "бельё": {"бельё", "бельё", "бельё"}, "петров": {"петровов"}})
check("wrong form candidates", candidates, {"копьёа": ("yo-ending", "копьё"), "копьёом": ("yo-ending", "копьё"),
                                             "сапогов": ("wrong-genitive", "сапог")})
check("wrong forms", russian.wrong_forms(candidates, {
    "сапогов": [("сапогов", ["NOUN", "Surn"])], "копьёом": [("копьёом", ["NOUN", "inan"])]}),
    {"копьёа": ("yo-ending", "копьё"), "сапогов": ("wrong-genitive", "сапог")})


class WrongReview:
    keep = {"ботиночков"}
    drop = {}


classes.update({"сапогов": ("wrong-genitive", "сапог"), "ботиночков": ("wrong-genitive", "ботиночек"),
                "копьёа": ("yo-ending", "копьё")})
check("wrong forms dropped unless kept", russian.dropped_by_review({"сапогов", "ботиночков", "копьёа", "сапог"},
                                                                 classes, WrongReview()), {"сапогов", "копьёа"})

# Headwords OpenCorpora does not know that are one of its lemmas with a
# letter put in: not a known word, nor a letter among the last three.
check("near lemmas", russian.near_lemmas(
    ["подскользнуться", "вмонтироваться", "поскользнуться", "сапогиф", "ежжик"],
    ["поскользнуться", "монтироваться", "сапоги", "ёжик"],
    {"вмонтироваться": [("вмонтироваться", ["INFN"])]}),
    {"подскользнуться": "поскользнуться", "ежжик": "ежик"})

finish()
