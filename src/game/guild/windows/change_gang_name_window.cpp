/*
 * Lets a guild member with the right duty rename the guild and its short name for one rename item.
 * ShowWindow checks membership and right before it opens the window, and Show clears the inputs
 * and displays the item count. Confirming runs Check, then looks for the item, and only then
 * SendMess passes both names to the GangManager. The window closes only on success.
 */
#include "game/guild/windows/change_gang_name_window.h"

#include "app/language_manager.h"
#include "base/strings.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "core/common_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "game/common/faces/guild.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/guild.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ChangeGangNameWindow, WindowBase,
              Fields(nameInput, shortNameInput, ItemIcon, ItemNum),
              Optional(nameInputCheck, shortNameInputCheck), Methods(OnConfirmClicked));

namespace {

// Counted in UTF-16 units, so a character outside the basic plane, such as most emoji, uses up two
// of the seven.
constexpr int NameLimit = 7;

int RenameItem() { return TabtoyLoader::GlobalConfig()->hefugangnameid; }

}  // namespace

void UIUtils::OpenChangeGangNameWindow() { ChangeGangNameWindow::ShowWindow(); }

R47_JUMP("OpenChangeGangNameWindow", [](const JumpArgs&) { UIUtils::OpenChangeGangNameWindow(); });

void ChangeGangNameWindow::ShowWindow() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    const Handle<GangManager> gang = FindManager<GangManager>();
    // A gangId of 0 means no guild. The activeInfo test also keeps the duty lookup below from
    // reading a missing value.
    if (!profile || profile->gangId == 0 || !gang || !gang->activeInfo) {
        UIUtils::SimpleTips(Localized(Texts::GangRenameNoGuild));
        return;
    }
    const Ref<GangDutyDefine> row = GangManager::DutyRights(gang->activeInfo->duty);
    // A duty without a table row is treated as having no right.
    if (!row || row->gangname != 1) {
        UIUtils::SimpleTips(Localized(Texts::GangRenameNoRight));
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<ChangeGangNameWindow>(PopUp)) {
        window->Show();
    }
}

void ChangeGangNameWindow::Show() {
    // Cleared here so that a reopened window accepts a new confirmation.
    sending_ = false;
    nameInput->SetText("");
    shortNameInput->SetText("");
    const int item = RenameItem();
    ItemIcon->SetSprite(UIUtils::GetItemIconByConfigID(item));
    const int owned = UIUtils::GetItemNumByConfigId(item);
    // Owning none gives a red 0 before "/1"; one or more gives a green number.
    ItemNum->SetText(Format("<color={0}>{1}</color>/1", owned >= 1 ? "#00ff00" : "#ff0000", owned));
}

// Returns the first problem found as a tip, or an empty string when both names pass.
std::string ChangeGangNameWindow::Check() const {
    const std::string& name = nameInput->Text();
    const std::string& shortName = shortNameInput->Text();
    if (CommonUtils::IsNullOrAllSpace(name)) {
        return Localized(Texts::GangRenameNoName);
    }
    if (Utf8::Utf16Units(name) > NameLimit) {
        return Localized(Texts::GangRenameLongName);
    }
    if (CommonUtils::IsNullOrAllSpace(shortName)) {
        return Localized(Texts::GangRenameNoShortName);
    }
    // The short name must be exactly one unit, so a character that takes two units is refused.
    return Utf8::Utf16Units(shortName) == 1 ? std::string() : Localized(Texts::GangRenameShortName);
}

void ChangeGangNameWindow::OnConfirmClicked() {
    if (const std::string tip = Check(); !tip.empty()) {
        UIUtils::SimpleTips(tip);
        return;
    }
    const int item = RenameItem();
    if (UIUtils::GetItemNumByConfigId(item) >= 1) {
        SendMess(nameInput->Text(), shortNameInput->Text());
        return;
    }
    const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine.Find(item);
    // If the item has no table row, the tip is still shown, with a blank name.
    UIUtils::SimpleTips(Localized(Texts::GangRenameNoItem, row ? Localized(row->nameId) : "", 1));
}

// Takes the names by value, because the coroutine outlives the call and the input fields may
// change while it waits.
Task<> ChangeGangNameWindow::SendMess(std::string name, std::string shortName) {
    // Ignores further clicks while a request is under way, so that one confirmation does not send
    // two renames.
    if (sending_) {
        co_return;
    }
    sending_ = true;
    const bool renamed = co_await Manager<GangManager>().ModifyName(name, shortName);
    sending_ = false;
    // After a failure the window stays open with the typed names, and the player can try again.
    if (renamed) {
        FinishWindow();
    }
}

}  // namespace r47
