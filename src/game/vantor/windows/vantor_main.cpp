/*
 * Fills the window laid over the season's war map from the data that VantorManager holds, and
 * passes its buttons on to that manager, to the war map manager or to other windows. ShowUI fills
 * the parts once on opening; after that the events bound in DoEnable refresh single parts. The
 * countdowns at the top run on one-second timers that are killed before they are started anew, and
 * again when the window is disabled or destroyed. The chat has two forms, a single line and a
 * panel, which draw from the same chatlist and are switched by isShowPanel.
 */
#include "game/vantor/windows/vantor_main.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/facts.h"
#include "game/vantor/season/heroes_war_task_window.h"
#include "game/vantor/season/vantor_bag_window.h"
#include "game/vantor/season/vantor_cure_window.h"
#include "game/vantor/season/vantor_desc_window.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_scene.h"
#include "game/vantor/windows/vantor_rank.h"
#include "net/server_connector.h"
#include "texts/activity.h"
#include "texts/heroes.h"
#include "texts/vantor.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/content_fitters.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using VnChatShowDataRecord = VnChatShowData;
R47_RECORD(VnChatShowDataRecord, Fields(mObj, text_name, img_type, text_content));
using VantorMainUI = VantorMain::UI;
R47_RECORD(VantorMainUI,
           Fields(top_text_timeout, top_text_prank, top_text_pscore, top_text_crank,
                  top_text_cscore, top_img_city, top_text_city, tip_person, tip_city, obj_guanzhan,
                  tl_text_gold, tl_text_boxtime, tl_obj_shangbing, tl_text_soldtime, queues,
                  obj_chatpanel, toggle_all, toggle_my, toggle_sys, chatContent, input_chat,
                  chatshow, minmap, text_team, text_enemy, taskObj, taskContent, taskNum, taskTime,
                  taskCompleteObj, taskFailObj));
R47_COMPONENT(VantorMain, WindowBase, Fields(ui, minMapClick),
              Methods(OnClick_TopPerson, OnClick_TopCity, OnClick_AddCureSpeed, OnClick_MainCity,
                      OnClick_HideTeammate, OnClick_HideEnemy, OnClick_BottomRank,
                      OnClick_BottomDesc, OnClick_BottomTask, OnClick_BottomBag, OnClick_BottomQuit,
                      OnChatOpen, OnChatClose, OnChatSend));

namespace {

using TabtoyLoaderExtension::ToHeroesWarTaskDefine;

// Looked up at each use and not kept, so callers test the result for null before they touch the
// season's data.
Handle<VantorManager> Season() { return FindManager<VantorManager>(); }

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), 0.6F, 1.2F); }

Ref<Sprite> UISprite(std::string_view name) { return AC_UI::GetAssetFromUI<Sprite>(name); }

// A place in a ranking: its number, or "Unranked" in small letters for none.
std::string RankText(int mc) {
    // A place of 0 is the sign for no rank, so 3 gives "3" and 0 gives the word.
    return mc == 0 ? "<size=16>" + Localized(Texts::Unranked) + "</size>" : std::to_string(mc);
}

}  // namespace

// The compact chat line.

void VnChatShowData::ShowContent(const Ref<wire::KC_HeroesWarChat>& message) const {
    // CheckChatShow passes null for an empty channel. The seal and text are cleared then, but
    // text_name stays, since it names the channel and not the sender.
    if (!message) {
        if (img_type) {
            img_type->SetActive(false);
        }
        if (text_content) {
            text_content->SetText("");
        }
        return;
    }
    // Switched on again here because an empty channel shown earlier may have hidden it.
    if (img_type) {
        img_type->SetActive(true);
    }
    // A sender of no camp keeps the line as it was.
    const std::string icon = VnChatItem::ChatIcon(*message);
    if (icon.empty()) {
        return;
    }
    if (img_type) {
        // Each seal bears its camp's name, in the player's language.
        img_type->SetSprite(UISprite(LanguageManager::ToLanguageAssetName(icon)));
    }
    if (text_content) {
        // The line's system message stays in its colour to the end, unlike the panel's.
        text_content->SetText(message->type == VantorManager::ChatSystem
                                  ? Format("<color=#ffc555>[{0}]:<size=14>{1}</size></color>",
                                           message->name, message->text)
                                  : VnChatItem::ChatText(*message));
    }
}

