#pragma once

// Small pieces of the scene's play operations that need no GL: the texts the
// message line shows, the danger line's colour and the consolation draw.

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

// The decimal text of n ("-12", "0", "900").
std::u16string krDecimalText(std::int64_t n);

// The danger line's colour for the height of the tallest column: green up to
// 5 letters, yellow from 6 to 10, red from 11.
glm::vec4 krDangerLineColor(unsigned tallestColumn);

// The message of a bonus word: "+", the points, " and ", the score before the
// multiplication, "x", the word's length, " for bonus word ", the word.
// scoreAfter is the score already multiplied by the length; the score before
// is scoreAfter divided by the length, truncated. An empty word (never drawn
// by the rules) gives the quotient 0 rather than a division by zero.
std::u16string krBonusMessage(std::int32_t increase, std::int32_t scoreAfter, const std::u16string& bonusWord);

// The reminder and the new-game message: "Zircon:  ", the zircon word,
// "  Bonus:  ", the bonus word.
std::u16string krZirconBonusMessage(const std::u16string& zircon, const std::u16string& bonus);

// Text ids of the consolation messages shown after a lost game, one drawn at
// random with the process's generator.
inline constexpr std::int32_t krFirstConsolationText = 25;
inline constexpr std::int32_t krLastConsolationText = 31;
std::int32_t krDrawConsolationText();
