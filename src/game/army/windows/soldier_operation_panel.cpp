/*
 * Runs the training controls of a camp window, for a main-city camp with a record in
 * SoldierCampManager and for a second city's camp held in the window's _campData. Refresh picks
 * the source, switches between the idle and training parts and sets the input slider, whose value
 * SliderValChange turns into time, resource and gold prices. The order methods then rely on what
 * that pass left behind: productNum, goldCost and even the label colours. Main-city replies go
 * through Apply into the managers before the next Refresh, while Update moves the countdown and
 * notices the end of a batch. The window handle must be set first, as Refresh and Update do
 * nothing without it.
 */
#include "game/army/windows/soldier_operation_panel.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader_extension.h"
#include "core/audio_manager.h"
#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/army/windows/soldier_camp_window.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/army/soldier_speed_up_menu.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/items.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/server_time.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/items.h"
#include "texts/army.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using wire::ItemResType;

constexpr int MakesoldTime = 217;
constexpr int MakesoldUse = 218;
// Both tables are indexed by arm type minus one, so arm 2 takes 214 for time and 238 for cost.
constexpr int TimeBuffByArm[] = {213, 214, 215, 216};
constexpr int CostBuffByArm[] = {237, 238, 239, 240};
constexpr double SecondCityAskInterval = 2;

BuffData Buff(int type) {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    return buffs ? buffs->GetBuffPairByType(type) : BuffData{};
}

// Arm types start at 1; one outside 1 to 4 gets an empty BuffData instead of reading past the
// table.
BuffData ArmBuff(const int (&byArm)[4], int armType) {
    return armType >= 1 && armType <= 4 ? Buff(byArm[armType - 1]) : BuffData{};
}

float Held(ItemResType type) { return static_cast<float>(PlayerResourceNum(type)); }

}  // namespace

R47_COMPONENT(SoldierOperationPanel, Component,
              Fields(buyResBtns, NumInputSlider, trainingSlider, wantProductNum, costSumTime,
                     trainingSoldierName, trainingSoldierCount, trainingSoldierTime, foods, woods,
                     stones, irons, goldCostVal, go_Idle, go_Training, hideWhenSeconCity),
              Methods(BeginTrainSoldier, GoldBeginTrainSoldierClick, CancelTrain,
                      TurnSpeedUpTrainWindow, BuyResClick));

// Both parts start hidden, and they stay so if Refresh finds no camp, because it returns before
// choosing one.
void SoldierOperationPanel::Awake() {
    go_Idle->SetActive(false);
    go_Training->SetActive(false);
}

// Prices and their colours depend on the resources held and the building level, so a resource
// change has to run the same Refresh as a training result. The last call fills the panel at once,
// without waiting for an event.
void SoldierOperationPanel::OnEnable() {
    ServerConnector::MsgDispatcher().onSC_TrainingResult.Add(
        WhileEnabled(), [this](const Ref<wire::SC_TrainingResult>&) { Refresh(); });
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->resourceEvent.Add(WhileEnabled(),
                                  [this](const PlayerManager::Resources&) { Refresh(); });
    }
    Refresh();
}

bool SoldierOperationPanel::IsMainCity() const { return !win || win->_isMainCityCamp; }

void SoldierOperationPanel::SelectSolider(const Ref<Soldier>& soldier) {
    currSelectedSoldier_ = soldier;
    Refresh();
}

