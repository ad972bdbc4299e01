// What the court tells the other features of the realm's lords.
#pragma once

#include <cstdint>

namespace r47::sandbox {

// The name of a lord of the realm whom the King may place, by his id; null for any other id.
const char* RealmLordName(std::int64_t id);

}  // namespace r47::sandbox
