/*
 * Shows one technology in two windows, one to start its research and one for research that is
 * running. Both take a node, find the rows of its current and next level, and hand them to a top
 * view with the values and to a list of requirements. Requests go through the science manager,
 * whose events make the windows fetch the node again or close. Research begun in the first window
 * opens the second in its place, and the speed-up menu made there reports back through a callback.
 */
#include "game/army/windows/science_detail.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/army/windows/science_window.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/items.h"
#include "game/common/jumps.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "net/server_time.h"
#include "net/wire/army.h"
#include "net/wire/items.h"
#include "texts/army.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using Row = ScienceScrollItemData;

constexpr int ResearchBuilding = 1003;
constexpr int ResearchLand = 106;
constexpr int GoldId = 10;

ScienceManager& Sciences() { return Manager<ScienceManager>(); }

std::string NameOf(const Ref<ScienceBlockData>& node) {
    return LanguageManager::ToLanguage(node->scienceDefine->desId);
}

void Tip(int textId, const Ref<ScienceBlockData>& node) {
    UIUtils::SimpleTips(Format(LanguageManager::ToLanguage(textId), NameOf(node)));
}

int Held(int resourceId) { return PlayerResourceNum(static_cast<wire::ItemResType>(resourceId)); }

Ref<CityBuilding> Academy() {
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    return buildings ? buildings->GetBuildingDataById(ResearchBuilding, false) : nullptr;
}

Ref<ScienceLevelDefine> LevelRow(const Ref<ScienceBlockData>& node, int level) {
    return ScienceManager::GetScienceLevelDefine(node->Id, level);
}

}  // namespace

R47_COMPONENT(ScienceTopInfo, Component,
              Fields(iconImg, nameLbl, levelLbl, propertyLbl, propertyNumLbl, propertyAddLbl,
                     fightNumLbl, fightAddLbl, arrows, propertyObj));
R47_COMPONENT(ScienceScrollItem, Component,
              Fields(iconImg, descriptionLbl, completeObj, uncompleteObj, gotBtn), Methods(GotBtn));
R47_COMPONENT(ScienceScrollInfo, Component, Fields(itemObj, scrollContent));
R47_COMPONENT(ScienceResearhWindow, WindowBase,
              Fields(topInfo, scrollInfo, maxLbl, bottomObj, normalNumLbl, specialNumLbl),
              Methods(ResearchBtn, ReseaarchImmediatelyBtn, CloseBtn));
R47_COMPONENT(ScienceResearhingWindow, WindowBase,
              Fields(topInfo, scrollInfo, researchLbl, slider, time, countDown),
              Methods(SpeedBtn, CancleBtn, CloseBtn));

// Either row may be null: current at level 0, next at the top level. With both null only the name,
// level and icon are set. Otherwise level 0 shows the next level's values beside a 0, the top
// level shows the current values alone, and the levels between show both.
void ScienceTopInfo::SetData(const Ref<ScienceBlockData>& scienceData,
                             const Ref<ScienceLevelDefine>& current,
                             const Ref<ScienceLevelDefine>& next) {
    const Ref<ScienceDefine>& row = scienceData->scienceDefine;
    nameLbl->SetText(LanguageManager::ToLanguage(row->desId));
    levelLbl->SetText(Format("{0}/{1}", scienceData->level(), row->maxLevel));
    iconImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->icon));
    if (!current && !next) {
        return;
    }
    const auto showNow = [&](bool shown) {
        for (const Handle<Node>& arrow : arrows) {
            arrow->SetActive(shown);
        }
        fightNumLbl->node()->SetActive(shown);
        propertyNumLbl->node()->SetActive(shown);
    };
    showNow(true);
    if (scienceData->level() == 0) {
        const Ref<AdditiveDefine> bonus = ToAdditiveDefine(next->additiveid);
        propertyNumLbl->SetText("0");
        fightNumLbl->SetText("0");
        propertyObj->SetActive(bonus != nullptr);
        After(bonus, next);
    } else if (scienceData->isMaxLevel() || !next) {
        const Ref<AdditiveDefine> bonus = ToAdditiveDefine(current->additiveid);
        propertyObj->SetActive(bonus != nullptr);
        After(bonus, current);
        showNow(false);
    } else {
        // Ids below 1 are not looked up; After and Now then fall back on the level row's own text
        // and power.
        const Ref<AdditiveDefine> now =
            current->additiveid >= 1 ? ToAdditiveDefine(current->additiveid) : nullptr;
        const Ref<AdditiveDefine> then =
            next->additiveid >= 1 ? ToAdditiveDefine(next->additiveid) : nullptr;
        // Both calls write propertyLbl, so with Now last the caption of the current level is the
        // one that stays.
        After(then, next);
        Now(now, current);
    }
}