// Re-reads the camp and redraws everything. The main-city branch never calls Update, which itself
// calls Refresh when a batch ends; the second-city branch does call Update, whose path for that
// city does not come back here. Keep it so, or the two would recurse.
void SoldierOperationPanel::Refresh() {
    if (!win) {
        return;
    }
    const bool mainCity = IsMainCity();
    for (const Handle<Node>& part : hideWhenSeconCity) {
        part->SetActive(mainCity);
    }
    if (mainCity) {
        const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
        soldierCamp_ = camps ? camps->GetSoldierCamp(campId) : nullptr;
        if (!soldierCamp_) {
            return;
        }
        // The camp's record overrules the level the window was given, since the limits below are
        // worked out from _campLv. A second city's level stays as the caller set it.
        win->_campLv = soldierCamp_->Level();
        const bool training = soldierCamp_->isTraining();
        go_Idle->SetActive(!training);
        go_Training->SetActive(training);
        trainingNum = 0;
        if (training) {
            trainingSoldierTime->SetText("");
            const Ref<Soldier> producing = soldierCamp_->CurrProductSoldier();
            trainingSoldierName->SetText(
                LanguageManager::ToLanguage(producing->staticData()->nameId));
            trainingNum = soldierCamp_->trainingCampData->produce;
            trainingSoldierCount->SetText(std::to_string(trainingNum));
            // Full length of the batch before bonuses, against which Update measures the bar: 100
            // soldiers at a makeTime of 10 give 1000.
            sum = producing->staticData()->makeTime * static_cast<float>(trainingNum);
        }
    } else {
        // A second city's camp has no record in the main city's manager.
        soldierCamp_ = nullptr;
        const Ref<wire::CitySimulateCamp>& camp = win->_campData;
        if (!camp) {
            return;
        }
        const bool training = camp->soldId != 0;
        go_Idle->SetActive(!training);
        go_Training->SetActive(training);
        if (training) {
            trainingSoldierTime->SetText("");
            const Ref<SoldierDefine> row = TabtoyLoaderExtension::ToSoldierDefine(camp->soldId);
            trainingSoldierName->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
            trainingSoldierCount->SetText(std::to_string(camp->soldNum));
            // Fills the countdown and the bar now; otherwise the text cleared above would stay
            // blank until the next frame.
            Update();
        }
    }
    if (currSelectedSoldier_) {
        // With nothing affordable, 1 is passed in place of 0, so that the price of a single
        // soldier can be shown with its short resources in red.
        const int affordable =
            SoldierCamp::UseResoureCurrMaxProductNum(currSelectedSoldier_, win->_campLv);
        NumInputSlider->Set(
            0, SoldierCamp::TrainLimit(currSelectedSoldier_->staticData()->type, win->_campLv),
            this, affordable == 0 ? 1 : affordable, 1);
        SliderValChange();
    }
}

void SoldierOperationPanel::OnDataChanged(int /*newNum*/) { SliderValChange(); }

// Works out all prices for the number on the slider and stores them for the order methods and
// BuyResClick. It must run after each change of soldier, number, bonus or stock, because CheckRes
// and the gold check look only at its results.
void SoldierOperationPanel::SliderValChange() {
    if (!currSelectedSoldier_) {
        return;
    }
    productNum = NumInputSlider->Num.Value();
    wantProductNum->SetText(std::to_string(productNum));
    const Ref<SoldierDefine>& row = currSelectedSoldier_->staticData();
    const BuffData all = Buff(MakesoldTime);
    const BuffData arm = ArmBuff(TimeBuffByArm, row->type);
    // The land's own bonus belongs to a main-city camp alone.
    const float land =
        soldierCamp_ && IsMainCity() ? facts::landBonus(soldierCamp_->LandId()) : 0.0F;
    // Percentage bonuses are added together and divide the time, then the fixed amounts come off.
    // With a makeTime of 10, 100 soldiers and bonuses of 0.2, 0.2 and 0.1, that is 1000 / 1.5,
    // about 667, less the fixed part.
    const float t = row->makeTime * static_cast<float>(productNum) /
                        (((arm.ValuePer + all.ValuePer) + land) + 1) -
                    static_cast<float>(arm.Value + all.Value);
    costSumTime->SetText(UIUtils::ToTimespanFormatStrInShort(ToInt(t), false));

    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    // One factor serves all four resources: bonuses of 0.1 and 0.05 leave 0.85, so 100 soldiers at
    // 20 food each cost 1700 instead of 2000.
    const float k = 1 - ((buffs ? buffs->GetValueByType(MakesoldUse) : 0.0F) +
                         ArmBuff(CostBuffByArm, row->type).ValuePer);
    const std::pair<ItemResType, std::pair<float*, Handle<Label>>> costs[] = {
        {ItemResType::Food, {&foodcost, foods}},
        {ItemResType::Wood, {&woodcost, woods}},
        {ItemResType::Stone, {&stonecost, stones}},
        {ItemResType::Iron, {&ironcost, irons}}};
    // The order of costs must match buyResBtns and the arrays in BuyResClick, since the index
    // alone ties a button to its resource.
    for (int i = 0; i < 4; ++i) {
        const auto& [type, target] = costs[i];
        const float cost =
            k * (currSelectedSoldier_->trainCost.GetOr(type) * static_cast<float>(productNum));
        *target.first = cost;
        target.second->SetText(Format("{0}", cost));
        // Holding exactly the cost is enough, so 1700 of 1700 stays white.
        const bool short_ = cost > Held(type);
        target.second->SetColor(short_ ? ColorUtils::RED : ColorUtils::WHITE);
        if (i < buyResBtns.Count()) {
            buyResBtns[i]->node()->SetActive(short_);
        }
    }
    // The gold price comes from the training time alone; the four resources are still needed on
    // top, which is why the gold order checks them too.
    goldCost = UIUtils::GetValueByTimeToResOrMoney(t, static_cast<int>(ItemResType::Gold));
    goldCostVal->SetText(std::to_string(goldCost));
}

