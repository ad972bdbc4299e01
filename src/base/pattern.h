// Regular expressions over UTF-8. "\uXXXX" names a character, and "$" is the very end of the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/ref.h"

namespace r47 {

struct PatternOptions {
    bool ignoreCase = false;
    // A dot matches a line break too.
    bool singleLine = false;
};

struct PatternMatch {
    // In characters, as Substring takes them.
    int index = 0;
    int length = 0;
    // The whole match, then the groups; one that took no part is empty.
    List<std::string> groups;
};

// It never changes, so it can be a constant that all threads use. A search that backtracks out of
// all proportion throws instead of hanging.
class Pattern {
public:
    // Throws a FormatError for a bad pattern.
    explicit Pattern(std::string_view pattern, PatternOptions options = {});

    // Anywhere in the text.
    bool IsMatch(std::string_view text) const { return Match(text).has_value(); }
    std::optional<PatternMatch> Match(std::string_view text) const;
    List<PatternMatch> Matches(std::string_view text) const;

    // Replaces every match; the replacement is taken as it stands.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text,
                        FunctionRef<std::string(const PatternMatch&)> replacement) const;

private:
    struct Code;

    // Hands over each match with its offset in bytes, until `visit` gives false.
    void Search(std::string_view text, FunctionRef<bool(PatternMatch, std::size_t)> visit) const;

    Ref<Code> code_;
};

}  // namespace r47
