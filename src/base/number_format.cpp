// The number formats behind Format and ToString.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/type_registry.h"

namespace r47::detail {
namespace {

// 0.digits times ten to the power of `point`. Rounding works on these digits, so that 2.675f gives
// "2.68" as its reader expects, although the float lies just below.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 12.5 is held as "125" with point 2, and 0.05 as "5" with point -1.
    int point = 0;

    // Places on both sides of the stored digits read as zeros, so Round may drop trailing zeros,
    // and Whole and Fraction may ask for places outside the string.
    char At(int index) const {
        return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
    }

    // Keeps `count` digits, half away from zero, and drops trailing zeros.
    void Round(int count) {
        const bool up = At(count) >= '5';
        digits.resize(std::clamp<int>(count, 0, digits.size()));
        // A 9 that is rounded up turns into 0 and carries, so it is dropped like a trailing zero.
        // 0.996 at two digits leaves "99", then nothing.
        while (!digits.empty() && digits.back() == (up ? '9' : '0')) {
            digits.pop_back();
        }
        // With no digits left, a carry starts a new leading 1, one place higher. Without a carry
        // the number is zero and is reset, sign included: -0.001 with two decimals gives "0.00".
        if (up && digits.empty()) {
            digits = "1";
            ++point;
        } else if (up) {
            ++digits.back();
        } else if (digits.empty()) {
            *this = {};
        }
    }

    std::string Sign() const { return negative ? "-" : ""; }

    std::string Whole(int minimum, bool grouped) const {
        std::string text;
        for (int place = std::max(point, minimum); place > 0; --place) {
            text += At(point - place);
            if (grouped && place > 1 && place % 3 == 1) {
                text += ',';
            }
        }
        return text;
    }

    std::string Fraction(int minimum) const {
        std::string text;
        // A negative `point` is a valid start: 0.05 reads places -1 and 0 and gives ".05". Digits
        // beyond `minimum` are written too, so callers round first.
        for (int i = point; i < std::max<int>(point + minimum, digits.size()); ++i) {
            text += At(i);
        }
        return text.empty() ? text : "." + text;
    }
};

std::string Fixed(Decimal number, int decimals, bool grouped) {
    number.Round(number.point + decimals);
    return number.Sign() + number.Whole(1, grouped) + number.Fraction(decimals);
}

// Expects digits already rounded to `decimals` + 1 places. If Fixed still had to carry, 9.99 with
// one decimal would come out as 10.0 beside the old exponent.
std::string Scientific(Decimal number, int decimals, char letter, int exponentDigits) {
    const int exponent = number.digits.empty() ? 0 : number.point - 1;
    number.point = 1;
    return fmt::format("{}{}{:+0{}}", Fixed(number, decimals, false), letter, exponent,
                       exponentDigits + 1);
}

std::string General(Decimal number, int precision) {
    number.Round(precision);
    // 0.0001 has point -3 and is still written out, while 0.00001 becomes "1E-05".
    if (number.point > precision || number.point < -3) {
        return Scientific(number, static_cast<int>(number.digits.size()) - 1, 'E', 2);
    }
    return number.Sign() + number.Whole(1, false) + number.Fraction(0);
}

// A picture such as "00:00" or "#,##0.0%": digits fill the 0s and #s, the rest is copied.
std::string Picture(Decimal number, std::string_view picture) {
    const auto isPlace = [](char c) { return c == '0' || c == '#'; };
    const std::string_view head = picture.substr(0, picture.find('.'));
    const std::string_view tail = picture.substr(head.size());
    // From the first 0 on, every place must be filled, so "#,##0" writes at least one digit. After
    // the point the same holds up to the last 0.
    const std::string_view required = head.substr(std::min(head.find('0'), head.size()));
    const std::string_view requiredDecimals = tail.substr(0, tail.rfind('0') + 1);

    // Each % moves the point before rounding: 0.1234 in "#,##0.0%" gets point 2, keeps three
    // digits and gives "12.3%".
    number.point += 2 * static_cast<int>(std::ranges::count(picture, '%'));
    number.Round(number.point + static_cast<int>(std::ranges::count_if(tail, isPlace)));
    std::string whole = number.Whole(std::ranges::count_if(required, isPlace), Contains(head, ","));
    const std::string fraction = number.Fraction(std::ranges::count_if(requiredDecimals, isPlace));

    std::string text;
    const std::size_t firstPlace = head.find_first_of("0#");
    // A picture such as ".00" has no place for the whole digits, so they go right before the
    // point.
    if (firstPlace == std::string_view::npos && !tail.empty()) {
        text = whole;
    }
    // Filling from the right puts the units in the last place, and the first place takes whatever
    // is left: 12345 in "00:00" gives "123:45". The picture's commas are skipped, since Whole has
    // already set its own.
    for (std::size_t i = head.size(); i-- > 0;) {
        if (i == firstPlace) {
            text.insert(0, whole);
        } else if (isPlace(head[i]) && !whole.empty()) {
            text.insert(0, 1, whole.back());
            whole.pop_back();
        } else if (!isPlace(head[i]) && head[i] != ',') {
            text.insert(0, 1, head[i]);
        }
    }
    std::size_t next = 0;
    // The point is the first character of `fraction` and vanishes with it: 2 in "0.##" gives "2".
    for (const char c : tail) {
        if (!isPlace(c) && c != '.') {
            text += c;
        } else if (next < fraction.size()) {
            text += fraction[next++];
        }
    }
    return number.Sign() + text;
}

// A letter with up to two digits.
struct Standard {
    char letter = 0;
    bool lowerCase = false;
    // Empty when the letter stands alone; FormatDecimal and FormatInteger then use their defaults.
    std::optional<int> precision;
};

std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) {
        return Standard{.letter = 'G'};
    }
    const auto first = static_cast<unsigned char>(format[0]);
    if (format.size() > 3 || !std::isalpha(first) ||
        format.find_first_not_of("0123456789", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return Standard{static_cast<char>(std::toupper(first)), std::islower(first) != 0,
                    TryParseInt(format.substr(1))};
}

std::string FormatDecimal(Decimal number, int ownPrecision, std::string_view format) {
    const std::optional<Standard> standard = ParseStandard(format);
    if (!standard) {
        return Picture(number, format);
    }
    switch (standard->letter) {
    case 'F':
    case 'N':
        return Fixed(number, standard->precision.value_or(2), standard->letter == 'N');
    case 'P':
        number.point += 2;
        return Fixed(number, standard->precision.value_or(2), true) + "%";
    case 'E':
        // Must come before Scientific reads the exponent, so that 9.9999999 becomes
        // "1.000000E+001".
        number.Round(standard->precision.value_or(6) + 1);
        return Scientific(number, standard->precision.value_or(6), format[0], 3);
    case 'G':
        // An empty precision compares as less than 0, so "G" and "G0" both use the type's own.
        return General(number, standard->precision > 0 ? *standard->precision : ownPrecision);
    default:
        throw FormatError(Format("\"{0}\" is no format for this number", format));
    }
}

}  // namespace

