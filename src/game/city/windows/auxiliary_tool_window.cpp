/*
 * Runs the player's window for automatic building, research and gathering, together with an
 * overview list of the tools and a banner for the bought building period. Opening it checks that
 * some tool is unlocked and fills the left tabs from the right-hand panels; picking a tab shows
 * the panel of that name and hides the others. A shown panel refreshes itself: the settings panels
 * first draw defaults, then ask the server and redraw when the manager's shared event brings the
 * answer. What the player picks is kept as positions in the lists on screen and turned into ids
 * when the settings are sent. Building and research share one panel class, and gathering has one
 * row for each attack team.
 */
#include "game/city/windows/auxiliary_tool_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/army.h"
#include "config/tables/city.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/event_system.h"
#include "engine/widgets/toggle.h"
#include "game/city/auxiliary_tool_manager.h"
#include "game/common/army/army_formation.h"
#include "game/common/army/science_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/city.h"
#include "texts/drill_ground.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/panels.h"
#include "ui/widgets/sliders.h"

namespace r47 {

// Id is the number of a custom sort type: it is compared with the stored type when settings are
// shown and cast back to that type when they are sent.
R47_RECORD(AutoToolSortItem, Fields(Id, Name));
R47_COMPONENT(AuxiliaryToolRightBase, Component, Fields(AutoConfigType, Name));
R47_COMPONENT(AuxiliaryToolWindow, WindowBase, Fields(RightViews, LeftToggles));
R47_COMPONENT(AutoToolOverviewItem, Component,
              Fields(Text1To4, InOpenShowObj, InCloseShowObj, IntAndStrings),
              Methods(OnButtonClicked));
R47_COMPONENT(AuxiliaryToolAll, AuxiliaryToolRightBase, Fields(EmptyObj, ItemMod));
R47_COMPONENT(AutoToolBaner, Component, Fields(icon, toolSwith, timeTxt, BuyBtn),
              Methods(OnBtnClick));
R47_COMPONENT(AuxiliaryToolBuildSelectedItemView, Component, Fields(ItemText),
              Methods(OnItemButtonCancelClicked));
// The first group of controls (Item1, Slider1) is the player's own list, the second (Item2,
// Slider2) a sorting rule. One of the two is in force at a time, and the other is masked and
// dimmed.
R47_COMPONENT(AuxiliaryToolBuildAndScience, AuxiliaryToolRightBase,
              Fields(AutoToolViewType, Item1Mask, Item2Mask, Item1Toggle, Item2Toggle, Item1Slide,
                     Item2Slide, Slider1, Slider2, UseItemSlider, AutoToolSortItems,
                     AuxiliaryToolBuildSelectedItemViewMod, Item1List, Item2List),
              Methods(OnToggle1ValueChange, OnToggle2ValueChange, OnConfirmClicked, TestSt));
R47_COMPONENT(AuxiliaryToolBuild, AuxiliaryToolBuildAndScience);
R47_COMPONENT(AuxiliaryToolScience, AuxiliaryToolBuildAndScience);
R47_ENUM(AutoToolViewType, Building, Science);
R47_RECORD(AuxiliaryToolResourceItemData, Fields(Id, Name));
// A selector with its options. The names are shown in the order of ResNumSlideData, so a position
// in the selector is also a position in that list.
R47_RECORD(AuxiliaryToolResourceItemDataChoosen, Fields(ResNumSlide, ResNumSlideData));
R47_COMPONENT(AuxiliaryToolResourceItem, Component,
              Fields(Name, State, ResTypeSlide, ResLevelSlide, ResTimeSlide, ResDistanceSlide,
                     ResNumSlide, Resource, SelectedImage),
              Methods(OnSelectButtonClicked));
R47_COMPONENT(AuxiliaryToolResource, AuxiliaryToolRightBase, Fields(ItemMod),
              Methods(OnCommfirmClicked));

namespace {

constexpr int Opened = 1;
// Both run sliders span this range, and a stored count is clamped into it before it is shown.
constexpr int SmallestRuns = 1;
constexpr int MostRuns = 20;
// What a gathering row shows until the stored setting arrives: food, spots of level 1, two runs.
constexpr int DefaultResource = 13;
constexpr int DefaultLevel = 1;
constexpr int DefaultRuns = 2;
// The time selector always shows this option.
constexpr int ShownTime = 2;

// A dimmed control keeps a fifth of its alpha.
constexpr float DimFactor = 5;

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), 0.6F, 1.2F); }

}  // namespace