// Opening.

Task<> VantorMain::ShowUI() {
    // Taken before the first wait, because the window may be destroyed while a dialog is open;
    // `this` must not be used after that without asking the handle.
    const Handle<VantorMain> self(this);
    ShowInfo_Top();
    ShowInfo_TopLeft();
    // True puts the selection on the first queue, which a later refresh should not do.
    ShowInfo_Left(true);
    // Must be set before ShowInfo_Bottomleft, which ends in CheckChatShow and reads it there.
    isShowPanel = false;
    ShowInfo_Bottomleft();
    ShowInfo_TopRight();
    if (const Handle<VantorManager> season = Season()) {
        // Shows the quests the manager already holds; nothing is asked of the server here.
        UpdateTask(season->heroesWarQuests);
    }
    co_await UIUtils::ShowFirstDialog(46);
    if (!self) {
        co_return;
    }
    // Comes only after the first wait has ended and the window is known to live.
    co_await UIUtils::ShowFirstDialog(47);
}

// Closes both tips, shows the camp and starts the countdown to the end. The places and scores are
// not filled here: OnTopRankchange_P and OnTopRankchange_C write them when the manager raises its
// rank events.
void VantorMain::ShowInfo_Top() {
    if (ui.tip_person) {
        ui.tip_person->Hide();
    }
    if (ui.tip_city) {
        ui.tip_city->Hide();
    }
    const Handle<VantorManager> season = Season();
    const Ref<wire::KC_HeroesWarMain> main = season ? season->Vn_WarMain : nullptr;
    if (ui.obj_guanzhan) {
        // Shown only while isFail is exactly 1; without the main data it is hidden.
        ui.obj_guanzhan->SetActive(main && main->isFail == 1);
    }
    if (main) {
        // Indexed by campId, so the order matters: 0 is Wei, 1 is Shu and 2 is Wu.
        static const std::array<std::pair<const char*, int>, 3> camps{{
            {"vantor_flag_wei", Texts::CountryWei},
            {"vantor_flag_shu", Texts::CountryShu},
            {"vantor_flag_wu", Texts::CountryWu},
        }};
        // Guards the index into the table. Any other camp leaves the flag and the name as they
        // stand.
        if (main->campId >= 0 && main->campId < 3) {
            const auto& [flag, name] = camps[static_cast<std::size_t>(main->campId)];
            if (ui.top_img_city) {
                ui.top_img_city->SetSprite(UISprite(flag));
            }
            if (ui.top_text_city) {
                ui.top_text_city->SetText(Localized(name));
            }
        }
    }
    // This method can run again, and without the kill the former timer would go on writing to the
    // same label.
    TimerExtension::TryKill(timer_active);
    // The tick keeps a copy of this value, so a later change of the end is not seen until this
    // method runs again.
    const std::int64_t endTime = main ? main->endTime : 0;
    const auto tick = [this, endTime] {
        if (ui.top_text_timeout) {
            ui.top_text_timeout->SetText(
                UIUtils::CurrentTimeStr(endTime, {this, &VantorMain::OnTimeOut_Active}));
        }
    };
    // Stored before the first tick. If CurrentTimeStr calls back at once for an end already past,
    // OnTimeOut_Active then finds this timer and kills it; with the tick first, the timer would
    // start afterwards and keep running.
    timer_active = Timer::EndlessRepeat(1, {this, tick});
    tick();
    if (season) {
        season->DoAction_Rank();
    }
}

