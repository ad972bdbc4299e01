// Messages as a journey writes them: by name, with their fields in protocol buffers' text format.
#pragma once

#include "net/record.h"

namespace r47 {

// Throws for a name that no message has.
const RecordType& MessageTypeNamed(std::string_view name);

// `fields` is `{state: 1 items {id: 2}}`, or empty. A mistake is a FormatError.
AnyMessage ParseMessage(std::string_view name, const std::string& fields);

}  // namespace r47