void ScienceTopInfo::After(const Ref<AdditiveDefine>& bonus, const Ref<ScienceLevelDefine>& level) {
    if (bonus) {
        propertyAddLbl->SetText(ToAdditiveValueString(bonus->id));
        fightAddLbl->SetText(std::to_string(bonus->power));
        propertyLbl->SetText(LanguageManager::ToLanguage(bonus->descId));
    } else {
        propertyLbl->SetText(LanguageManager::ToLanguage(level->explainId));
        fightAddLbl->SetText(std::to_string(level->power));
    }
}

void ScienceTopInfo::Now(const Ref<AdditiveDefine>& bonus, const Ref<ScienceLevelDefine>& level) {
    if (bonus) {
        propertyNumLbl->SetText(ToAdditiveValueString(bonus->id));
        fightNumLbl->SetText(std::to_string(bonus->power));
        propertyLbl->SetText(LanguageManager::ToLanguage(bonus->descId));
    } else {
        propertyLbl->SetText(LanguageManager::ToLanguage(level->explainId));
        fightNumLbl->SetText(std::to_string(level->power));
    }
}

// Fills the row according to its type. isFinish marks a requirement as met whatever the current
// figures are, and a row that has nothing to tell hides itself.
void ScienceScrollItem::SetData(const ScienceScrollItemData& data, bool isFinish) {
    // Rows are reused, so a countdown left from the last use has to end first; it would otherwise
    // go on writing into this row and hide it when it ran out.
    TimerExtension::TryKill(countDownTimer_);
    itemData = data;
    finish = isFinish;
    ScienceManager& research = Sciences();
    switch (data.type) {
    case Row::Type::BuildLevel: {
        const Ref<CityBuilding> academy = Academy();
        iconImg->SetSprite(AC_UI::GetAsset<Sprite>(AC_UI::Items::TB0048_IconJianzhu01));
        const Ref<BuildingConfigDefine> config = ToBuildingConfigDefine(ResearchBuilding);
        descriptionLbl->SetText(Format(Localized(Texts::ArmyNeedsBuildingLevel),
                                       config ? LanguageManager::ToLanguage(config->nameId) : "",
                                       data.needCount));
        ShowComplete(finish || (academy && academy->buildingData->level >= data.needCount));
        break;
    }
    case Row::Type::PreCondition: {
        preData_ = research.GetDataById(data.id);
        if (!preData_) {
            node()->SetActive(false);
            return;
        }
        iconImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(preData_->scienceDefine->icon));
        const Ref<ScienceBlockData> opened = research.currentData;
        // The wording, all of or any of, follows the node held as currentData; with none the row
        // says any of.
        const bool all = opened && opened->conditionLevel.IsAnd;
        descriptionLbl->SetText(
            Format(Localized(Texts::NeedsTechnology),
                   LanguageManager::ToLanguage(all ? Texts::AllOfJoin : Texts::AnyOfJoin),
                   NameOf(preData_), data.needCount));
        ShowComplete(finish || preData_->level() >= data.needCount);
        break;
    }
    case Row::Type::OtherLearning: {
        // With finish set there is no other node, which gives 0 seconds and hides the row. The
        // same happens when nothing is being learned or its time has run out.
        otherData_ = finish ? nullptr : research.learningData();
        const int seconds =
            otherData_ && otherData_->learning ? std::max(0, ToInt(otherData_->needTime())) : 0;
        if (seconds <= 0) {
            node()->SetActive(false);
            return;
        }
        iconImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(otherData_->scienceDefine->icon));
        ShowOther(seconds);
        // The lambda cannot change what it captures by value, so the running count is a shared int
        // behind a reference. From 90 seconds the first tick shows 89, and the row hides itself
        // when the timer ends.
        const auto left = New<int>(seconds);
        countDownTimer_ = Timer::Repeat(static_cast<float>(seconds), 1,
                                        {this, [this, left] { ShowOther(--*left); }},
                                        {this, [this] { node()->SetActive(false); }});
        ShowComplete(false);
        break;
    }
    case Row::Type::Resource: {
        iconImg->SetSprite(UIUtils::GetItemIconByConfigID(data.id));
        const int have = Held(data.id);
        // The count after the UseScience bonus, reckoned as in SetSpecialLable, so that the row
        // and the gold price agree on what is short.
        const int need =
            UIUtils::ToBuffValue(data.needCount, AdditiveTypeDefine::UseScience, false);
        const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(data.id);
        const std::string name = item ? LanguageManager::ToLanguage(item->nameId) : "";
        if (finish) {
            descriptionLbl->SetText(name + "  " + UIUtils::ResourceFormat(need));
            ShowComplete(true);
        } else {
            descriptionLbl->SetText(name + "  " + UIUtils::ResourceFormat(have) + "/" +
                                    UIUtils::ResourceFormat(need));
            ShowComplete(need <= have);
        }
        break;
    }
    }
}