// The node is activated before Refresh, so that a panel which subscribes in OnEnable is listening
// before its request goes out. Selecting a tab again refreshes its panel too, which replaces
// choices that were not saved.
void AuxiliaryToolRightBase::SetShow(bool isShow) {
    node()->SetActive(isShow);
    if (isShow) {
        Refresh();
    }
}

bool AuxiliaryToolToggleData::Selected() {
    if (Window) {
        Window->OnToggleSelected(Name());
    }
    return true;
}

std::string AuxiliaryToolWindow::Des() { return LanguageManager::ToLanguage(Texts::NoToolOpen); }

// True as soon as one tool has no unmet condition; the bought builder does not count. Kind 1 asks
// for at least that VIP level, and kind 2 with value 1 asks for the month card. With the pairs (1,
// 3) and (2, 1), VIP 4 and no card, the first passes and the second fails, so that tool stays
// locked.
bool AuxiliaryToolWindow::Check(int vip, int mCard) {
    constexpr int BoughtBuilder = static_cast<int>(wire::AutoConfigType::BuyBuild);
    for (const Ref<AutoToolDefine>& row : TabtoyLoader::Config().AutoTool) {
        if (row->type == BoughtBuilder) {
            continue;
        }
        bool unlocked = true;
        for (const auto& [kind, value] : ParseExcelStringTool::GetIntVec2(row->unlock, ',', ':')) {
            if ((kind == 1 && vip < value) || (kind == 2 && value == 1 && mCard != 1)) {
                unlocked = false;
            }
        }
        if (unlocked) {
            return true;
        }
    }
    return false;
}

void AuxiliaryToolWindow::Show() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    // Missing player data counts as VIP 0 without a card, so the window then opens only if some
    // tool's conditions are met at those values.
    const int vip =
        player && player->VipInfo && player->VipInfo->vipInfo ? player->VipInfo->vipInfo->level : 0;
    const int card = player && player->mPlayerData() ? player->mPlayerData()->monthcard : 0;
    if (!Check(vip, card)) {
        FinishWindow();
        Tip(Des());
        return;
    }
    ShowLeft();
}

void AuxiliaryToolWindow::ShowLeft() {
    const List<Ref<IToggleListData>> tabs = RightViews.Select([&](const auto& view) {
        return Ref<IToggleListData>(New<AuxiliaryToolToggleData>(view->GetName(), this));
    });
    LeftToggles->Show(tabs);
    if (!tabs.IsEmpty()) {
        // Selecting the first tab brings up its panel, so the window does not open on an empty
        // right side.
        LeftToggles->SelectItem(tabs.First());
    }
}

void AuxiliaryToolWindow::OnToggleSelected(const std::string& name) {
    for (const Handle<AuxiliaryToolRightBase>& view : RightViews) {
        // Panels are matched by name, so the names in RightViews have to differ: two panels with
        // the same name would be shown together.
        view->SetShow(view->GetName() == name);
    }
}

// Fills the line from a record that must not be null, and keeps that record for RequestOpen. A
// type that IntAndStrings does not list is shown by its number, so an unlisted type 7 reads "7";
// where a type is listed twice, the first entry wins.
void AutoToolOverviewItem::Show(Ref<wire::AutoToolProInfo> info) {
    _info = std::move(info);
    const IntAndString* named = nullptr;
    for (const IntAndString& entry : IntAndStrings) {
        if (entry.type == _info->type) {
            named = &entry;
            break;
        }
    }
    const std::string name = named ? named->Name : std::to_string(_info->type);
    const bool open = _info->open == Opened;
    Text1To4[0]->SetText(name);
    Text1To4[1]->SetText(Localized(open ? Texts::ToolRunning : Texts::ToolStopped));
    Text1To4[2]->SetText(Format("{0}/{1}", _info->curTime, _info->totalTime));
    Text1To4[3]->SetText(name);
    InOpenShowObj->SetActive(open);
    InCloseShowObj->SetActive(!open);
}

// Asks the server to switch this line's tool, and changes the record and the display only once the
// switch has succeeded.
Task<> AutoToolOverviewItem::RequestOpen(int state) {
    const Ref<wire::AutoToolProInfo> info = _info;
    if (!info) {
        co_return;
    }
    const bool done = co_await AuxiliaryToolManager::SwitchTool(
        static_cast<wire::AutoConfigType>(info->type), state);
    // Lines are pooled and may have been given another tool during the wait. Comparing with the
    // record held from before keeps a late answer from redrawing the line with the former tool.
    if (done && info == _info) {
        info->open = state;
        Show(info);
    }
}

