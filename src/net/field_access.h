// For code that walks the fields of any record: the step from a field's kind to its C++ type.
#pragma once

#include "net/record.h"

namespace r47 {

// Records nest no deeper than this, on the wire or in memory.
constexpr int MaxRecordDepth = 64;

// Calls `visit.operator()<V>()` with the type V in which the kind is kept; enumerations are int.
template <class Visitor>
decltype(auto) VisitKind(FieldKind kind, Visitor visit) {
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Enum:
        return visit.template operator()<int>();
    case FieldKind::Int64:
        return visit.template operator()<std::int64_t>();
    case FieldKind::Float:
        return visit.template operator()<float>();
    case FieldKind::Bool:
        return visit.template operator()<bool>();
    case FieldKind::Text:
    case FieldKind::Bytes:
        return visit.template operator()<std::string>();
    case FieldKind::Record:
        break;
    }
    return visit.template operator()<Ref<Object>>();
}

// Calls `visit` with a std::span of the field's values: the elements of a list, the one value of a
// plain field, or nothing where that holds its default.
template <class Visitor>
void VisitValues(const RecordField& field, const void* record, Visitor visit) {
    VisitKind(field.kind, [&]<class V>() {
        if (field.repeated) {
            visit(field.In<List<V>>(record).Span());
        } else {
            const V& value = field.In<V>(record);
            visit(std::span<const V>(&value, value == V() ? 0 : 1));
        }
    });
}

}  // namespace r47
