/*
 * Parses recipe lines and palettes, and answers questions about a single recipe. ReadRecipes
 * splits a line into words, replaces colour names by their values and expands a range into one
 * recipe for each number. A pattern without a range keeps its choices open until For is called
 * with a name and a turn. The values stay text until Number, Numbers or Color reads them, and each
 * of these throws with the recipe's place if the text does not fit.
 */
#include "devtools/pack/recipe.h"

#include <fnmatch.h>

#include <algorithm>
#include <charconv>

namespace r47::pack {
namespace {

constexpr std::string_view Digits = "0123456789";

// Splits at blanks, except between double quotes.
List<std::string> Words(const Line& line) {
    List<std::string> words;
    bool quoted = false;
    // Set by a blank, and cleared by the next character, even a quote. So a run of blanks yields
    // no empty words, but "" yields one, and a"b c"d is the single word ab cd.
    bool between = true;
    for (const char character : line.text) {
        if (!quoted && (character == ' ' || character == '\t')) {
            between = true;
            continue;
        }
        if (std::exchange(between, false)) {
            words.Add("");
        }
        if (character == '"') {
            quoted = !quoted;
        } else {
            words.Last() += character;
        }
    }
    if (quoted) {
        throw ContentError(line.place, "a quote is not closed");
    }
    return words;
}

std::optional<std::uint32_t> TryParseColor(std::string_view text) {
    std::uint32_t color = 0;
    const char* end = text.data() + text.size();
    // The size is tested first, so an empty text is never indexed. The parser must also reach the
    // end: in "#12g456" it stops at the g, and the text is refused.
    if (text.size() != 7 || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, color, 16).ptr != end) {
        return std::nullopt;
    }
    return color;
}

// The first '=' divides the word, so a value may contain more of them. Each choice is looked up by
// itself: if gold is #ffcc00, "tint=gold|#102030" is stored as "#ffcc00|#102030". A word that is
// no colour name stays as it is.
void AddOption(Recipe& recipe, const std::string& word, const Palette& palette) {
    const std::size_t equals = word.find('=');
    if (equals == word.npos || equals == 0) {
        throw ContentError(recipe.place, Format("\"{0}\" is not option=value", word));
    }
    const auto choices = Split(word.substr(equals + 1), '|').Select([&](const std::string& choice) {
        return palette.GetOr(choice, choice);
    });
    if (!recipe.options.TryAdd(word.substr(0, equals), Join("|", choices))) {
        throw ContentError(recipe.place, Format("{0} is set twice", word.substr(0, equals)));
    }
}

List<Recipe> ExpandRange(const Recipe& recipe) {
    const std::string& name = recipe.name;
    const std::size_t open = name.find('{');
    if (open == name.npos) {
        // A pattern keeps its choices, as the names that it will serve are not known yet. A plain
        // name settles them now by its own turn.
        return {recipe.IsPattern() ? recipe : recipe.For(name, TurnOf(name))};
    }
    const std::size_t close = name.find('}', open);
    // If the closing brace is missing, the length is far too large and substr cuts it to what is
    // there. The check below then reports it.
    const List<std::string> ends = Split(name.substr(open + 1, close - open - 1), "..");
    const std::optional<int> first = TryParseInt(ends.First());
    const std::optional<int> last = TryParseInt(ends.Last());
    if (close == name.npos || ends.Count() != 2 || !first || !last || *first > *last) {
        throw ContentError(recipe.place, "a range is written {1..5} or {01..12}");
    }
    List<Recipe> recipes;
    for (int number = *first; number <= *last; ++number) {
        // The first end sets the width: {01..12} gives 01, 02 and so on to 12, while {1..12} gives
        // 1 to 12 without zeros.
        const std::string digits = PadLeft(ToString(number), Length(ends.First()), '0');
        const std::string numbered = name.substr(0, open) + digits + name.substr(close + 1);
        // Turns count from 0 wherever the range starts, so {3..5} takes the first, second and
        // third choice.
        recipes.Add(recipe.For(numbered, number - *first));
    }
    return recipes;
}

}  // namespace

bool Recipe::IsPattern() const { return name.find_first_of("*?") != name.npos; }

bool Recipe::Matches(std::string_view candidate) const {
    // Without flags, '*' also matches slashes and a leading dot. The candidate is copied because
    // fnmatch needs a terminated string.
    return fnmatch(name.c_str(), std::string(candidate).c_str(), 0) == 0;
}

// A '?' counts as fixed, since it stands for exactly one character: "icon_?*" has 6.
int Recipe::FixedCharacters() const {
    return static_cast<int>(name.size() - std::ranges::count(name, '*'));
}