// The pool is made on first use, when ItemMod has to be set already.
GoPool<AutoToolOverviewItem>& AuxiliaryToolAll::Pool() {
    if (!_pool) {
        _pool.emplace(ItemMod);
    }
    return *_pool;
}

Task<> AuxiliaryToolAll::AskMes() {
    const auto reply = co_await AuxiliaryToolManager::AskAll(this);
    if (!reply) {
        EmptyObj->SetActive(true);
        co_return;
    }
    OnMes(reply);
}

void AuxiliaryToolAll::OnMes(const Ref<wire::SC_GetAllAutoToolInfo>& mes) {
    Pool().RecycleAll();
    EmptyObj->SetActive(mes->info.IsEmpty());
    for (const Ref<wire::AutoToolProInfo>& info : mes->info) {
        const Handle<AutoToolOverviewItem> line = Pool().Get(true);
        line->SetActive(true);
        // A pooled line may stand anywhere among its siblings; moving each one to the end as it is
        // handed out keeps the list in the order of the answer.
        line->node()->SetAsLastSibling();
        line->Show(info);
    }
}

void AutoToolBaner::OnEnable() {
    Listen(ServerConnector::MsgDispatcher().onSC_AutoToolInfo, &AutoToolBaner::OnMes);
    toolSwith->SetActive(false);
    // Created once and kept when the banner is enabled again, so ShowTime is not attached a second
    // time.
    if (!_time) {
        _time.emplace();
        _time->OnValueChanged.Add(this, [this](int, int seconds) { ShowTime(seconds); });
    }
    // The request waits for Update, because the player's data may not have arrived yet when the
    // banner is enabled.
    needAskMes = true;
}

void AutoToolBaner::Update() {
    UpdateMes();
    UpdateTime();
}

void AutoToolBaner::UpdateMes() {
    if (needAskMes && PlayerManager::IsServerDataInitComplete()) {
        // Cleared before asking, so that one enabling leads to one request and not to one a frame.
        needAskMes = false;
        AskMes();
    }
}

// Handles just the failure, by hiding the banner. A successful answer is taken up in OnMes, which
// OnEnable attached to the dispatcher.
Task<> AutoToolBaner::AskMes() {
    const auto reply = co_await AuxiliaryToolManager::AskTool(wire::AutoConfigType::BuyBuild, this);
    if (!reply) {
        node()->SetActive(false);
    }
}

void AutoToolBaner::OnMes(const Ref<wire::SC_AutoToolInfo>& info) {
    // Another panel's answer may leave the bought period out; the banner keeps what it knew.
    if (!info->buyBuild) {
        return;
    }
    _ifo = info->buyBuild;
    toolSwith->SetActive(true);
    toolSwith->Setup({Localized(Texts::SwitchOff), Localized(Texts::SwitchOn)},
                     {this, &AutoToolBaner::OnToggleChange}, _ifo->open);
    UpdateTime();
    // Runs ShowTime whatever the seconds were before. Without it, the switch turned on above could
    // stay visible with no time left, if the count was 0 already.
    _time->invokeThisValue();
}

void AutoToolBaner::UpdateTime() {
    if (!_ifo || !_time) {
        return;
    }
    // Both times are in milliseconds and are cut to whole seconds before subtracting. With an end
    // at 90500 and now at 60900 this gives 90 - 60 = 30. An end in the past gives 0, which
    // ShowTime treats as not running.
    const std::int64_t now = UIUtils::ClientTimeMillisecond() / 1000;
    _time->SetValue(static_cast<int>(std::max<std::int64_t>(0, _ifo->endTime / 1000 - now)));
}

// From one second up the banner shows the countdown and the switch; at 0 it shows the icon and the
// buy button instead.
void AutoToolBaner::ShowTime(int seconds) {
    const bool running = seconds >= 1;
    timeTxt->SetActive(running);
    BuyBtn->SetActive(!running);
    icon->SetActive(!running);
    // Out of sight while nothing runs; hidden rather than moved away, so that it stays on screen.
    toolSwith->SetActive(running);
    timeTxt->SetText(UIUtils::ToTimespanFormatStrInShort(seconds, false));
}

void AutoToolBaner::OnToggleChange(int i) {
    Log::Info("auto build switch {0}", i);
    OnToggle();
}

