"""The Russian rules of OpenCorpora: ё forms, compound halves, names and
informal words, and the forms ru_RU lacks."""

from fixture import check, finish, write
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

finish()
