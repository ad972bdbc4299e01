// The tables: `<feature>/tables/<Table>.txtpb`, in the text format of protocol buffers.
#pragma once

#include "devtools/pack/plan.h"

namespace r47::pack {

// `schema` is the descriptor set that the build makes from schema/.
void PlanTables(Plan& plan, const Path& content, const Path& schema);

}  // namespace r47::pack