// Asks for the opposite of the last state received: 0 becomes 1, anything else becomes 0. The
// stored state is left as it is here and changes when OnMes receives a new record.
Task<> AutoToolBaner::OnToggle() {
    if (!_ifo) {
        co_return;
    }
    co_await AuxiliaryToolManager::SwitchTool(wire::AutoConfigType::BuyBuild,
                                              _ifo->open == 0 ? 1 : 0);
}

void AutoToolBaner::OnBtnClick() { AuxiliaryToolManager::BuyAutoBuilding(); }

// Id is the entry's position in the panel's list, not a building or research id, and OnCancel
// expects that position.
void AuxiliaryToolBuildSelectedItemView::OnItemButtonCancelClicked() {
    if (OnCancel) {
        OnCancel(Id);
    }
}

// Remembers the alpha each graphic starts with, before anything is dimmed. Dim works from these
// values, so dimming twice does not fade a control further and undimming restores it exactly.
// Parts added later have no entry and Dim leaves them alone.
void AuxiliaryToolBuildAndScience::Awake() {
    for (const List<Handle<Node>>* group : {&Item1List, &Item2List}) {
        for (const Handle<Node>& root : *group) {
            for (const Handle<Node>& part : root->Subtree()) {
                if (const Handle<Graphic> drawn = part->GetComponent<Graphic>()) {
                    ObjAndAlptha.Set(part, drawn->color().a);
                }
            }
        }
    }
}

void AuxiliaryToolBuildAndScience::OnEnable() {
    // Removing the earlier handler first keeps ShowMode from being attached once more each time
    // the panel is enabled.
    IsToggl1On.OnValueChanged.RemoveAll(this);
    IsToggl1On.OnValueChanged.Add(this, [this](bool, bool ownList) { ShowMode(ownList); });
    IsToggl1On.SetValue(Item1Toggle->IsOn());
    // Applies the mode even if the value did not change, so that masks and alpha agree with the
    // toggle from the start.
    IsToggl1On.invokeThisValue();
    if (const Handle<AuxiliaryToolManager> tools = FindManager<AuxiliaryToolManager>()) {
        Listen(tools->OnAutoToolInfoAction, &AuxiliaryToolBuildAndScience::OnAutoToolInfo);
    }
}

// Defaults go up at once, so the panel is usable while the request is under way; the answer then
// replaces them.
void AuxiliaryToolBuildAndScience::Refresh() {
    TestInit();
    AskMes();
}

// The default type is a sorting rule and not the own list, so the second group is switched on with
// 5 runs and the first group's slider rests at 20.
void AuxiliaryToolBuildAndScience::TestInit() {
    ShowData(Share(wire::BaseAutoToolInfo{
        .type = wire::CustomSortType::LevelHigh, .totalTime = 5, .open = 0, .endTime = -1}));
}

void AuxiliaryToolBuildAndScience::AskMes() { AuxiliaryToolManager::RequestTool(AutoConfigType); }

// One answer can carry the settings of several tools, and the panel takes its own part.
// AutoConfigType decides what is asked for and read here, while AutoToolViewType decides which
// list is built and which message is sent, so the two have to agree on a panel.
void AuxiliaryToolBuildAndScience::OnAutoToolInfo(const Ref<wire::SC_AutoToolInfo>& info) {
    if (AutoConfigType == wire::AutoConfigType::Build) {
        ShowData(info->build);
    } else if (AutoConfigType == wire::AutoConfigType::Science) {
        ShowData(info->science);
    }
}