Recipe Recipe::For(const std::string& chosenName, unsigned turn) const {
    Recipe recipe{chosenName, kind, container, serves, {}, place};
    for (const auto& [option, value] : options) {
        const List<std::string> choices = Split(value, '|');
        // With "a|b|c", turn 4 gives 4 % 3 = 1, which is b. A value without '|' is the same for
        // every turn.
        recipe.options.Add(option, choices[turn % choices.Count()]);
    }
    return recipe;
}

Recipe Recipe::WithDefaults(const Options& defaults) const {
    // Starts from the defaults, and the recipe's own values then replace them one by one.
    Recipe recipe{name, kind, container, serves, defaults, place};
    for (const auto& [option, value] : options) {
        if (!defaults.ContainsKey(option)) {
            throw ContentError(place, Format("{0} has no option {1}; it has {2}", kind, option,
                                             Join(", ", defaults.Keys())));
        }
        recipe.options.Set(option, value);
    }
    return recipe;
}

// Only the kind and the options enter. The line break keeps one option's value apart from the next
// option's name.
std::string Recipe::Signature() const {
    std::string signature = kind;
    for (const auto& [option, value] : options) {
        signature += '\n' + option + '=' + value;
    }
    return signature;
}

float Recipe::Number(const std::string& option) const {
    const std::optional<float> number = TryParseFloat(Text(option));
    if (!number) {
        throw ContentError(place, Format("{0}={1} is not a number", option, Text(option)));
    }
    return *number;
}

List<float> Recipe::Numbers(const std::string& option) const {
    // Empty parts are dropped, so "1, 2,3" gives three numbers and an empty value gives an empty
    // list, not an error.
    return SplitNonEmpty(Replace(Text(option), ",", " "), ' ').Select([&](const std::string& text) {
        const std::optional<float> number = TryParseFloat(text);
        if (!number) {
            throw ContentError(place, Format("{0}={1} is not numbers", option, Text(option)));
        }
        return *number;
    });
}

std::uint32_t Recipe::Color(const std::string& option) const {
    const std::optional<std::uint32_t> color = TryParseColor(Text(option));
    if (!color) {
        throw ContentError(place, Format("{0}={1} is not a colour", option, Text(option)));
    }
    return *color;
}

unsigned TurnOf(std::string_view name) {
    if (const std::size_t last = name.find_last_of(Digits); last != name.npos) {
        // If the digits begin the name, nothing is found before them and npos + 1 wraps to 0, the
        // right start. "star_12_b" gives 12, and digits that do not parse as an int give 0.
        const std::size_t first = name.find_last_not_of(Digits, last) + 1;
        return TryParseInt(name.substr(first, last + 1 - first)).value_or(0);
    }
    unsigned hash = 0;
    for (const unsigned char byte : name) {
        // Unsigned arithmetic wraps on long names, which does no harm: a name gets the same turn
        // in every run. "ab" gives 97 * 31 + 98 = 3105.
        hash = hash * 31 + byte;
    }
    return hash;
}

Palette ReadPalette(const Path& content) {
    Palette palette;
    for (const Path& file : FeatureFiles(content, "palette.txt")) {
        for (const Line& line : ReadLines(file)) {
            const List<std::string> words = Words(line);
            if (words.Count() != 2 || !TryParseColor(words[1])) {
                throw ContentError(line.place, "a colour is written: name #rrggbb");
            }
            // All features share one palette, so a name may be given only once among all their
            // files.
            if (!palette.TryAdd(words[0], words[1])) {
                throw ContentError(line.place, Format("there is a colour {0} already", words[0]));
            }
        }
    }
    return palette;
}

List<Recipe> ReadRecipes(const Path& file, const Palette& palette) {
    List<Recipe> recipes;
    // Holds until a heading such as [Battle] names another container for the lines below it.
    std::string container = "UI";
    for (const Line& line : ReadLines(file)) {
        const List<std::string> words = Words(line);
        if (words.Count() == 1 && words[0].starts_with('[') && words[0].ends_with(']')) {
            container = words[0].substr(1, words[0].size() - 2);
            continue;
        }
        if (words.Count() < 2) {
            throw ContentError(line.place, "a recipe is written: name shape option=value ...");
        }
        Recipe recipe{.name = words[0], .kind = words[1], .container = container};
        recipe.place = line.place;
        for (const std::string& word : words.Span().subspan(2)) {
            AddOption(recipe, word, palette);
        }
        // "for" says which names a pattern serves and is no option of the shape. It must be gone
        // before WithDefaults, which refuses unknown options, and be read before ExpandRange,
        // which copies `serves` into each recipe.
        recipe.serves = recipe.options.GetOr("for", recipe.serves);
        recipe.options.Remove("for");
        recipes.AddRange(ExpandRange(recipe));
    }
    return recipes;
}

}  // namespace r47::pack