// Answers the manager's RankChange_Person with a place, 0 for none, and a score.
void VantorMain::OnTopRankchange_P(int mc, int jifen) {
    if (ui.top_text_prank) {
        ui.top_text_prank->SetText(RankText(mc));
    }
    if (ui.top_text_pscore) {
        ui.top_text_pscore->SetText(UIUtils::ResourceFormatByInt(jifen));
    }
}

// The same for RankChange_City, on the second pair of labels.
void VantorMain::OnTopRankchange_C(int mc, int jifen) {
    if (ui.top_text_crank) {
        ui.top_text_crank->SetText(RankText(mc));
    }
    if (ui.top_text_cscore) {
        ui.top_text_cscore->SetText(UIUtils::ResourceFormatByInt(jifen));
    }
}

// The top left: gold, the boxes, the wounded.

void VantorMain::ShowInfo_TopLeft() {
    const Handle<VantorManager> season = Season();
    if (ui.tl_text_gold) {
        // Reads 0 until the main data has come.
        ui.tl_text_gold->SetText(UIUtils::ResourceFormatByInt(
            season && season->Vn_WarMain ? season->Vn_WarMain->gold : 0));
    }
    SetTimeout_Box();
    SetTimeout_Sold();
}

// Of the main data only the gold and the wounded's countdown follow a change; the camp and the end
// at the top stay as ShowInfo_Top set them. Unlike ShowInfo_TopLeft it keeps the old gold when
// there is no data.
void VantorMain::OnMainDataChange() {
    const Handle<VantorManager> season = Season();
    if (ui.tl_text_gold && season && season->Vn_WarMain) {
        ui.tl_text_gold->SetText(UIUtils::ResourceFormatByInt(season->Vn_WarMain->gold));
    }
    SetTimeout_Sold();
}

void VantorMain::OnTimeOut_Active() { TimerExtension::TryKill(timer_active); }

void VantorMain::OnTimeOut_Box() {
    Tip(Localized(Texts::BoxesRenewed));
    // Stops the ticking, so that the tip is not shown again a second later.
    TimerExtension::TryKill(timer_box);
}

// Undoes what SetTimeout_Sold showed, and stops its timer.
void VantorMain::OnTimeOut_Sold() {
    if (ui.tl_obj_shangbing) {
        ui.tl_obj_shangbing->SetActive(false);
    }
    TimerExtension::TryKill(timer_sold);
}

// Called by ShowInfo_TopLeft and also bound to RefreshTime_Owner, which ShowInfo_TopRight raises
// on opening. It can therefore run twice in a row, and the kill at its start leaves one timer.
void VantorMain::SetTimeout_Box() {
    TimerExtension::TryKill(timer_box);
    const Handle<VantorManager> season = Season();
    const std::int64_t refresh =
        season && season->Vn_WarBox ? season->Vn_WarBox->ownerBoxRefTime : 0;
    const auto tick = [this, refresh] {
        if (ui.tl_text_boxtime) {
            ui.tl_text_boxtime->SetText(
                UIUtils::CurrentTimeStr(refresh, {this, &VantorMain::OnTimeOut_Box}));
        }
    };
    timer_box = Timer::EndlessRepeat(1, {this, tick});
    tick();
}

void VantorMain::SetTimeout_Sold() {
    TimerExtension::TryKill(timer_sold);
    if (ui.tl_obj_shangbing) {
        // Shown before the first tick, so that an end already past can hide it again through
        // OnTimeOut_Sold. Shown after the tick, it would stay in view with nothing to count.
        ui.tl_obj_shangbing->SetActive(true);
    }
    const Handle<VantorManager> season = Season();
    const std::int64_t end = season && season->Vn_WarMain ? season->Vn_WarMain->sbendtime : 0;
    const auto tick = [this, end] {
        if (ui.tl_text_soldtime) {
            ui.tl_text_soldtime->SetText(
                UIUtils::CurrentTimeStr(end, {this, &VantorMain::OnTimeOut_Sold}));
        }
    };
    timer_sold = Timer::EndlessRepeat(1, {this, tick});
    tick();
}

