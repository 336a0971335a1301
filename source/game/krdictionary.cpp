#include "krdictionary.h"

#include <cstddef>

namespace {

struct TextRow {
    std::int32_t id;
    std::u16string_view english;
    std::u16string_view russian;
    std::u16string_view german;
};

// Every interface text by id. Ids are not contiguous.
constexpr TextRow textRows[] = {
    {1, u"New", u"Новая", u"Neu"},
    {2, u"Continue", u"Продолжить", u"Fortsetzen"},
    {3, u"Velocity", u"Скорость", u"Geschwindigkeit"},
    {4, u"Field", u"Поле", u"Feld"},
    {5, u"Dictionary", u"Словарь", u"Wörterbuch"},
    {6, u"About", u"Об игре", u"Über Spiel"},
    {7, u"Back", u"Назад", u"Zurück"},
    {8,
     u"Welcome to Demo of Zircon Word Game!",
     u"Добро пожаловать в демоверсию игры Zircon Word!",
     u"Willkommen zur Demo des Zircon Word Game!"},
    {10, u"Game Over!!!", u"Игра окончена!!!", u"Spiel vorbei!!!"},
    {12,
     u"Zircon Word is a logical game in which you need to form words from random "
         u"letters flying up. Press the A or Left Arrow keys to move a letter to the "
         u"left and the D or Right Arrow keys to move it to the right. Words are "
         u"composed vertically if a combination of letters is found in the dictionary, "
         u"the word is highlighted and can be deleted by pressing the W or Up Arrow "
         u"keys. And you can leave it in order to compose a word of greater length and "
         u"earn more points. When a letter is docked on the fifteenth row, the game "
         u"ends. To finish the game and become a winner, you must complete all 13 "
         u"levels.",
     u"Zircon Word - логическая игра, в которой нужно составлять слова из случайных "
         u"букв, летящих вверх. Нажмите клавишу A или стрелка влево, чтобы переместить "
         u"букву влево, и клавишу D или стрелка вправо, чтобы переместить букву вправо. "
         u"Слова составляются вертикально, если в словаре найдено сочетание букв, слово "
         u"выделяется и его можно удалить, нажав клавишу W или стрелка вверх. А можно "
         u"его оставить, чтобы составить слово большей длины и заработать больше очков. "
         u"Когда буква закрепится на пятнадцатой строке, игра заканчивается. Чтобы "
         u"закончить игру и стать победителем, вы должны пройти все 13 уровней.",
     u"Zircon Word ist ein Logikspiel, bei dem Sie aus zufällig hochfliegenden "
         u"Buchstaben Wörter bilden müssen. Drücken Sie die Tasten A oder den linken "
         u"Pfeil, um einen Buchstaben nach links zu verschieben, und die Tasten D oder "
         u"den rechten Pfeil, um ihn nach rechts zu verschieben. Wörter werden vertikal "
         u"zusammengesetzt. Wenn eine Buchstabenkombination im Wörterbuch gefunden "
         u"wird, wird das Wort hervorgehoben und kann durch Drücken der Tasten W oder "
         u"des Pfeils nach oben gelöscht werden. Und Sie können es verlassen, um ein "
         u"längeres Wort zu bilden und mehr Punkte zu verdienen. Wenn ein Buchstabe an "
         u"der fünfzehnten Reihe angedockt wird, endet das Spiel. Um das Spiel zu "
         u"beenden und der Gewinner zu werden, müssen Sie alle 13 Level abschließen."},
    {14, u"Yes", u"Да", u"Ja"},
    {15, u"No", u"Нет", u"Nein"},
    {16,
     u"Are you sure you want to start a new game?",
     u"Вы уверены, что хотите начать новую игру?",
     u"Möchten Sie wirklich ein neues Spiel starten?"},
    {19, u"Score:", u"Счёт:", u"Spielstand:"},
    {20, KRDictionary::levelText, u"Уровень:", KRDictionary::levelText},
    {21, KRDictionary::zirconText, KRDictionary::zirconText, KRDictionary::zirconText},
    {22, KRDictionary::bonusText, u"Бонус:", KRDictionary::bonusText},
    {23, u"Attempts:", u"Попытки:", u"Versuche:"},
    {24, u"Next:", u"Следующая:", u"Nächste:"},
    {25,
     u"It happens, don't be sad.",
     u"Так бывает, не печалься.",
     u"Es passiert, sei nicht traurig."},
    {26,
     u"Okay, okay, if not this time, then next time!",
     u"Ладно, ладно, не в этот раз, так в следующий!",
     u"Okay, okay, dieses Mal nicht, dann nächstes Mal!"},
    {27,
     u"I know it's not easy, but you can do it, I believe in you!",
     u"Знаю, это не легко, но ты сможешь, я верю в тебя!",
     u"Ich weiß, es ist nicht einfach, aber du schaffst es, ich glaube an dich!"},
    {28,
     u"Oh, come on, let's do it one more time.",
     u"Ай, была не была, давай ещё разок.",
     u"Ja, das war ich nicht, lass es uns noch einmal machen."},
    {29,
     u"Try to slow down, it's easier to play.",
     u"А попробуй-ка снизить скорость, оно ж легче играть.",
     u"Versuchen Sie, langsamer zu werden, es wird einfacher zu spielen sein."},
    {30,
     u"Advice! If you want to make your life easier, expand the playing field.",
     u"Совет! Хочешь упростить себе жизнь, расширь игровое поле.",
     u"Beratung! Wenn Sie Ihr Leben einfacher machen möchten, erweitern Sie das Spielfeld."},
    {31,
     u"Oh well, so what if it's no luck!",
     u"Эх, ну да ладно, подумаешь не повезло!",
     u"Na ja, wissen Sie was, Pech gehabt!"},
    {32,
     u"Press the keys in game",
     u"Нажимайте клавиши в игре",
     u"Drücken Sie die Tasten im Spiel"},
    {33, KRDictionary::okText, u"Понятно", KRDictionary::okText},
    {34, u"Your level has upped", u"Ваш уровень повысился", u"Dein Level hat sich erhöht"},
    {35, KRDictionary::vsyncOnText, KRDictionary::vsyncOnText, KRDictionary::vsyncOnText},
    {36, KRDictionary::vsyncOffText, KRDictionary::vsyncOffText, KRDictionary::vsyncOffText},
};

} // namespace

KRDictionary::KRDictionary()
{
    for (const TextRow& row : textRows) {
        englishTexts.emplace(row.id, row.english);
        russianTexts.emplace(row.id, row.russian);
        germanTexts.emplace(row.id, row.german);
    }
    tables.push_back(std::cref(englishTexts));
    tables.push_back(std::cref(russianTexts));
    tables.push_back(std::cref(germanTexts));
}

std::u16string_view KRDictionary::text(int language, std::int32_t id) const
{
    if (language < 0 || static_cast<std::size_t>(language) >= tables.size()) {
        return missingText;
    }
    const TextMap& texts = tables[static_cast<std::size_t>(language)];
    const auto found = texts.find(id);
    return found == texts.end() ? missingText : found->second;
}