// Reads the answer from the label colours that SliderValChange set, so any colour other than white
// counts as short. Restyling these labels would block training.
bool SoldierOperationPanel::CheckRes() const {
    for (const Handle<Label>& text : {foods, woods, stones, irons}) {
        if (text->color() != ColorUtils::WHITE) {
            return true;
        }
    }
    return false;
}

void SoldierOperationPanel::Update() {
    if (!win) {
        return;
    }
    if (IsMainCity()) {
        if (soldierCamp_ && go_Training->ActiveSelf()) {
            const int left = soldierCamp_->TrainingTime();
            trainingSoldierTime->SetText(UIUtils::ToTimespanFormatStr(left));
            // With a sum of 1000 and 400 left the bar stands at 0.6; a sum of 0 shows it full
            // instead of dividing by zero.
            trainingSlider->SetValue(sum > 0 ? 1 - static_cast<float>(left) / sum : 1);
            // The batch has run out, so Refresh asks the camp again whether it is still training
            // and swaps the parts if not.
            if (left <= 0) {
                Refresh();
            }
        }
        return;
    }
    const Ref<wire::CitySimulateCamp>& camp = win->_campData;
    if (!camp || camp->soldId == 0) {
        return;
    }
    std::int64_t left = camp->endTime - UIUtils::ClientTimeMillisecond();
    // These times are in milliseconds, and the bar uses the real start and end, unlike the
    // main-city one. An empty span counts as finished.
    const double span = static_cast<double>(camp->endTime - camp->startTime);
    trainingSlider->SetValue(span > 0 ? static_cast<float>(1 - static_cast<double>(left) / span)
                                      : 1);
    if (left < 1) {
        trainingSlider->SetValue(1);
        // Runs every frame until new camp data arrives; AskSecondCampData limits how often a
        // request really goes out.
        AskSecondCampData();
        left = 0;
    }
    trainingSoldierTime->SetText(UIUtils::ToTimespanFormatStr(UIUtils::SecondsToShow(left), true));
}

// CanTraining covers the main city; a second city's camp has to be judged by the level the window
// carries. Needs a chosen soldier, which BeginTrainSoldier checks first.
bool SoldierOperationPanel::Trainable() const {
    return IsMainCity() ? currSelectedSoldier_->CanTraining()
                        : Soldier::CanTraningCampLv(win->_campLv, currSelectedSoldier_->soldierId);
}

void SoldierOperationPanel::BeginTrainSoldier() {
    if (productNum <= 0 || !currSelectedSoldier_) {
        return;
    }
    if (!Trainable()) {
        UIUtils::SimpleTips(Localized(Texts::SoldierNotUnlocked));
        return;
    }
    if (CheckRes()) {
        UIUtils::SimpleTips(Localized(Texts::ResourcesShortToTrain));
        return;
    }
    if (IsMainCity()) {
        Train(0);
    } else {
        TrainInSecondCity();
    }
}

// Takes over what the server sent back and tells whether the order succeeded. A missing reply or a
// result of 0 or less changes nothing; either data part may be absent from a successful one.
bool SoldierOperationPanel::Apply(const Ref<wire::SC_Training>& reply) {
    if (!reply || reply->result <= 0) {
        return false;
    }
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
        buildings && reply->buildingData) {
        buildings->UpdateBuildingData(reply->buildingData, true);
    }
    if (reply->trainData) {
        if (const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>()) {
            camps->UpdateTrainData(reply->trainData);
        }
    }
    return true;
}