void ScienceScrollItem::ShowOther(int seconds) {
    descriptionLbl->SetText(
        Format(Localized(Texts::OtherResearchRunning), NameOf(otherData_), otherData_->level() + 1,
               UIUtils::ToTimespanFormatStrInShort(std::max(0, seconds), true)));
}

void ScienceScrollItem::ShowComplete(bool b) {
    completeObj->SetActive(b);
    uncompleteObj->SetActive(!b);
    gotBtn->node()->SetActive(!b);
}

void ScienceScrollItem::GotBtn() {
    const Handle<ScienceWindow> window = ScienceWindow::Open();
    switch (itemData.type) {
    case Row::Type::BuildLevel:
        Jumps::Open(
            "OpenBuildingLevelUpWindow",
            {.record = Manager<BuildingManager>().GetBuildingDataById(BuildingType::Academy)});
        break;
    case Row::Type::PreCondition:
        if (window && preData_) {
            // A prerequisite that is being learned right now opens in the window for running
            // research, any other in the one that starts it.
            const Ref<ScienceBlockData> running = Sciences().learningData();
            if (running == preData_) {
                window->ShowResearching(preData_);
            } else {
                window->ShowResearch(preData_);
            }
        }
        break;
    case Row::Type::OtherLearning:
        if (window && otherData_) {
            window->ShowResearching(otherData_);
        }
        break;
    case Row::Type::Resource:
        UIUtils::OpenResourceSupplyWindow(
            itemData.needCount, static_cast<wire::ItemResType>(itemData.id),
            {this, [](bool) {
                 if (const Handle<ScienceWindow> open = ScienceWindow::Open()) {
                     open->UpdateResearch();
                     open->UpdateData();
                 }
             }});
        break;
    }
}

void ScienceScrollItem::OnDisable() { TimerExtension::TryKill(countDownTimer_); }

void ScienceScrollInfo::OnEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        // The subscription lasts while the list is enabled. A change of resources fills the rows
        // afresh from the same data, as their counts and marks depend on what the player holds.
        player->resourceEvent.Add(
            WhileEnabled(), [this](const PlayerManager::Resources&) { SetData(datas, finish); });
    }
}

void ScienceScrollInfo::OnDisable() { HideAll(); }

// rows may be datas itself, as the resource event passes it, so datas must not be cleared before
// the assignment. Hidden rows stay in items for CreateItem to take again.
void ScienceScrollInfo::SetData(const List<ScienceScrollItemData>& rows, bool isFinish) {
    HideAll();
    datas = rows;
    finish = isFinish;
    for (const ScienceScrollItemData& row : rows) {
        CreateItem(row);
    }
}

// Takes the first hidden row or makes a new one. A row that hid itself in SetData is free again
// for the next entry of the same pass.
void ScienceScrollInfo::CreateItem(const ScienceScrollItemData& itemData) {
    Handle<ScienceScrollItem> item = items.Find(
        [](const Handle<ScienceScrollItem>& view) { return !view->node()->ActiveSelf(); });
    if (!item) {
        item = Instantiate(itemObj, scrollContent)->GetComponent<ScienceScrollItem>();
        items.Add(item);
    }
    // Switched on before SetData, which may switch the row off again; the other way round such a
    // row would show.
    item->node()->SetActive(true);
    item->SetData(itemData, finish);
    // A reused row keeps its old place among its siblings, so it is moved to the end to follow the
    // order of the data.
    item->node()->SetAsLastSibling();
}