// The armies.

void VantorMain::ShowInfo_Left(bool defaultSelect) {
    // Queue i shows entry i of the army list. With 2 armies and 5 queues, queues 0 and 1 get data
    // and the other three offer to add a team. An empty entry in the list is treated like a
    // missing one.
    const Handle<VantorManager> season = Season();
    const Ref<wire::KC_HeroesWarArmyInfo> armies = season ? season->Vn_ArmyInfo : nullptr;
    for (int i = 0; i < ui.queues.Count(); ++i) {
        const Handle<VnQueue>& queue = ui.queues[i];
        if (!queue) {
            continue;
        }
        queue->Init({this, &VantorMain::OnQueueSelect});
        // Without defaultSelect the player's own choice of queue survives the refresh.
        if (defaultSelect) {
            queue->SetSelected(i == 0);
        }
        if (armies && i < armies->army.Count() && armies->army[i]) {
            queue->SetData(armies->army[i], armies->speedStartTime);
        } else {
            queue->SetState_AddTeam();
        }
    }
}

// Army ids count from 1, and an army can be chosen only when the one before it is held. With
// armies 1 and 2 held, 3 can be chosen, while 4 gets the tip and leaves the selection unchanged.
// Army 1 has none before it and always passes.
void VantorMain::OnQueueSelect(int armyid) {
    const Handle<VantorManager> season = Season();
    // Stays false while the army list has not come, so that only army 1 can be chosen until then.
    const bool formerHeld =
        season && season->Vn_ArmyInfo &&
        season->Vn_ArmyInfo->army.Exists([armyid](const Ref<wire::HeroesWarArmyInfo>& army) {
            return army && army->armyId == armyid - 1;
        });
    if (armyid != 1 && !formerHeld) {
        Tip(Localized(Texts::FormArmyBefore));
        return;
    }
    for (const Handle<VnQueue>& queue : ui.queues) {
        if (!queue) {
            continue;
        }
        // Asked before SetSelected changes the answer, so a tap on the queue already chosen makes
        // no sound.
        if (!queue->Selected() && queue->armyId == armyid) {
            AudioManagerExtension::PlaySound(AC_Audio::Items::heroes_war_switch, false);
        }
        queue->SetSelected(queue->armyId == armyid);
    }
}

// Answers the manager through Action_GetArmyid with the chosen army's id if it can take an order,
// and 0 otherwise. A busy army also gets a tip that says why; with no queue chosen the 0 comes
// without one.
int VantorMain::OnAction_GetArmyid() {
    const Handle<VnQueue> chosen =
        ui.queues.Find([](const Handle<VnQueue>& queue) { return queue && queue->Selected(); });
    if (!chosen) {
        return 0;
    }
    switch (chosen->ArmyState()) {
    case VnQueue::Stationed:
    case VnQueue::Resupplying:
        return chosen->armyId;
    case VnQueue::Gathering:
        Tip(Localized(Texts::ArmyGathering));
        return 0;
    case VnQueue::Marching:
        Tip(Localized(Texts::ArmyMarching));
        return 0;
    case VnQueue::Transporting:
        Tip(Localized(Texts::ArmyTransporting));
        return 0;
    // Any state not named above gets the general refusal.
    default:
        Tip(Localized(Texts::ArmyCannotAct));
        return 0;
    }
}

// The chat.

