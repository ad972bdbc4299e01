// All scripts travel as one text: a line with an Ed25519 signature of the rest, and then the files,
// each after a line "--@ <path>".
#pragma once

#include "base/base.h"

namespace r47::ScriptPackage {

// The built-in resource that holds the public key, in hexadecimal.
constexpr std::string_view KeyResource = "ScriptKey";

// Sources by path.
using Files = Dict<std::string, std::string>;

std::string Seal(const Files& files, std::string_view privateKey);

// Throws an Error unless the signature is that key's.
Files Open(std::string_view package, std::string_view publicKey);

}  // namespace r47::ScriptPackage