void ScienceScrollInfo::HideAll() {
    for (const Handle<ScienceScrollItem>& item : items) {
        item->node()->SetActive(false);
    }
}

int ScienceResearhWindow::ResearchTime(const Ref<ScienceLevelDefine>& next) {
    return UIUtils::ToTimeWithBuffAndBuild(next->needTime, AdditiveTypeDefine::TimeScience,
                                           ResearchLand);
}

void ScienceResearhWindow::DoEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->resourceEvent.Add(WhileEnabled(),
                                  [this](const PlayerManager::Resources&) { UpdateGoldPrice(); });
    }
    Listen(Sciences().DataChange, &ScienceResearhWindow::UpdateData);
}

void ScienceResearhWindow::UpdateGoldPrice() {
    // A level past the table's last shows the top view, which has no price.
    if (scienceData && !scienceData->isMaxLevel() && nextLevelDefine) {
        SetSpecialLable();
    }
}

// Rows are asked for only where a level has one: level 0 has no current row and the top level no
// next one. A node at level 3 of 10 gets rows 3 and 4.
void ScienceResearhWindow::SetData(const Ref<ScienceBlockData>& data) {
    if (!data) {
        return;
    }
    scienceData = data;
    currentLevelDefine = data->level() > 0 ? LevelRow(data, data->level()) : nullptr;
    nextLevelDefine = data->isMaxLevel() ? nullptr : LevelRow(data, data->level() + 1);
    InitData();
}

void ScienceResearhWindow::InitData() {
    topInfo->SetData(scienceData, currentLevelDefine, nextLevelDefine);
    if (scienceData->isMaxLevel() || !nextLevelDefine) {
        ShowMax(true);
        return;
    }
    // itemDatas must be set before InitBottom, since the price is added up from its resource rows.
    itemDatas = Sciences().GetItemDatas(scienceData, nextLevelDefine);
    InitBottom();
    ShowMax(false);
    scrollInfo->SetData(itemDatas, false);
}

void ScienceResearhWindow::ShowMax(bool b) {
    maxLbl->SetActive(b);
    bottomObj->SetActive(!b);
    scrollInfo->node()->SetActive(!b);
}

void ScienceResearhWindow::InitBottom() {
    SetSpecialLable();
    normalNumLbl->SetText(
        UIUtils::ToTimespanFormatStrInShort(ResearchTime(nextLevelDefine), false));
}

// Works out the gold price of finishing at once: the worth of the missing resources plus that of
// the time, divided by the worth of one gold and rounded down. A shortage of 200 worth 0.5 each
// gives 100; with 50 for the time and gold worth 4, 150 / 4 is 37.5 and the price 37. needRes
// notes whether something is short, for the question in ReseaarchImmediatelyBtn.
void ScienceResearhWindow::SetSpecialLable() {
    float price = 0;
    needRes = false;
    for (const ScienceScrollItemData& row : itemDatas) {
        if (row.type != Row::Type::Resource) {
            continue;
        }
        const int have = Held(row.id);
        const int need = UIUtils::ToBuffValue(row.needCount, AdditiveTypeDefine::UseScience, false);
        // A surplus counts as 0, so plenty of one resource cannot make up for the lack of another.
        price += UIUtils::GetValueByID(row.id) * static_cast<float>(std::max(0, need - have));
        needRes = needRes || have < need;
    }
    price += TabtoyLoader::GlobalConfig()->timeToWorth *
             static_cast<float>(ResearchTime(nextLevelDefine));
    goldPrice = std::floor(price / UIUtils::GetValueByID(GoldId));
    specialNumLbl->SetText(UIUtils::GetItemNumNeedString(ToInt(goldPrice), GoldId, false));
}

// Asks for the node by its id again. SetData ignores a null answer, so the window then keeps what
// it shows.
void ScienceResearhWindow::UpdateData() {
    if (scienceData) {
        SetData(Sciences().GetDataById(scienceData->Id));
    }
}

void ScienceResearhWindow::ResearchBtn() { Research(ScienceManager::Research); }