void VantorMain::ShowInfo_Bottomleft() {
    // The toggles are asked in the order all, camp, system, and the first one on decides. With
    // none on, or without the manager, chatlist keeps its former content and is only drawn again.
    const Handle<VantorManager> season = Season();
    const auto pick = [&](List<Ref<wire::KC_HeroesWarChat>> list, int name) {
        chatlist = std::move(list);
        if (ui.chatshow.text_name) {
            ui.chatshow.text_name->SetText(Localized(name));
        }
    };
    if (season && ui.toggle_all && ui.toggle_all->IsOn()) {
        pick(season->chatList_all(), Texts::ChannelAll);
    } else if (season && ui.toggle_my && ui.toggle_my->IsOn()) {
        pick(season->chatList_my(), Texts::ChannelCamp);
    } else if (season && ui.toggle_sys && ui.toggle_sys->IsOn()) {
        pick(season->chatList_sys(), Texts::ChannelSystem);
    }
    CheckChatShow();
}

void VantorMain::CheckChatShow() {
    // Both forms are set from the one flag, so that exactly one of them is in view. Callers set
    // isShowPanel and chatlist first.
    if (ui.obj_chatpanel) {
        ui.obj_chatpanel->SetActive(isShowPanel);
    }
    if (ui.chatshow.mObj) {
        ui.chatshow.mObj->SetActive(!isShowPanel);
    }
    if (isShowPanel) {
        if (ui.chatContent) {
            // The second argument is the index of the last message: 19 for a list of 20, and -1
            // for an empty one.
            ui.chatContent->SetDataList(chatlist, chatlist.Count() - 1);
        }
    } else {
        // The single line shows the last message; null for an empty list makes ShowContent clear
        // it.
        ui.chatshow.ShowContent(chatlist.IsEmpty() ? nullptr : chatlist.Last());
    }
}

void VantorMain::OnChatUpdate(int type) {
    const auto on = [](const Handle<Toggle>& toggle) { return toggle && toggle->IsOn(); };
    // News of a channel that is not chosen draws nothing. Its list is fetched from the manager
    // when its toggle is turned on.
    if ((type == VantorManager::ChatAll && on(ui.toggle_all)) ||
        (type == VantorManager::ChatCamp && on(ui.toggle_my)) ||
        (type == VantorManager::ChatSystem && on(ui.toggle_sys))) {
        ShowInfo_Bottomleft();
    }
}

void VantorMain::OnChatToggle(bool ison) {
    // Bound to all three toggles, so moving from one channel to another can call this for both.
    // Acting only on the one turned on draws the list once.
    if (ison) {
        ShowInfo_Bottomleft();
    }
}

void VantorMain::OnChatOpen() {
    isShowPanel = true;
    CheckChatShow();
}

void VantorMain::OnChatClose() {
    isShowPanel = false;
    CheckChatShow();
}

Task<> VantorMain::OnChatSend() {
    // Players cannot write to the system channel, so this is refused before the text is even
    // looked at.
    if (ui.toggle_sys && ui.toggle_sys->IsOn()) {
        Tip(Localized(Texts::SystemChannelClosed));
        co_return;
    }
    const Handle<VantorManager> season = Season();
    if (!ui.input_chat || ui.input_chat->Text().empty() || !season) {
        co_return;
    }
    // The system channel is ruled out above, so whatever is not the channel for all is the camp's.
    const int type =
        ui.toggle_all && ui.toggle_all->IsOn() ? VantorManager::ChatAll : VantorManager::ChatCamp;
    // A copy of the handle, so that after the wait the field can be tested without reaching
    // through a window that may be gone.
    const Handle<InputField> input = ui.input_chat;
    const bool sent = co_await season->Send_CK_HeroesWarChat(type, input->Text());
    // A message that was not sent stays in the field for another try.
    if (sent && input) {
        input->SetText("");
    }
}

// The top right: the mini map and the switches.

