// The server's side of the map's operations: scouting estimates, another lord's card, and
// speeding a march up.
#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// The items are the client's to have; the march's new times come with its next push.
R47_SANDBOX_ANSWER(CS_ArmySpeedUp) { session.ReplyState(request.num > 0 ? Accepted : 0); }

// Scouting costs food and copper by the distance; the sample prices one flat rate.
R47_SANDBOX_ANSWER(CS_SpyOn) {
    session.Push(wire::SC_SpyOn{.sceneType = request.sceneType,
                                .id = request.id,
                                .time = 95,
                                .xiaohao = {Share(wire::Xiaohao{.itemId = 13, .itemNum = 1200}),
                                            Share(wire::Xiaohao{.itemId = 12, .itemNum = 300})},
                                .influenceName = "XXX"});
}

R47_SANDBOX_ANSWER(CS_SpyOnEnter) { session.ReplyState(); }

R47_SANDBOX_ANSWER(CS_CheckPlayerInfo) {
    session.Push(wire::SC_CheckPlayerInfo{.name = "Sun Ce",
                                          .vip = 3,
                                          .power = 182'000,
                                          .cityLv = 14,
                                          .id = request.id,
                                          .icon = "head_sunce",
                                          .level = 21,
                                          .one = 12,
                                          .two = 4,
                                          .three = 150,
                                          .four = 9});
    session.ReplyState();
}

}  // namespace r47::sandbox