void ScienceResearhWindow::ReseaarchImmediatelyBtn() {
    if (!scienceData) {
        return;
    }
    const std::string note = needRes ? Localized(Texts::PriceIncludesResources) : "";
    UIUtils::MsgWindowAsk(Format(Localized(Texts::ConfirmResearchAtOnce), ToInt(goldPrice), note,
                                 NameOf(scienceData)),
                          {this, [this] { ReseaarchImmediately(); }});
}

Task<> ScienceResearhWindow::ReseaarchImmediately() { co_await Research(ScienceManager::AtOnce); }

// Sends the request and waits for the answer. After a refusal the player gets a tip, finishing at
// once refreshes this window, and a normal start moves on to the window for running research.
Task<> ScienceResearhWindow::Research(int mode) {
    // Held locally, because DataChange may set scienceData to another object during the wait.
    const Ref<ScienceBlockData> node = scienceData;
    if (!node) {
        co_return;
    }
    const bool accepted = co_await Sciences().LearnScienceAsync(node->Id, mode);
    if (!accepted) {
        Tip(Texts::ResearchRefused, node);
        co_return;
    }
    if (mode == ScienceManager::AtOnce) {
        UpdateData();
        Tip(Texts::ResearchFinished, node);
        co_return;
    }
    Tip(Texts::ResearchStarted, node);
    // OldTop::Close closes the window on top, which can be this one, so from here on only the
    // local node is used.
    if (const auto window = UIManager::Instance().OpenWindow<ScienceResearhingWindow>(
            {.loadMaskLayer = true, .oldTop = OldTop::Close})) {
        window->SetData(node);
    }
}

void ScienceResearhingWindow::DoEnable() {
    Listen(Sciences().LearnComplete, &ScienceResearhingWindow::LearnComplete);
    Listen(Sciences().OnScienceSpeedUpChange, &ScienceResearhingWindow::UpdateData);
}

void ScienceResearhingWindow::SetData(const Ref<ScienceBlockData>& data) {
    if (!data) {
        return;
    }
    isComplete = false;
    scienceData = data;
    currentLevelDefine = data->level() > 0 ? LevelRow(data, data->level()) : nullptr;
    if (data->isMaxLevel()) {
        FinishWindow();
        Tip(Texts::ResearchAtMaximum, data);
        return;
    }
    nextLevelDefine = LevelRow(data, data->level() + 1);
    InitData();
}

void ScienceResearhingWindow::InitData() {
    researchLbl->SetText(Localized(Texts::Researching));
    topInfo->SetData(scienceData, currentLevelDefine, nextLevelDefine);
    itemDatas = Sciences().GetItemDatas(scienceData, nextLevelDefine);
    // true marks the requirements as met, since the research already runs, and makes the row about
    // other research hide itself.
    scrollInfo->SetData(itemDatas, true);
    SetCountDownTimer();
}

void ScienceResearhingWindow::SetCountDownTimer() {
    // CountDownComplete hides the time, so a countdown set anew has to show it again.
    time->node()->SetActive(true);
    countDown->SetTimeWithTarMilliTimestamp(scienceData->levelUpTime,
                                            {this, &ScienceResearhingWindow::OnTick});
}

// The slider shows the part of the time that has passed: with a needTime of 600 and 150000
// milliseconds left it stands at 1 - 150 / 600 = 0.75. A total of 0 gives a full slider instead of
// a division by zero.
void ScienceResearhingWindow::OnTick(std::int64_t milliseconds) {
    if (milliseconds <= 0) {
        slider->SetValue(1);
        CountDownComplete();
        return;
    }
    time->SetText(UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(milliseconds), false));
    const float total = nextLevelDefine ? static_cast<float>(nextLevelDefine->needTime) : 0.0F;
    slider->SetValue(total > 0 ? std::min(1.0F, 1 - static_cast<float>(milliseconds) / 1000 / total)
                               : 1);
}

// Marks the time as up but leaves the window open; LearnComplete or UpdateData closes it. Until
// then isComplete makes the speed-up and cancel buttons answer with a tip.
void ScienceResearhingWindow::CountDownComplete() {
    isComplete = true;
    time->node()->SetActive(false);
    researchLbl->SetText(Localized(Texts::ResearchTimeUp));
}

