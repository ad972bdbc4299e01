// The content's texts in the language that the player's client logged in with, for the names that
// answers carry as words, such as a land's or goods'. The server reads them from the client's
// language file, in the content folder that it was given, else in the client's own.
#pragma once

#include "sandbox/session.h"

namespace r47::sandbox {

void ReadTextsFrom(std::filesystem::path content);

// The text in a language, by its place in a row of the file, in English where that language has
// none; empty for an id that the file lacks, or without a file.
std::string Wording(int language, int textId);
// The same in the language of the session's client.
std::string Wording(Session& session, int textId);
// The language of the texts that an answer to no one player holds.
constexpr int EnglishTexts = 1;

}  // namespace r47::sandbox