// Rebuilds the panel from a setting. IdList and labels_ are filled side by side and must stay the
// same length: position i means the same entry in both, and picked_, the chips' Ids and the items
// of Item1Slide use that position as well.
void AuxiliaryToolBuildAndScience::ShowData(const Ref<wire::BaseAutoToolInfo>& info) {
    // Without a setting the parent of the first slider is hidden and the rest is left as it was.
    Slider1->node()->Parent()->SetActive(info != nullptr);
    if (!info) {
        return;
    }
    IdList.Clear();
    labels_.Clear();
    if (AutoToolViewType == AutoToolViewType::Building) {
        if (const Handle<CitySceneManager> scene = CitySceneManager::Instance()) {
            for (const auto& [landId, view] : scene->cityBuildDic) {
                const Ref<CityBuilding> building = view ? view->cityBuilding : nullptr;
                const Ref<BuildingConfigDefine> row = building ? building->StaticData() : nullptr;
                // A land without a building or table row is still listed, labelled with its land
                // id, so that both lists keep step.
                IdList.Add(landId);
                labels_.Add(row ? Format("{0} {1}", LanguageManager::ToLanguage(row->nameId),
                                         UIUtils::LevelText(building->buildingData->level))
                                : std::to_string(landId));
            }
        }
    } else {
        const Handle<ScienceManager> science = FindManager<ScienceManager>();
        for (const Ref<ScienceDefine>& row : TabtoyLoader::Config().Science) {
            IdList.Add(row->id);
            const Ref<ScienceBlockData> node = science ? science->GetDataById(row->id) : nullptr;
            // The text comes from the research's current data where there is some, else from the
            // table row being listed.
            const int textId =
                node && node->scienceDefine ? node->scienceDefine->desId : row->desId;
            labels_.Add(LanguageManager::ToLanguage(textId));
        }
    }
    // Old picks have to go before the stored ones are replayed below: OnSlideDown1Selected works
    // as a toggle, so a position left in picked_ would be removed instead of added.
    picked_.Clear();
    Item1Slide->SetSelctedOnlyOne(false).Show(
        labels_, {this, &AuxiliaryToolBuildAndScience::OnSlideDown1Selected}, -1, false);
    Item2Slide->Show(
        AutoToolSortItems.Select([](const AutoToolSortItem& item) { return item.Name; }),
        {this, [this](int index) { sortChoice_ = index; }}, 0, false);
    sortChoice_ = 0;
    const bool ownList = info->type == wire::CustomSortType::Custom;
    (ownList ? Item1Toggle : Item2Toggle)->SetOn(true);
    for (const Handle<AuxiliaryToolBuildSelectedItemView>& chip :
         _AuxiliaryToolBuildSelectedItemViewList) {
        Destroy(chip->node());
    }
    _AuxiliaryToolBuildSelectedItemViewList.Clear();
    // Stored ids are replayed through the click handler, so chips, picked_ and the marks in the
    // list come out the same as after clicks by hand. Zeros are skipped, and an id that is no
    // longer listed picks nothing. The ids are expected to be distinct, since a repeat would
    // toggle the entry off again.
    for (const int id : info->ids) {
        if (id == 0) {
            continue;
        }
        for (int position = 0; position < IdList.Count(); ++position) {
            if (IdList[position] == id) {
                OnSlideDown1Selected(position);
            }
        }
    }
    // A stored 35 becomes 20 and a stored 0 becomes 1. The slider of the mode in force gets this
    // number, and the other one is set to the maximum.
    const int runs = std::clamp(info->totalTime, SmallestRuns, MostRuns);
    Slider1->Set(SmallestRuns, MostRuns, nullptr, ownList ? runs : MostRuns, 1);
    Slider2->Set(SmallestRuns, MostRuns, nullptr, ownList ? MostRuns : runs, 1);
    if (!ownList) {
        // A type that is not among the options gives -1, which is raised to 0 and so selects the
        // first option. The HasIndex check covers an empty option list.
        const int option = AutoToolSortItems.FindLastIndex(
            [&](const AutoToolSortItem& item) { return item.Id == static_cast<int>(info->type); });
        if (AutoToolSortItems.HasIndex(std::max(0, option))) {
            Item2Slide->OnItemClicked(std::max(0, option));
        }
    }
}

// Toggles the entry at this position. Removal is handled before the limit is checked, so an entry
// can still be taken off when the list is full.
void AuxiliaryToolBuildAndScience::OnSlideDown1Selected(int index) {
    if (picked_.Contains(index)) {
        OnSelectItemRemove(index);
        return;
    }
    if (_AuxiliaryToolBuildSelectedItemViewList.Count() >= AuxiliaryToolBuildSelectedItemViewNum) {
        Tip(Localized(Texts::TooManyPicked, AuxiliaryToolBuildSelectedItemViewNum));
        return;
    }
    const Handle<Node> copy = Instantiate(AuxiliaryToolBuildSelectedItemViewMod->node(),
                                          AuxiliaryToolBuildSelectedItemViewMod->node()->Parent());
    copy->SetLocalScale(AuxiliaryToolBuildSelectedItemViewMod->node()->LocalScale());
    copy->SetActive(true);
    const Handle<AuxiliaryToolBuildSelectedItemView> chip =
        copy->GetComponent<AuxiliaryToolBuildSelectedItemView>();
    // The chip keeps the position, so its cancel button hands OnSelectItemRemove the same key that
    // picked_ uses.
    chip->Id = index;
    chip->ItemText->SetText(GetSelectItemByListIndex(index));
    chip->OnCancel = {this, &AuxiliaryToolBuildAndScience::OnSelectItemRemove};
    _AuxiliaryToolBuildSelectedItemViewList.Add(chip);
    picked_.Add(index);
    if (Item1Slide->Items.HasIndex(index)) {
        Item1Slide->Items[index]->Selcted(true);
    }
}

