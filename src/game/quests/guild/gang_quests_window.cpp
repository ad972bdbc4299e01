/*
 * Shows the guild's quest window and the window that hands in a resource quest's goods. A jump
 * asks the achievement manager for the guild's honours and opens the quest window only once that
 * succeeds. From then on currentType decides what is drawn: a toggle, a reactivation or ShowData
 * leads to UpdateView, which fills either the honours list or the quest list. The hand-in window
 * goes from a quest id to the quest's data text, parses it into pairs of item and count, and gives
 * these to a grid whose cells compare them with what is owned.
 */
#include "game/quests/guild/gang_quests_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/main_city.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GangQuestsView, Component, Fields(listView));
R47_COMPONENT(GangQuestsWindow, WindowBase, Fields(toggleGroup, view, honorQuests, questsView),
              Methods(OnClose));
R47_COMPONENT(GangResourceItem, UIGridItemBase, Fields(icon, nameText, numText, enoughSelect));
R47_COMPONENT(GangResourceWindow, WindowBase, Fields(count), Methods(SubmitBtn, CancleBtn));

namespace {

// The guild keeps its fund itself: what a quest asks of it is counted in the guild's stores.
constexpr int FundItem = 21;
constexpr int Enough = 1;
constexpr int TooFew = 2;

// The honours are awaited before the window exists, so a failed request opens nothing and ShowData
// has the answer behind it when it runs.
Task<> OpenGangQuests() {
    if (!co_await Manager<AchievementManager>().GetGangHonor()) {
        co_return;
    }
    if (const Handle<GangQuestsWindow> window =
            UIManager::Instance().OpenWindow<GangQuestsWindow>()) {
        window->ShowData();
    }
}

}  // namespace

R47_JUMP("OpenGangQuestsWindow",
         [](const JumpArgs&) { [[maybe_unused]] const Task<> open = OpenGangQuests(); });

// The quests' page.

void GangQuestsView::OnEnable() {
    // Without a quests manager the page still draws on ShowData, but no longer follows changes by
    // itself.
    if (const Handle<QuestsManager> quests = FindManager<QuestsManager>()) {
        Listen(quests->OnChange, &GangQuestsView::UpdateData);
    }
}

void GangQuestsView::ShowData(int type) {
    questsType = type;
    UpdateData();
}

void GangQuestsView::UpdateData() { listView->SetData(questsType); }

// The window.

void GangQuestsWindow::DoEnable() {
    toggleGroup->OnSelect.Add(WhileEnabled(), [this](const std::string& type) { Select(type); });
    Listen(Manager<AchievementManager>().OnHonorChange, &GangQuestsWindow::OnOneDataChanged);
    Listen(Manager<GangManager>().OnBeKick, &GangQuestsWindow::OnBeKicked);
}

void GangQuestsWindow::DoReactive() {
    WindowBase::DoReactive();
    UpdateView();
}

void GangQuestsWindow::ShowData() {
    currentType = HonorTab;
    toggleGroup->Select(0);
}

void GangQuestsWindow::Select(std::string type) {
    // Text that is no number becomes 0, which matches no tab: UpdateView then shows the quest page
    // and leaves its list as it was.
    currentType = TryParseInt(type).value_or(0);
    UpdateView();
}

void GangQuestsWindow::UpdateView() {
    ShowHonor(currentType == HonorTab);
    switch (currentType) {
    case HonorTab:
        view->ShowData(AchievementManager::GuildHonors,
                       {this, [this](const DropGroupData* drop, int id, int score, bool canGot) {
                            ShowReward(drop, id, score, canGot);
                        }});
        break;
    case CityTab:
        questsView->ShowData(static_cast<int>(QuestsType::GangCity));
        break;
    case TeamTab:
        questsView->ShowData(static_cast<int>(QuestsType::GangTeam));
        break;
    default:
        break;
    }
}

void GangQuestsWindow::ShowHonor(bool enable) {
    honorQuests->SetActive(enable);
    questsView->node()->SetActive(!enable);
}

void GangQuestsWindow::ShowReward(const DropGroupData* dropData, int id, int score, bool canGot) {
    // The claim calls back with the items to receive, and Recieve passes them on to the same claim
    // object.
    claim.ShowReward(dropData, id, score, canGot, {this, [this](List<IntPair> items) {
                                                       [[maybe_unused]] const Task<> got =
                                                           Recieve(items);
                                                   }});
}

Task<> GangQuestsWindow::Recieve(List<IntPair> items) { co_await claim.Claim(std::move(items)); }

void GangQuestsWindow::OnBeKicked() { UIUtils::BackToMainCityWindow(); }

// The hand-in.

List<IntPair> GangResourceWindow::Resources(std::string_view data) {
    List<IntPair> resources;
    for (const std::string& part : Split(data, ',')) {
        const List<std::string> pieces = Split(Trim(part), ':');
        const List<std::string> key = Split(pieces.GetOr(0), '_');
        const std::optional<int> item = TryParseInt(key.GetOr(1));
        const std::optional<int> needed = TryParseInt(pieces.GetOr(1));
        if (item && needed) {
            resources.Add({*item, *needed});
        }
    }
    return resources;
}

void GangResourceWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    // The first parameter is the quest id; a missing or unreadable one becomes 0.
    questId = TryParseInt(param.GetOr(0)).value_or(0);
    SetInfo();
}

void GangResourceWindow::SetInfo() {
    const Ref<QuestsDefine> quest = TabtoyLoaderExtension::ToQuestsDefine.Find(questId);
    // An id without a table row gives an empty text, and so an empty list of resources.
    count->SetCount(Resources(quest ? quest->data : ""));
}

Task<> GangResourceWindow::SubmitBtn() {
    if (submitting_) {
        co_return;
    }
    // Set before the request and cleared after it whatever the result, so a second press while
    // waiting sends nothing, and a refused hand-in can be tried again with the window still open.
    submitting_ = true;
    const bool handedIn = co_await Manager<QuestsManager>().GangDonateRecource(questId);
    submitting_ = false;
    if (handedIn) {
        FinishWindow();
    }
}

void GangResourceItem::ShowData(const Any& data) {
    // A value of another type is ignored, and the cell keeps what it showed before.
    if (data.Is<IntPair>()) {
        resource = data.As<IntPair>();
        InitData();
    }
}

void GangResourceItem::InitData() {
    const auto [itemId, needed] = resource;
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(itemId);
    if (item) {
        if (const Ref<Sprite> sprite = AC_UI::GetAssetFromUI<Sprite>(item->iconName)) {
            icon->SetSprite(sprite);
        }
    }
    // An item missing from the table shows its bare id as its name, and its icon is left
    // unchanged.
    nameText->SetText(item ? Localized(item->nameId) : Format("{0}", itemId));
    const int owned =
        itemId == FundItem ? facts::guildFund() : UIUtils::GetItemNumByConfigId(itemId);
    numText->SetText(UIUtils::GetItemNumNeedString(needed, itemId, true) + "/" +
                     UIUtils::ResourceFormatByInt(owned));
    // Owning exactly the needed count is enough: with 50 needed, 50 selects Enough and 49 selects
    // TooFew.
    enoughSelect->Show(owned < needed ? TooFew : Enough);
}

}  // namespace r47
