/*
 * Checks the window that renames the guild: which names it turns down and why, what confirming
 * sends, and who may open it. Each test opens the window through one helper and then reads the
 * window, the requests sent or the guild's name held by the manager.
 */
#include "engine/widgets/input_field.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/change_gang_name_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct GuildRename : GameTest {
    GuildRename() { Enter<PlayerManager, ItemManager, GangManager>(); }

    // ShowWindow gives nothing back, so the window is looked up after a wait; null means that it
    // did not open.
    Handle<ChangeGangNameWindow> Open() {
        ChangeGangNameWindow::ShowWindow();
        Pilot::Wait(1);
        return UIManager::Instance().FindWindow<ChangeGangNameWindow>();
    }
};

TEST_F(GuildRename, TheNamesAreCheckedInOrder) {
    const Handle<ChangeGangNameWindow> window = Open();
    ASSERT_TRUE(window);
    // The name is checked before the short name, and blank before length. Seven units pass, as in
    // 3 * 2 + 1, while four emoji make 8 and fail.
    for (const auto& [name, shortName, tip] :
         List<std::tuple<std::string, std::string, std::string>>{
             {"  ", "S", "Enter the guild's new name."},
             {"Shu Han Ji", "S", "A guild's name has at most 7 characters."},
             {"Shu Han", "", "Enter the guild's new short name."},
             {"Shu Han", "SH", "A guild's short name is one character."},
             {"蜀漢興復天下同", "蜀", ""},
             // Lengths count 16-bit units: an emoji is two.
             {"🐎🐎🐎a", "蜀", ""},
             {"🐎🐎🐎🐎", "蜀", "A guild's name has at most 7 characters."},
             {"Shu Han", "🐎", "A guild's short name is one character."}}) {
        window->nameInput->SetText(name);
        window->shortNameInput->SetText(shortName);
        EXPECT_EQ(window->Check(), tip) << name << " " << shortName;
    }
}

TEST_F(GuildRename, ARenameTappedTwiceIsSentOnceAndClosesOnceAccepted) {
    ASSERT_EQ(Manager<ItemManager>().GetItemNumByConfigId(3012), 1) << "the sample rename item";
    const Handle<ChangeGangNameWindow> window = Open();
    ASSERT_TRUE(window);
    window->nameInput->SetText("Shu Han");
    window->shortNameInput->SetText("S");
    window->OnConfirmClicked();
    // Comes before any wait, so the first request is still unanswered.
    window->OnConfirmClicked();
    const List<Ref<wire::CS_GangModifyName>> sent = Sent<wire::CS_GangModifyName>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->name, "Shu Han");
    EXPECT_EQ(sent[0]->nameSimple, "S");
    Pilot::Wait(1);
    EXPECT_FALSE(window->IsActiveAndEnabled());
    EXPECT_EQ(Manager<GangManager>().GangName(), "Shu Han");
}

TEST_F(GuildRename, OnlyADutyWithTheRightMayRename) {
    // The duty must change before opening, because the right is checked then.
    Push(wire::SC_GangActiveInfo{.gangId = 501, .duty = 2});
    EXPECT_FALSE(Open());
    Pilot::Expect("\"Your duty may not rename the guild.\"");
}

}  // namespace
}  // namespace r47