// Undoes a pick in its three places: the chip, picked_ and the mark in the list. It is reached
// from a chip's cancel button and from a second click in the list, and a position that was not
// picked changes nothing in the first two.
void AuxiliaryToolBuildAndScience::OnSelectItemRemove(int id) {
    const int at = _AuxiliaryToolBuildSelectedItemViewList.FindIndex(
        [&](const auto& chip) { return chip->Id == id; });
    if (at >= 0) {
        Destroy(_AuxiliaryToolBuildSelectedItemViewList.RemoveAt(at)->node());
    }
    picked_.Remove(id);
    if (Item1Slide->Items.HasIndex(id)) {
        Item1Slide->Items[id]->Selcted(false);
    }
}

std::string AuxiliaryToolBuildAndScience::GetSelectItemByListIndex(int index) const {
    return labels_.GetOr(index);
}

// Returns positions in list order, not in the order of picking: picking 4 and then 1 gives 1, 4.
List<int> AuxiliaryToolBuildAndScience::Picked() const {
    List<int> positions;
    for (int i = 0; i < IdList.Count(); ++i) {
        if (picked_.Contains(i)) {
            positions.Add(i);
        }
    }
    return positions;
}

// Reads the controls of the mode in force. With the own list, positions become ids through IdList,
// so the message must be built while IdList still belongs to the list on screen.
wire::CS_BuildAutoConf AuxiliaryToolBuildAndScience::GetBuildMes() const {
    const bool ownList = IsToggl1On.Value();
    wire::CS_BuildAutoConf message{
        .autoTime = (ownList ? Slider1 : Slider2)->Num.Value(),
        .autoUse = UseItemSlider->IsOn() ? 1 : 0,
    };
    if (ownList) {
        message.type = wire::CustomSortType::Custom;
        message.pos = Picked().Select([&](int position) { return IdList[position]; });
    } else if (AutoToolSortItems.HasIndex(sortChoice_)) {
        message.type = static_cast<wire::CustomSortType>(AutoToolSortItems[sortChoice_].Id);
    }
    return message;
}

// Research uses the same controls, so its message is the building message with the positions' ids
// moved into the ids field.
wire::CS_ScienceAutoConf AuxiliaryToolBuildAndScience::GetScienceMes() const {
    const wire::CS_BuildAutoConf build = GetBuildMes();
    return {
        .type = build.type, .ids = build.pos, .autoTime = build.autoTime, .autoUse = build.autoUse};
}

Task<> AuxiliaryToolBuildAndScience::SendMes() {
    const bool saved = AutoToolViewType == AutoToolViewType::Building
                           ? co_await AuxiliaryToolManager::SaveBuilding(GetBuildMes())
                           : co_await AuxiliaryToolManager::SaveResearch(GetScienceMes());
    if (saved) {
        Tip(Localized(Texts::SettingsSaved));
    }
}

// The argument is not used: the mode is read from the first toggle, and ShowMode follows through
// the value's change event.
void AuxiliaryToolBuildAndScience::RefreshState(int) { IsToggl1On.SetValue(Item1Toggle->IsOn()); }

void AuxiliaryToolBuildAndScience::ShowMode(bool ownList) {
    Item1Mask->SetActive(!ownList);
    Item2Mask->SetActive(ownList);
    Dim(Item2List, ownList);
    Dim(Item1List, !ownList);
    // Both lists are closed on a change of mode, so that the one just masked does not stay open.
    Item1Slide->SetOpen(false);
    Item2Slide->SetOpen(false);
}

void AuxiliaryToolBuildAndScience::Dim(const List<Handle<Node>>& group, bool dimmed) {
    for (const Handle<Node>& root : group) {
        for (const Handle<Node>& part : root->Subtree()) {
            const float* alpha = ObjAndAlptha.Find(part);
            const Handle<Graphic> drawn = part->GetComponent<Graphic>();
            if (alpha && drawn) {
                drawn->SetAlpha(dimmed ? *alpha / DimFactor : *alpha);
            }
        }
    }
}

