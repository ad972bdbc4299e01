// What every answer of the account platform carries, and how its codes and texts are read.
#pragma once

#include "base/base.h"

namespace r47 {

struct BasePlatformOutput {
    // What to tell the player, in their language.
    std::string RetDesc() const;

    int retCode = 0;
    std::string retDes;
    std::string error;
};

namespace PlatformInterface {

constexpr int MaxLanguageTypeNum = 8;

bool IsSuccess(const BasePlatformOutput& output);
// No usable answer came.
bool HasNetworkIssue(const BasePlatformOutput& output);

// The game settings say here which language number the player has.
Callback<int()>& GetLanguageType();

// The player's entry of a JSON array with a text for each language; any other text as it stands.
std::string ParsePlatformText(const std::string& content);

}  // namespace PlatformInterface

// The servers' result codes in words, in the session's language; empty for an unknown code. A "{0}"
// is the caller's to fill.
namespace DefaultAccountServerTranslator {
std::string Translate(int retCode);
}
namespace DefaultLoginServerTranslator {
std::string Translate(int retCode);
}

}  // namespace r47
