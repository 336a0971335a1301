#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

// The built-in interface texts of the game in English (0), Russian (1) and
// German (2), addressed by language index and text id. The texts are string
// literals of the program: the maps hold views of them and readers receive
// the views (pointer and length), never copies. Nothing changes after
// construction; the tables point into the object's own maps, so it can be
// neither copied nor moved.
class KRDictionary {
public:
    using TextMap = std::map<std::int32_t, std::u16string_view>;

    // Literals shared by several languages.
    static constexpr std::u16string_view zirconText = u"Zircon:";
    static constexpr std::u16string_view levelText = u"Level:";
    static constexpr std::u16string_view bonusText = u"Bonus:";
    static constexpr std::u16string_view okText = u"Ok";
    static constexpr std::u16string_view vsyncOnText = u"VSync on";
    static constexpr std::u16string_view vsyncOffText = u"VSync off";

    // What a lookup outside the table yields: a visible marker rather than a
    // crash or a silently blank caption.
    static constexpr std::u16string_view missingText = u"???";

    KRDictionary();
    KRDictionary(const KRDictionary&) = delete;
    KRDictionary& operator=(const KRDictionary&) = delete;

    // The text of `id` in `language`: the map at the language's index in
    // `tables`, then the text stored under the id. A language outside 0..2
    // or an id the table does not hold gives `missingText`.
    std::u16string_view text(int language, std::int32_t id) const;

    TextMap englishTexts;
    TextMap russianTexts;
    TextMap germanTexts;
    // Indexed by language: englishTexts, russianTexts, germanTexts.
    std::vector<std::reference_wrapper<const TextMap>> tables;
};
