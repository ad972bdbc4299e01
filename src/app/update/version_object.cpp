/*
 * Reads a dotted version into four numbers and orders versions by them.
 */
#include "app/update/version_object.h"

namespace r47 {

VersionObject::VersionObject(std::string text) : text_(std::move(text)) {
    const List<std::string> parts = Split(text_, '.');
    int index = 0;
    // The parts fill the fields in this order; a missing or non-numeric one ends the construction.
    for (int* code : {&MainCode, &SubCode, &MainPatchCode, &SubPatchCode}) {
        const std::optional<int> number = TryParseInt(Trim(parts.GetOr(index++)));
        if (!number) {
            Log::Error("VersionDefine:: {0} parse failed", text_);
            throw FormatError(Format("\"{0}\" is no version", text_));
        }
        *code = *number;
    }
}

bool VersionObject::IsBeyond(const VersionObject& other) const {
    return std::tie(MainCode, SubCode, MainPatchCode, SubPatchCode) >
           std::tie(other.MainCode, other.SubCode, other.MainPatchCode, other.SubPatchCode);
}

}  // namespace r47
