// A pool that keeps one copy of each text for the whole run.
#pragma once

#include "base/base.h"

namespace r47 {

class StringP {
public:
    static StringP& Ins() { return AppState<StringP>(); }
    static const std::string& P(std::string_view key) { return Ins().Get(key); }

    StringP();

    // The text stored under `key`; for a new key, the key itself.
    const std::string& Get(std::string_view key);

private:
    Dict<std::string, Ref<std::string>> map_;
};

}  // namespace r47