void VantorMain::ShowInfo_TopRight() {
    if (ui.minmap) {
        ui.minmap->Init();
    }
    if (const Handle<VantorManager> season = Season()) {
        // This window listens too, so raising it also starts the box countdown anew.
        season->RefreshTime_Owner.Invoke();
    }
    // These two set only the flag and the button's text; the map itself is switched by the two
    // calls below. Both pairs must agree, or the first tap would seem to do nothing.
    SetShowTeam(true);
    SetShowEnemy(true);
    WarMapManager::Instance().SwitchTeamPath(true);
    WarMapManager::Instance().SwitchEnemyPath(true);
}

// The text names what the next tap will do, not what is now the case: while allies are shown it
// reads as the offer to hide them.
void VantorMain::SetShowTeam(bool show) {
    showTeam_ = show;
    if (ui.text_team) {
        ui.text_team->SetText(Localized(show ? Texts::HideAllies : Texts::ShowAllies));
    }
}

void VantorMain::SetShowEnemy(bool show) {
    showEnemy_ = show;
    if (ui.text_enemy) {
        ui.text_enemy->SetText(Localized(show ? Texts::HideEnemies : Texts::ShowEnemies));
    }
}

// The buttons.

void VantorMain::CloseByBackKey() {
    // Each press closes one thing, the topmost in this order: the chat panel, an open tip, a
    // city's menu. Only when none is open does it leave the scene.
    if (isShowPanel) {
        OnChatClose();
        return;
    }
    for (const Handle<VnTipBase>& tip :
         {Handle<VnTipBase>(ui.tip_person), Handle<VnTipBase>(ui.tip_city)}) {
        if (tip && tip->node()->ActiveSelf()) {
            // A tip with isMoveHide set is not hidden from here, yet the press still ends with it
            // and goes no further down the order.
            if (!tip->isMoveHide) {
                tip->OnHide();
            }
            return;
        }
    }
    // The menu counts as open while it has a city selected.
    if (const Handle<WarMapMenuUI> menu = WarMapManager::Instance().MenuUI;
        menu && menu->selectCity) {
        menu->HideMenu();
        return;
    }
    OnClick_BottomQuit();
}

void VantorMain::OnClick_TopPerson() {
    const Handle<VantorManager> season = Season();
    if (ui.tip_person && season) {
        ui.tip_person->ShowPanel(Any(season->Vn_WarMain));
    }
}

void VantorMain::OnClick_TopCity() {
    const Handle<VantorManager> season = Season();
    if (ui.tip_city && season) {
        ui.tip_city->ShowPanel(Any(season->Vn_CityInfo));
    }
}

void VantorMain::OnClick_AddCureSpeed() {
    const Handle<VantorManager> season = Season();
    // The manager can turn a tap down through CheckClick; the button then does nothing. Several
    // buttons below ask the same.
    if (!season || !season->CheckClick()) {
        return;
    }
    VantorCureWindow::OpenWindow();
}

void VantorMain::OnClick_MainCity() {
    const Handle<VantorManager> season = Season();
    if (!season || !season->CheckClick()) {
        return;
    }
    Log::Info("点击[主城]按钮");
    WarMapManager::Instance().CameraGotoCity(season->Vn_WarMain->campCityId);
}

void VantorMain::OnClick_HideTeammate() {
    const Handle<VantorManager> season = Season();
    if (!season || !season->CheckClick()) {
        return;
    }
    // Logged before the flag is flipped, so that the log holds the text the player tapped.
    Log::Info("点击[{0}]按钮", ui.text_team ? ui.text_team->Text() : std::string());
    SetShowTeam(!showTeam_);
    // The map gets the flag after the flip, in step with the button's new text.
    WarMapManager::Instance().SwitchTeamPath(showTeam_);
}

void VantorMain::OnClick_HideEnemy() {
    const Handle<VantorManager> season = Season();
    if (!season || !season->CheckClick()) {
        return;
    }
    Log::Info("点击[{0}]按钮", ui.text_enemy ? ui.text_enemy->Text() : std::string());
    SetShowEnemy(!showEnemy_);
    WarMapManager::Instance().SwitchEnemyPath(showEnemy_);
}