// `bits` must be sign-extended to 64 bits, and `size` must be 1 to 8 bytes to keep the shift for
// "X" defined.
std::string FormatInteger(std::uint64_t bits, int size, bool isSigned, std::string_view format) {
    const bool negative = isSigned && static_cast<std::int64_t>(bits) < 0;
    // Negating the unsigned value gives the right magnitude even for the smallest 64-bit number.
    const std::string digits = fmt::to_string(negative ? 0 - bits : bits);
    const std::optional<Standard> standard = ParseStandard(format);
    const int width = standard ? standard->precision.value_or(0) : 0;
    if (format.empty() || (standard && standard->letter == 'D')) {
        // The width leaves out the minus sign: -5 with "D3" gives "-005".
        return (negative ? "-" : "") + PadLeft(digits, width, '0');
    }
    if (standard && standard->letter == 'X') {
        // The mask cuts off the sign extension, so a four-byte -1 gives "FFFFFFFF".
        const std::string hex = fmt::format("{:X}", bits & (~0ULL >> (64 - 8 * size)));
        return PadLeft(standard->lowerCase ? ToLower(hex) : hex, width, '0');
    }
    // No 64-bit number has more than 20 digits, so a plain "G" never rounds an integer.
    return FormatDecimal({negative, digits, static_cast<int>(digits.size())}, 20, format);
}

std::string FormatReal(double value, bool single, std::string_view format) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    }
    const int precision = single ? 7 : 15;
    const std::string text = fmt::format("{:.{}e}", std::abs(value), precision - 1);
    const std::size_t mark = text.find('e');
    // 2.675f prints as "2.675000e+00". Leaving out its point gives "2675000", and the exponent
    // grows by one because Decimal has its point before the first digit.
    const Decimal number{value < 0, text.substr(0, 1) + text.substr(2, mark - 2),
                         ParseInt(text.substr(mark + 1)) + 1};
    return FormatDecimal(number, precision, format);
}

std::string FormatEnum(const std::type_info& type, std::int64_t value, std::string_view format) {
    // The name is looked up only without a format. A value that has no name falls back to its
    // number.
    const EnumInfo* info = format.empty() ? TypeRegistry::FindEnum(type) : nullptr;
    const std::string_view name = info ? info->NameOf(value) : "";
    return name.empty() ? FormatInteger(value, sizeof(int), true, format) : std::string(name);
}

}  // namespace r47::detail
