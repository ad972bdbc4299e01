// Numbers and texts that the client keeps between runs, by key, in settings.json of the data
// folder. Secrets belong in the credential store instead.
#pragma once

#include <string>
#include <string_view>

namespace r47::StoredSettings {

bool HasKey(std::string_view key);

// The fallback stands in for a missing key, and for a value of the other kind.
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

// Changes reach the disk in the next frame, or when the run ends.
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

// Writes the changes now. A failure is logged and gives false; the values stay for this run.
bool Save();

}  // namespace r47::StoredSettings