// Mode 0 starts an ordinary batch and mode 1 finishes it at once for gold. Without a main-city
// camp it does nothing.
Task<> SoldierOperationPanel::Train(int mode) {
    if (!soldierCamp_ || !currSelectedSoldier_) {
        co_return;
    }
    // Taken before the wait, because the player may pick another soldier or move the slider before
    // the reply comes, and the message below must name what was ordered.
    const int soldierId = currSelectedSoldier_->soldierId;
    const int position = soldierCamp_->LandId();
    const int count = productNum;
    isAsking_ = true;
    const Ref<wire::SC_Training> reply =
        co_await SoldierCampManager::Train(position, soldierId, count, mode);
    isAsking_ = false;
    if (!Apply(reply)) {
        co_return;
    }
    if (mode == 1) {
        const Ref<SoldierDefine> row = TabtoyLoaderExtension::ToSoldierDefine(soldierId);
        UIUtils::SimpleTips(Format(Localized(Texts::TrainingFinished),
                                   row ? LanguageManager::ToLanguage(row->nameId) : "", count));
        if (const Handle<CitySceneManager> scene = CitySceneManager::Instance()) {
            scene->GenerateTrainSoldier(position, soldierId);
        }
        AudioManager::PlaySound("zhaobing_chenggong");
    }
    Refresh();
}

// Checks the order in steps, each with its own tip, and asks for confirmation before any gold is
// spent.
void SoldierOperationPanel::GoldBeginTrainSoldierClick() {
    if (productNum <= 0 || !currSelectedSoldier_) {
        return;
    }
    if (!currSelectedSoldier_->CanTraining()) {
        UIUtils::SimpleTips(Localized(Texts::SoldierNotUnlocked));
        return;
    }
    if (Held(ItemResType::Gold) < static_cast<float>(goldCost)) {
        UIUtils::SimpleTips(Localized(Texts::NotEnoughGoldToTrain));
        return;
    }
    if (CheckRes()) {
        UIUtils::SimpleTips(Localized(Texts::ResourcesShortForGold));
        return;
    }
    AudioManager::PlaySound("tips_tanchu");
    UIUtils::MsgWindowAsk(Format(Localized(Texts::ConfirmTrainWithGold), goldCost),
                          {this, [this] { UseGoldSpeedUpTrain(); }});
}

Task<> SoldierOperationPanel::UseGoldSpeedUpTrain() { co_await Train(1); }

void SoldierOperationPanel::CancelTrain() {
    UIUtils::MsgWindowAsk(Localized(Texts::ConfirmCancelTraining), {this, [this] { Cancel(); }});
}

Task<> SoldierOperationPanel::Cancel() {
    if (!soldierCamp_) {
        co_return;
    }
    const int soldierId = currSelectedSoldier_ ? currSelectedSoldier_->soldierId : 0;
    const Ref<wire::SC_Training> reply =
        co_await SoldierCampManager::CancelTraining(soldierCamp_->LandId(), soldierId);
    if (Apply(reply)) {
        Refresh();
        UIUtils::SimpleTips(Localized(Texts::TrainingCancelled));
    }
}

// The city and camp are held in locals, since the window's fields may change during the wait. The
// order's result is not looked at; the city is asked again in either case, to bring its camp data
// up to date.
Task<> SoldierOperationPanel::TrainInSecondCity() {
    const int cityId = win->_cityId;
    const Ref<wire::CitySimulateCamp> camp = win->_campData;
    if (!camp) {
        co_return;
    }
    co_await SoldierManager::TrainInSecondCity(cityId, camp->pos, currSelectedSoldier_->soldierId,
                                               productNum, this);
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        co_await soldiers->AskSecondCity(cityId);
    }
}

void SoldierOperationPanel::TurnSpeedUpTrainWindow() {
    if (!soldierCamp_) {
        return;
    }
    OpenSpeedUpWindow(New<SoldierCampSpeedUpMenu>(soldierCamp_->LandId()));
}

void SoldierOperationPanel::BuyResClick(int index) {
    // Passes on the whole cost of the chosen number, not just the missing part.
    const float wanted[] = {foodcost, woodcost, stonecost, ironcost};
    constexpr ItemResType Resources[] = {ItemResType::Food, ItemResType::Wood, ItemResType::Stone,
                                         ItemResType::Iron};
    if (index >= 0 && index < 4) {
        UIUtils::OpenResourceSupplyWindow(wanted[index], Resources[index]);
    }
}

// Update calls this each frame once a batch is over, so requests are held at least
// SecondCityAskInterval apart. lastAskTime_ starts at -1000 to let the first one through.
void SoldierOperationPanel::AskSecondCampData() {
    const double now = Time::Now();
    if (now - lastAskTime_ < SecondCityAskInterval) {
        return;
    }
    lastAskTime_ = now;
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        soldiers->AskSecondCity(win->_cityId);
    }
}

}  // namespace r47
