// The members' window of the sample lord's guild, open at its list of members.
#pragma once

#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_member_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

struct MembersWindowTest : GameTest {
    MembersWindowTest() {
        Enter<PlayerManager, GangManager>();
        Manager<GangManager>().EnterGangWindow(true);
        Pilot::Wait(1);
        window = UIManager::Instance().OpenWindow<GangMemberWindow>();
        window->ShowMember();
        Pilot::Wait(1);
    }

    Handle<GangMemberWindow> window;
};

}  // namespace r47
