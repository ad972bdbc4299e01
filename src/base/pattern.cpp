/*
 * Compiles a regular expression once with PCRE2 and runs it over texts. Match, Matches and both
 * forms of Replace go through Search, which finds the matches from left to right and hands each to
 * a callback that can end the search. PCRE2 counts in bytes while a PatternMatch counts in
 * characters, so Search keeps both positions in step.
 */
#include "base/pattern.h"

// Must stand before the include: it makes the plain pcre2_ names mean the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <memory>

#include "base/strings.h"

namespace r47 {
namespace {

using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

PCRE2_SPTR Bytes(std::string_view text) {
    // An empty view may hold a null pointer. The length is passed separately, so the text needs no
    // closing zero.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string Explain(int error) {
    std::array<PCRE2_UCHAR, 256> message{};
    pcre2_get_error_message(error, message.data(), message.size());
    return reinterpret_cast<const char*>(message.data());
}

List<std::string> GroupsOf(std::string_view text, pcre2_match_data* data) {
    List<std::string> groups;
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data);
    for (std::uint32_t i = 0; i < pcre2_get_ovector_count(data); ++i, bounds += 2) {
        // A group that took no part has no valid bounds, and using them would make substr throw.
        const bool tookPart = bounds[0] != PCRE2_UNSET;
        groups.Add(tookPart ? std::string(text.substr(bounds[0], bounds[1] - bounds[0])) : "");
    }
    return groups;
}

}  // namespace

struct Pattern::Code {
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> compiled{nullptr, pcre2_code_free};
};

Pattern::Pattern(std::string_view pattern, PatternOptions options) : code_(New<Code>()) {
    // Without PCRE2_MATCH_INVALID_UTF, a text with broken UTF-8 would make pcre2_match fail and
    // Search throw. The pattern itself must still be valid UTF-8.
    const std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX |
                                PCRE2_DOLLAR_ENDONLY | (options.ignoreCase ? PCRE2_CASELESS : 0) |
                                (options.singleLine ? PCRE2_DOTALL : 0);
    int error = 0;
    PCRE2_SIZE at = 0;
    code_->compiled.reset(
        pcre2_compile(Bytes(pattern), pattern.size(), flags, &error, &at, nullptr));
    if (!code_->compiled) {
        throw FormatError(Format("bad pattern \"{0}\": {1}", pattern, Explain(error)));
    }
}

std::optional<PatternMatch> Pattern::Match(std::string_view text) const {
    std::optional<PatternMatch> first;
    Search(text, [&](PatternMatch match, std::size_t) {
        first = std::move(match);
        return false;
    });
    return first;
}

List<PatternMatch> Pattern::Matches(std::string_view text) const {
    List<PatternMatch> all;
    Search(text, [&](PatternMatch match, std::size_t) {
        all.Add(std::move(match));
        return true;
    });
    return all;
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [&](const PatternMatch&) { return std::string(replacement); });
}

std::string Pattern::Replace(std::string_view text,
                             FunctionRef<std::string(const PatternMatch&)> replacement) const {
    std::string result;
    std::size_t copied = 0;
    Search(text, [&](const PatternMatch& match, std::size_t offset) {
        // Uses the byte offset, since `match.index` counts characters. Replacing "\d+" by "#" in
        // "a1b22" copies "a", then "b", and gives "a#b#".
        result += text.substr(copied, offset - copied);
        result += replacement(match);
        copied = offset + match.groups[0].size();
        return true;
    });
    return result.append(text.substr(copied));
}

void Pattern::Search(std::string_view text,
                     FunctionRef<bool(PatternMatch, std::size_t)> visit) const {
    const pcre2_code* code = code_->compiled.get();
    // Each search has its own match data and only reads the compiled code, so threads can share a
    // Pattern. It is freed even if `visit` throws.
    const MatchData data(pcre2_match_data_create_from_pattern(code, nullptr),
                         pcre2_match_data_free);
    std::size_t from = 0;
    int charactersBefore = 0;
    std::uint32_t flags = 0;
    while (true) {
        // Passes the whole text with a start offset, not a shortened text, so that "^", "\b" and
        // lookbehinds still see what comes before.
        const int outcome =
            pcre2_match(code, Bytes(text), text.size(), from, flags, data.get(), nullptr);
        if (outcome == PCRE2_ERROR_NOMATCH) {
            return;
        }
        if (outcome < 0) {
            throw Error("a pattern search failed: " + Explain(outcome));
        }
        const std::size_t start = pcre2_get_ovector_pointer(data.get())[0];
        List<std::string> groups = GroupsOf(text, data.get());
        // Counts only the stretch since the last match. In "éa1" the digit starts at byte 3, but
        // its index is 2.
        const int index = charactersBefore + Length(text.substr(from, start - from));
        const int length = Length(groups[0]);
        from = start + groups[0].size();
        charactersBefore = index + length;
        // An empty match would be found again at the same place.
        flags = length == 0 ? PCRE2_NOTEMPTY_ATSTART : 0;
        // `groups` is moved away here, so the next start and the flags have to be worked out
        // before.
        if (!visit({index, length, std::move(groups)}, start)) {
            return;
        }
    }
}

}  // namespace r47
