// A version: two numbers for the installed package, and two for the patch on top of it.
#pragma once

#include "base/base.h"

namespace r47 {

class VersionObject {
public:
    // "1.2.3.0". Anything after a fourth number is ignored; fewer are logged, and a FormatError.
    explicit VersionObject(std::string text);

    std::string BaseVersionStr() const { return Format("{0}.{1}.0.0", MainCode, SubCode); }
    bool IsBaseVersion() const { return MainPatchCode == 0 && SubPatchCode == 0; }
    bool IsBeyond(const VersionObject& other) const;

    // As it was read: the server's addresses are made from it.
    const std::string& ToString() const { return text_; }

    int MainCode = 0;
    int SubCode = 0;
    int MainPatchCode = 0;
    int SubPatchCode = 0;

private:
    std::string text_;
};

}  // namespace r47
