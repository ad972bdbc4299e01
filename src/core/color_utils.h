// Colour mark-up for texts, the colours of item qualities, and the named colours.
#pragma once

#include "engine/math/math.h"

namespace r47::ColorUtils {

constexpr Color WHITE = Color::FromBytes(245, 250, 253);
constexpr Color GREEN = Color::FromBytes(103, 217, 64);
constexpr Color BLUE = Color::FromBytes(90, 155, 230);
constexpr Color PURPLE = Color::FromBytes(216, 95, 238);
constexpr Color ORANGE = Color::FromBytes(251, 151, 54);
constexpr Color RED = Color::FromBytes(195, 54, 47);
constexpr Color LightYellow = Color::FromBytes(209, 195, 126);

constexpr Color BossAlive = Color::FromBytes(255, 255, 255);
constexpr Color BossDead = Color::FromBytes(127, 127, 127);

constexpr Color SCIENCE_GRAY_LIGHTER = Color::FromBytes(255, 255, 255);
constexpr Color SCIENCE_GRAY = Color::FromBytes(125, 125, 125);
constexpr Color SCIENCE_WHITE = Color::FromBytes(255, 255, 255);
constexpr Color MAIL_NORMAL = Color::FromBytes(131, 154, 185);
constexpr Color MAIL_SELECT = Color::FromBytes(255, 255, 255);

constexpr Color DAMAGE_CRITICAL = Color::FromBytes(247, 65, 80);
constexpr Color DAMAGE = Color::FromBytes(255, 255, 255);
constexpr Color SKILL_DAMAGE_MY = Color::FromBytes(255, 155, 11);
constexpr Color SKILL_DAMAGE_ENEMY = Color::FromBytes(255, 236, 157);
constexpr Color SKILL_RELEASE_MY = Color::FromBytes(137, 226, 253, 128);
constexpr Color SKILL_RELEASE_ENEMY = Color::FromBytes(247, 65, 80, 128);
constexpr Color MISS_MY = Color::FromBytes(247, 65, 80);
constexpr Color MISS_ENEMY = Color::FromBytes(255, 255, 255);
constexpr Color HEAL_MY = Color::FromBytes(56, 229, 50);
constexpr Color HEAL_ENEMY = Color::FromBytes(157, 216, 122);
constexpr Color BUFF_MY = Color::FromBytes(75, 172, 204);
constexpr Color BUFF_ENEMY = Color::FromBytes(141, 184, 247);
constexpr Color DEBUFF_MY = Color::FromBytes(187, 122, 255);
constexpr Color DEBUFF_ENEMY = Color::FromBytes(250, 148, 230);

// The tables lie in a higher layer, which gives this the way to a quality's six hexadecimal digits.
// The lookup throws for a quality without a row.
void SetQualityLookup(Callback<std::string(int grade)> codeOfQuality);

std::string withColor(std::string_view msg, Color color);
// `hexColor` has no "#".
std::string withColor(std::string_view msg, std::string_view hexColor);
// A quality without a row is logged, and leaves the text plain.
std::string withColor(std::string_view msg, int grade);

// Throws for a quality without a row.
Color GetColorByQuality(int grade);

// The same for a wire::colourType, whose values are the qualities.
template <class E>
    requires std::is_enum_v<E>
std::string withColor(std::string_view msg, E type) {
    return withColor(msg, static_cast<int>(type));
}

template <class E>
    requires std::is_enum_v<E>
Color GetColorByQuality(E type) {
    return GetColorByQuality(static_cast<int>(type));
}

// The opaque colour of the first six digits; throws when there are not that many.
Color HexToColor(std::string_view hex);

}  // namespace r47::ColorUtils
