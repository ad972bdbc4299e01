// How an answer pays and rewards: by item id, wherever the count lives, pushing what has changed.
//
//     if (!Spend(session, ParseExcelStringTool::GetIntVec2(row->cost))) {
//         session.ReplyState(Refused);
//         return;
//     }
//     Grant(session, {{IdOf(wire::ItemResType::Gold), 50}});
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/items.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// Item ids with their counts.
using Goods = List<IntPair>;

constexpr int IdOf(wire::ItemResType resource) { return static_cast<int>(resource); }

int Held(Session& session, int itemId);
void Grant(Session& session, const Goods& goods);
// Takes all or nothing.
[[nodiscard]] bool Spend(Session& session, const Goods& cost);
// The seconds that one of a speed-up item takes off a work's time; 0 for an item of another kind.
int HasteSeconds(int itemId);

// What the rows of a drop team give, every one of them.
Goods DropItems(int teamId);

}  // namespace r47::sandbox
