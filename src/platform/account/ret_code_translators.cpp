/*
 * Finds the words for a server's result code. The account and login servers have a table each,
 * because they number their results independently. Both Translate functions hand their table to
 * Find, which gets a text id from it and has LanguageManager turn that into words.
 */
#include "app/language_manager.h"
#include "platform/account/platform_output.h"
#include "texts/platform.h"

namespace r47 {
namespace {

// The text is an id from Texts and not the words, so the tables can be constexpr while the
// language is still chosen at each lookup.
struct Meaning {
    int retCode;
    int text;
};

// A new code needs a row here and a text in Texts. The order of rows is free, but of two rows with
// the same code only the first would be found.
constexpr Meaning AccountServerCodes[] = {
    {0, Texts::AccountServerCode0},     {99, Texts::AccountServerCode99},
    {100, Texts::AccountServerCode100}, {101, Texts::AccountServerCode101},
    {102, Texts::AccountServerCode102}, {103, Texts::AccountServerCode103},
    {200, Texts::AccountServerCode200}, {201, Texts::AccountServerCode201},
    {202, Texts::AccountServerCode202}, {203, Texts::AccountServerCode203},
    {300, Texts::AccountServerCode300}, {301, Texts::AccountServerCode301},
    {302, Texts::AccountServerCode302}, {400, Texts::AccountServerCode400},
    {401, Texts::AccountServerCode401}, {402, Texts::AccountServerCode402},
    {500, Texts::AccountServerCode500}, {501, Texts::AccountServerCode501},
    {601, Texts::AccountServerCode601}, {602, Texts::AccountServerCode602},
    {603, Texts::AccountServerCode603}, {604, Texts::AccountServerCode604},
    {605, Texts::AccountServerCode605}, {606, Texts::AccountServerCode606},
    {607, Texts::AccountServerCode607}, {809, Texts::AccountServerCode809},
};

// The two tables overlap only in part: 90 and 610 are only here, 300 and 500 only in the account
// table. A code must therefore go to the translator of the server that sent it.
constexpr Meaning LoginServerCodes[] = {
    {0, Texts::LoginServerCode0},     {90, Texts::LoginServerCode90},
    {98, Texts::LoginServerCode98},   {99, Texts::LoginServerCode99},
    {100, Texts::LoginServerCode100}, {101, Texts::LoginServerCode101},
    {102, Texts::LoginServerCode102}, {103, Texts::LoginServerCode103},
    {104, Texts::LoginServerCode104}, {105, Texts::LoginServerCode105},
    {106, Texts::LoginServerCode106}, {107, Texts::LoginServerCode107},
    {108, Texts::LoginServerCode108}, {109, Texts::LoginServerCode109},
    {110, Texts::LoginServerCode110}, {111, Texts::LoginServerCode111},
    {112, Texts::LoginServerCode112}, {113, Texts::LoginServerCode113},
    {200, Texts::LoginServerCode200}, {201, Texts::LoginServerCode201},
    {202, Texts::LoginServerCode202}, {203, Texts::LoginServerCode203},
    {204, Texts::LoginServerCode204}, {205, Texts::LoginServerCode205},
    {400, Texts::LoginServerCode400}, {600, Texts::LoginServerCode600},
    {601, Texts::LoginServerCode601}, {602, Texts::LoginServerCode602},
    {603, Texts::LoginServerCode603}, {604, Texts::LoginServerCode604},
    {605, Texts::LoginServerCode605}, {606, Texts::LoginServerCode606},
    {607, Texts::LoginServerCode607}, {608, Texts::LoginServerCode608},
    {609, Texts::LoginServerCode609}, {610, Texts::LoginServerCode610},
    {611, Texts::LoginServerCode611}, {612, Texts::LoginServerCode612},
    {613, Texts::LoginServerCode613}, {614, Texts::LoginServerCode614},
    {615, Texts::LoginServerCode615}, {802, Texts::LoginServerCode802},
    {805, Texts::LoginServerCode805}, {806, Texts::LoginServerCode806},
    {807, Texts::LoginServerCode807}, {808, Texts::LoginServerCode808},
    {809, Texts::LoginServerCode809}, {810, Texts::LoginServerCode810},
};

std::string Find(std::span<const Meaning> meanings, int retCode) {
    // A linear search that compares each row's retCode, so the rows need not be sorted.
    const auto found = std::ranges::find(meanings, retCode, &Meaning::retCode);
    // An unknown code such as 999 ends at end(), which must not be read, so it is answered with an
    // empty text.
    return found == meanings.end() ? "" : LanguageManager::ToLanguage(found->text);
}

}  // namespace

std::string DefaultAccountServerTranslator::Translate(int retCode) {
    return Find(AccountServerCodes, retCode);
}

std::string DefaultLoginServerTranslator::Translate(int retCode) {
    return Find(LoginServerCodes, retCode);
}

}  // namespace r47