Task<> VantorMain::OnClick_BottomRank() {
    const Handle<VantorManager> season = Season();
    if (!season) {
        co_return;
    }
    // Asked before the window is opened, so a failed request leaves no empty window behind.
    const Ref<wire::KC_HeroesWarRank> answer = co_await season->Send_CK_HeroesWarRank();
    if (!answer) {
        Log::Error("获取数据失败");
        co_return;
    }
    if (const Handle<VantorRank> rank = UIManager::Instance().OpenWindow<VantorRank>(PopUp)) {
        rank->ShowUI(answer);
    }
}

void VantorMain::OnClick_BottomDesc() { VantorDescWindow::OpenWindow(); }

Task<> VantorMain::OnClick_BottomTask() {
    const Handle<VantorManager> season = Season();
    if (!season || !season->CheckClick()) {
        co_return;
    }
    // As with the ranking, the window opens only with an answer in hand, but here a failure is
    // passed over without a log entry.
    const Ref<wire::KC_HeroesWarQuests> answer = co_await season->HeroesWarQuests();
    if (!answer) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarTaskWindow>(PopUp)) {
        window->ShowData(answer);
    }
}

void VantorMain::OnClick_BottomBag() { VantorBagWindow::OpenWindow(); }

void VantorMain::OnClick_BottomQuit() {
    if (const Handle<VantorManager> season = Season()) {
        season->QuitVantorScene();
    }
}

// The task held.

void VantorMain::UpdateTask(const Ref<wire::KC_HeroesWarQuests>& warTask) {
    const Handle<VantorManager> season = Season();
    // This alone decides whether the task is in view, whatever the message holds.
    const bool got = season && season->IsTaskGot();
    if (ui.taskObj) {
        ui.taskObj->SetActive(got);
    }
    // Only the first entry is shown. Without one the texts keep their former content.
    if (!got || !warTask || warTask->infos.IsEmpty() || !warTask->infos[0]) {
        return;
    }
    const wire::HeroesWarQuestInfo& task = *warTask->infos[0];
    if (ui.taskContent) {
        // A task id that no row has gives an empty text.
        const Ref<HeroesWarTaskDefine> row = ToHeroesWarTaskDefine.Find(task.questsId);
        ui.taskContent->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    }
    if (ui.taskNum) {
        ui.taskNum->SetText(Format("{0}/{1}", task.currVal, task.maxVal));
    }
    // State 1 shows the countdown, 2 and 3 the mark of completion and 4 the mark of failure. Any
    // other state hides all three.
    if (ui.taskTime) {
        ui.taskTime->SetActive(task.state == 1);
    }
    if (ui.taskCompleteObj) {
        ui.taskCompleteObj->SetActive(task.state == 2 || task.state == 3);
    }
    if (ui.taskFailObj) {
        ui.taskFailObj->SetActive(task.state == 4);
    }
    if (task.state == 1 && ui.taskTime) {
        // The end is captured by value because `task` refers into the message, which the countdown
        // may outlive.
        UIUtils::SetCountDownTimeWithEnd(ui.taskTime, task.endTime,
                                         {this, [this, end = task.endTime] {
                                              if (ui.taskTime) {
                                                  ui.taskTime->SetActive(false);
                                              }
                                              // A server that has not ended the task yet answers
                                              // with the same end, which is over already: it is
                                              // asked once, where it was asked at every answer.
                                              if (end != refetchedFor_) {
                                                  // Stored before the request goes out, so that an
                                                  // answer with the same end finds it already set. If
                                                  // a countdown to 5000 ends, 5000 is stored and asked
                                                  // for once; another answer with 5000 asks nothing,
                                                  // while a new end of 8000 will ask again.
                                                  refetchedFor_ = end;
                                                  QuestRemoteTask();
                                              }
                                          }});
    }
}

