// Passwords and tokens that the client keeps between runs. They are encrypted under a key that is
// made for this installation and that only the user can read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace r47::CredentialStore {

std::optional<std::string> Read(std::string_view key);

// These write at once, and throw a FileError when they cannot.
void Write(std::string_view key, std::string_view secret);
void Delete(std::string_view key);

}  // namespace r47::CredentialStore