// A speed-up moves the end time, so the countdown is set again from the fresh node. A node that is
// gone or no longer being learned closes the window.
void ScienceResearhingWindow::UpdateData() {
    if (!scienceData) {
        return;
    }
    scienceData = Sciences().GetDataById(scienceData->Id);
    if (scienceData && scienceData->learning) {
        SetCountDownTimer();
    } else {
        FinishWindow();
    }
}

void ScienceResearhingWindow::SpeedBtn() {
    if (isComplete) {
        UIUtils::SimpleTips(Localized(Texts::ResearchAlreadyDone));
        return;
    }
    OpenSpeedUpWindow(New<ScienceSpeedUpMenu>(
        scienceData, Action<bool>{this, &ScienceResearhingWindow::SpeedMenuCallBack}));
}

// False comes after a speed-up that leaves time to run, and after a cancel from the menu; neither
// needs anything done here.
void ScienceResearhingWindow::SpeedMenuCallBack(bool done) {
    if (!done) {
        return;
    }
    Tip(Texts::ResearchFinished, scienceData);
    scienceData = Sciences().GetDataById(scienceData->Id);
    FinishWindow();
}

void ScienceResearhingWindow::CancleBtn() {
    if (isComplete) {
        UIUtils::SimpleTips(Localized(Texts::ResearchAlreadyDone));
        return;
    }
    UIUtils::MsgWindowAsk(Format(Localized(Texts::ConfirmCancelResearch), NameOf(scienceData)),
                          {this, [this] { Cancle(); }});
}

Task<> ScienceResearhingWindow::Cancle() {
    const Ref<ScienceBlockData> node = scienceData;
    if (co_await Sciences().LearnScienceAsync(node->Id, ScienceManager::Cancel)) {
        Tip(Texts::ResearchCancelled, node);
        FinishWindow();
    }
}

void ScienceResearhingWindow::LearnComplete() {
    if (scienceData) {
        Tip(Texts::ResearchFinished, scienceData);
    }
    FinishWindow();
}

// Members are initialised in the order of their declaration, so scienceData has to be declared
// before nextLevelDefine, whose row is looked up through it; data itself has been moved from by
// then.
ScienceSpeedUpMenu::ScienceSpeedUpMenu(Ref<ScienceBlockData> data, Action<bool> callback)
    : scienceData(std::move(data)),
      nextLevelDefine(
          ScienceManager::GetScienceLevelDefine(scienceData->Id, scienceData->level() + 1)),
      complete(std::move(callback)) {}

float ScienceSpeedUpMenu::TotalTime() const {
    return nextLevelDefine ? static_cast<float>(nextLevelDefine->needTime) : 0.0F;
}

int ScienceSpeedUpMenu::RemainingTime() const {
    return std::max(0, ToInt(scienceData->needTime()));
}

std::string ScienceSpeedUpMenu::ProductName() const { return NameOf(scienceData); }

std::string ScienceSpeedUpMenu::ProductNum() const {
    return Format("{0}/{1}", scienceData->level(), scienceData->scienceDefine->maxLevel);
}

// complete is emptied before it is run, so the end is reported once even if the callback leads
// back here.
void ScienceSpeedUpMenu::TimeOverCallBack() {
    if (complete) {
        const Action<bool> told = std::move(complete);
        complete = nullptr;
        told(true);
    }
}

// Gives true when the server's result is 2, whether or not the research is over. The callback
// hears true only if the time has run out as well.
Task<bool> ScienceSpeedUpMenu::SpeedUp(int propId, int num) {
    const Ref<wire::SC_ScienceSpeedup> reply =
        co_await Sciences().ScienceSpeedUp(scienceData->Id, propId, num, scienceData->level());
    if (!reply) {
        co_return false;
    }
    const bool ok = reply->result == 2;
    const Ref<ScienceBlockData> node = Sciences().GetDataById(scienceData->Id);
    const bool over = node && node->runOverNeedTime();
    if (complete) {
        // The callback is copied out first, so that it can still run after complete has been
        // cleared. While time is left complete is kept, to hear about the next speed-up.
        const Action<bool> told = complete;
        if (over) {
            complete = nullptr;
        }
        told(over && ok);
    }
    co_return ok;
}

Task<bool> ScienceSpeedUpMenu::Cancel() {
    if (!co_await Sciences().LearnScienceAsync(scienceData->Id, ScienceManager::Cancel)) {
        co_return false;
    }
    if (complete) {
        complete(false);
    }
    co_return true;
}

}  // namespace r47