Task<> VantorMain::QuestRemoteTask() {
    const Handle<VantorMain> self(this);
    // Two frames pass first, so that the request is not sent from inside the countdown's own
    // callback. The window may close meanwhile, hence the test below.
    co_await Wait::NextFrame(self);
    co_await Wait::NextFrame(self);
    if (!self) {
        co_return;
    }
    if (const Handle<VantorManager> season = Season()) {
        // The answer is not used here; UpdateTask is bound to OnHeroesWarQuestsChange.
        co_await season->HeroesWarQuests();
    }
}

// The connection.

void VantorMain::ServerState(r47::ServerState state) {
    // The enum needs its r47:: prefix, because inside the class the plain name ServerState means
    // this method.
    if (state == r47::ServerState::Verified) {
        Log::Info("Connected");
        if (const Handle<VantorManager> season = Season()) {
            // Sent whenever the connection becomes verified, and so also after a reconnection
            // while the window is open.
            season->Send_CS_HeroesWarBattle();
        }
    } else if (state == r47::ServerState::Idle) {
        Log::Info("Disconnected");
    }
}

// The life of the window.

void VantorMain::DoEnable() {
    WindowBase::DoEnable();
    for (const Handle<Toggle>& toggle : {ui.toggle_all, ui.toggle_my, ui.toggle_sys}) {
        if (toggle) {
            Listen(toggle->onValueChanged, &VantorMain::OnChatToggle);
        }
    }
    if (const Handle<VantorManager> season = Season()) {
        Listen(season->RankChange_Person, &VantorMain::OnTopRankchange_P);
        Listen(season->RankChange_City, &VantorMain::OnTopRankchange_C);
        Listen(season->chatUpdate, &VantorMain::OnChatUpdate);
        Listen(season->RefreshTime_Owner, &VantorMain::SetTimeout_Box);
        Listen(season->UpdateUI_Queue, &VantorMain::UpdateInfo_Left);
        // A single slot that is assigned, not an event with many listeners: it holds one answer at
        // a time, and DoDisable has to empty it by hand.
        season->Action_GetArmyid = Action_Null(this, &VantorMain::OnAction_GetArmyid);
        Listen(season->MainDataChange, &VantorMain::OnMainDataChange);
        Listen(ServerConnector::GameSvrConnector().OnServerStateChanged, &VantorMain::ServerState);
        Listen(season->OnHeroesWarQuestsChange, &VantorMain::UpdateTask);
    }
}

void VantorMain::DoDisable() {
    WindowBase::DoDisable();
    if (const Handle<VantorManager> season = Season()) {
        // Otherwise the manager would go on asking a disabled window for its chosen army.
        season->Action_GetArmyid = nullptr;
    }
    // DoEnable does not start the timers again; that is done by ShowInfo_Top, by ShowInfo_TopLeft
    // and by the events that restart a countdown.
    KillTimers();
}

void VantorMain::OnAwake() {
    WindowBase::OnAwake();
    // The tutorial closes the tip panels while this window lives.
    facts::hideVantorTipPanel.Answer({this, [this](bool person) {
                                          // True closes the person's tip and false the city's. A
                                          // missing panel is passed over, and the answer is still
                                          // true.
                                          if (person && ui.tip_person) {
                                              ui.tip_person->OnHide();
                                          } else if (!person && ui.tip_city) {
                                              ui.tip_city->OnHide();
                                          }
                                          return true;
                                      }});
}

void VantorMain::OnDestroy() {
    // The ticks hold `this`, so no timer may outlast the window.
    KillTimers();
    WindowBase::OnDestroy();
}

// A new countdown timer of this window must be added here too, as both DoDisable and OnDestroy
// rely on this list.
void VantorMain::KillTimers() {
    TimerExtension::TryKill(timer_active);
    TimerExtension::TryKill(timer_box);
    TimerExtension::TryKill(timer_sold);
}

}  // namespace r47