// Turns the chosen position into the option's Id: with Ids 11, 13 and 15, position 1 gives 13.
// With nothing chosen, no selector or a position past the end it gives the first option's Id, and
// with no options 0.
int AuxiliaryToolResourceItemDataChoosen::GetSelected() const {
    if (ResNumSlideData.IsEmpty()) {
        return 0;
    }
    const int chosen = ResNumSlide ? ResNumSlide->Items.FindIndex(
                                         [](const auto& item) { return item && item->IsSelected; })
                                   : -1;
    return ResNumSlideData.GetOr(std::max(0, chosen), ResNumSlideData.First()).Id;
}

// The team is checked for selecting and for deselecting alike, so a refused change leaves both the
// flag and the picture as they were.
void AuxiliaryToolResourceItem::SetIsSelected(bool value) {
    if (!TeamOk()) {
        return;
    }
    _isSelected = value;
    SelectedImage->SetActive(value);
}

// Shows the reason for a refusal itself, so callers need no message of their own. If there is no
// queue manager the team counts as idle, but it must still exist and have members.
bool AuxiliaryToolResourceItem::TeamOk() {
    const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
    const int army = _info ? _info->armyId : Id;
    if (queues && !queues->ArmyIsIdle(army)) {
        Tip(Localized(Texts::TeamIsAway));
        return false;
    }
    if (!Team || !Team->IsNotEmpty()) {
        Tip(Localized(Texts::TeamIsEmpty));
        return false;
    }
    return true;
}

// Team has to be set before this call, since the name is read from it; the setting must not be
// null.
void AuxiliaryToolResourceItem::Show(Ref<wire::GatherAutoConf> info) {
    _info = std::move(info);
    ShowSlider(ResTypeSlide, _info->resType);
    ShowSlider(ResLevelSlide, _info->resLevel);
    ShowSlider(ResTimeSlide, ShownTime);
    ShowSlider(ResDistanceSlide, _info->disIndex);
    ShowSlider(ResNumSlide, _info->autoTime);
    Name->SetText(Team ? Team->GetTeamName() : "");
    const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
    const bool idle = !queues || queues->ArmyIsIdle(_info->armyId);
    State->SetText(Localized(idle ? Texts::StateIdle : Texts::TeamAway));
}

// Here number is an option's Id, not its position. If no option has it, the search gives -1 and
// the first option is clicked. An exception from one selector is caught, so the other selectors of
// the row are still filled.
void AuxiliaryToolResourceItem::ShowSlider(AuxiliaryToolResourceItemDataChoosen& slider,
                                           int number) {
    try {
        slider.ResNumSlide->Show(slider.ResNumSlideData.Select(
                                     [](const AuxiliaryToolResourceItemData& o) { return o.Name; }),
                                 slider.OnItemChoose, 0, false);
        const int position = slider.ResNumSlideData.FindIndex(
            [&](const AuxiliaryToolResourceItemData& option) { return option.Id == number; });
        slider.ResNumSlide->OnItemClicked(std::max(0, position));
    } catch (const std::exception&) {
        Log::Info("#");
    }
}

void AuxiliaryToolResourceItem::OnSelectButtonClicked() {
    if (Resource) {
        Resource->OnItemSelected(this);
    }
}

void AuxiliaryToolResource::OnEnable() {
    if (const Handle<AuxiliaryToolManager> tools = FindManager<AuxiliaryToolManager>()) {
        Listen(tools->OnAutoToolInfoAction, &AuxiliaryToolResource::OnAutoToolInfo);
    }
}

// Draws the rows with default settings first, so the teams can be seen before the answer comes.
void AuxiliaryToolResource::Refresh() {
    Show(nullptr);
    AskMes();
}

void AuxiliaryToolResource::AskMes() { AuxiliaryToolManager::RequestTool(AutoConfigType); }

void AuxiliaryToolResource::OnAutoToolInfo(const Ref<wire::SC_AutoToolInfo>& info) {
    Show(info->gather);
}

GoPool<AuxiliaryToolResourceItem>& AuxiliaryToolResource::GetPool() {
    if (!_pool) {
        _pool.emplace(ItemMod);
    }
    return *_pool;
}

// Rebuilds the rows from the player's attack teams, not from the stored settings, so a setting
// whose army has no team gets no row. A null setting gives the defaults to each row.
void AuxiliaryToolResource::Show(const Ref<wire::GatherAutoToolInfo>& info) {
    GetPool().RecycleAll();
    _items.Clear();
    for (const Ref<ArmyFormation>& team : facts::attackTeams()) {
        const Handle<AuxiliaryToolResourceItem> row = GetPool().Get(true);
        row->SetActive(true);
        row->node()->SetAsLastSibling();
        // Id, Team and Resource are set before the row's Show runs at the end: the settings are
        // looked up by Id, and Show reads the name from Team.
        row->Id = team->GetTeamId();
        row->Team = team;
        row->Resource = this;
        for (AuxiliaryToolResourceItemDataChoosen* selector :
             {&row->ResTypeSlide, &row->ResLevelSlide, &row->ResTimeSlide, &row->ResDistanceSlide,
              &row->ResNumSlide}) {
            if (selector->ResNumSlide) {
                selector->ResNumSlide->OnOpenInvoke = {this,
                                                       &AuxiliaryToolResource::OnSlidDownOpen};
            }
        }
        _items.Add(row);
    }
    if (_items.IsEmpty()) {
        Tip(Localized(Texts::NoArmyTeam));
        return;
    }
    List<Ref<wire::GatherAutoConf>> settings;
    if (info) {
        settings = info->info;
    } else {
        settings = _items.Select([](const Handle<AuxiliaryToolResourceItem>& row) {
            return Share(wire::GatherAutoConf{.armyId = row->Id,
                                              .resType = DefaultResource,
                                              .resLevel = DefaultLevel,
                                              .autoTime = DefaultRuns});
        });
    }
    for (const Handle<AuxiliaryToolResourceItem>& row : _items) {
        // Settings are matched by army id, so their order does not matter. A team the answer
        // leaves out gets a setting with just its army id filled in, and ShowSlider falls back to
        // the first option where a value matches none.
        const Ref<wire::GatherAutoConf> stored =
            settings.Find([&](const auto& conf) { return conf->armyId == row->Id; });
        row->Show(stored ? stored : Share(wire::GatherAutoConf{.armyId = row->Id}));
    }
}

// Deselecting is handled before the limit, so it works at the maximum too. The count is taken
// before the new row is added, hence the strict comparison.
void AuxiliaryToolResource::OnItemSelected(const Handle<AuxiliaryToolResourceItem>& item) {
    if (item->IsSelected()) {
        item->SetIsSelected(false);
        return;
    }
    if (_items.Count([](const auto& row) { return row->IsSelected(); }) < MaxSelectedNum) {
        item->SetIsSelected(true);
        return;
    }
    Tip(Localized(Texts::TooManyTeams, MaxSelectedNum));
}

// Keeps one list open at a time and in front. A list with sorting order 5 goes to 6 when opened
// and returns to 5 when another list opens.
void AuxiliaryToolResource::OnSlidDownOpen(bool isOpen, const Handle<SlidDownUi>& item) {
    // A list that closes stays the last opened one and keeps its raised order. Opening it again
    // must therefore stop here, or its order would go up once more.
    if (!isOpen || item == _lastOpenedItem) {
        return;
    }
    if (_lastOpenedItem) {
        _lastOpenedItem->SetOpen(false);
        if (const Handle<Canvas> canvas = _lastOpenedItem->node()->GetComponent<Canvas>()) {
            canvas->SetSortingOrder(canvas->SortingOrder() - 1);
        }
    }
    _lastOpenedItem = item;
    if (const Handle<Canvas> canvas = item->node()->GetComponent<Canvas>()) {
        canvas->SetSortingOrder(canvas->SortingOrder() + 1);
    }
}

// Sends the selected rows, with option Ids taken from their selectors. The time selector is not
// part of the message, and with no row selected an empty list is sent.
Task<> AuxiliaryToolResource::SendMes() {
    wire::CS_GatherAutoConf message;
    for (const Handle<AuxiliaryToolResourceItem>& row : _items) {
        if (!row->IsSelected()) {
            continue;
        }
        message.confs.Add(
            Share(wire::GatherAutoConf{.armyId = row->Id,
                                       .resType = row->ResTypeSlide.GetSelected(),
                                       .resLevel = row->ResLevelSlide.GetSelected(),
                                       .disIndex = row->ResDistanceSlide.GetSelected(),
                                       .autoTime = row->ResNumSlide.GetSelected()}));
    }
    if (co_await AuxiliaryToolManager::SaveGathering(std::move(message))) {
        Tip(Localized(Texts::GatheringSaved));
    }
}

void AuxiliaryToolBuildAndScience::TestSt() { EventSystem::SetSelected(Item1Toggle->node()); }

}  // namespace r47
