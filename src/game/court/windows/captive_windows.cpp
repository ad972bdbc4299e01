/*
 * Shows the captives in the prison and sends the player's orders to release, ransom or behead
 * them. CaptiveWindow registers with CaptiveManager, asks for the captives once that is confirmed,
 * and rebuilds its list from the mirror it is told. Choosing a captive marks his row and loads his
 * model; until the load ends no other can be chosen. The ransom and beheading windows are handed
 * the chosen entry and the prison's level, and work out their figures from formulas. Countdowns
 * share one pattern: Update puts the seconds left into a bindable property, whose handler draws
 * them.
 */
#include "game/court/windows/captive_windows.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/officials.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/formula/void_lisp.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/jumps.h"
#include "game/court/captive_manager.h"
#include "texts/court.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(CaptiveHeroListItem, Component,
              Fields(HeroShowView, SelectImg, EscapCountDownSlider, EscapCountDownText,
                     PlayerNameText),
              Methods(Onclick));
R47_COMPONENT(CaptiveWindowView, Component,
              Fields(LeftListView, ReleaseButton, ExcutButton, RansomButton, HeroNameText,
                     HeroLevelText, CutHeadTimeSlider, CutHeadTimeText, CutDetailButton,
                     WaitForRansomButton, PrisonerMaxText, HeroPlayerNameText,
                     HeroPlayerDetailButton, LoadingHero, RenderTextureTool, Empty, NotEmpty,
                     CancelRansomButton));
R47_COMPONENT(CaptiveWindow, WindowBase, Fields(View),
              Methods(OnClose, OnExcut, OnRansom, OnCancelRansom, OnRelease, OnCutDetail,
                      OnOwnerDetail));
R47_COMPONENT(CaptiveHeroInfoBse, Component, Fields(PlayerName, HeroShow, AttrObjList));
R47_COMPONENT(CaptiveRansonWindow, WindowBase,
              Fields(ExpMin, ExpMax, Heroinfo, Slider, LevelAddNum, HeroStarNum),
              Methods(OnRansomButtonClicked, OnCancel));
R47_COMPONENT(ExecutionHeroWindow, WindowBase,
              Fields(Exp, HeroIfo, CaptiveTime, HeroLvTime, ExcutTimeToCut, ExcutTime, BuffText,
                     TimeCountDownSlider, CutButton, CancelCutButton, BackButton),
              Methods(OnCutButtonClick, OnCutCancelButtonClicked, OnCancelButtonClick));
R47_COMPONENT(CaptiveBuilding, CityBuildBase);

namespace {

// The building id under which ReFresh looks up the prison's level.
constexpr int PrisonBuilding = 1009;

CaptiveManager& Captives() { return Manager<CaptiveManager>(); }

// The answer to a captive's ransom or execution, which a window asked for: done, it says so in
// `done` and the window goes; refused, the window stays.
void Answered(WindowBase& window, const Any& message, int done) {
    // Other messages the manager tells the window pass through here without effect.
    if (!message.Is<CaptiveMethodBack>()) {
        return;
    }
    if (message.As<CaptiveMethodBack>().IsSuc) {
        UIUtils::SimpleTips(Localized(done));
        // The beheading window finishes itself right after sending its order, so it may have left
        // the stack before the answer arrives; the tip is shown either way.
        if (window.IsOnStack()) {
            window.FinishWindow();
        }
    } else {
        UIUtils::SimpleTips(Localized(Texts::CaptiveActionFailed));
    }
}

std::string TimeText(int seconds) { return UIUtils::ToTimespanFormatStrInShort(seconds, false); }

// The share of the time already passed, for a slider: 600 in all with 150 left gives about 0.75.
// The added 0.01 keeps the division defined when the whole is 0; with 0 left that gives 1.
float Filled(int whole, int left) {
    const float all = static_cast<float>(whole) + 0.01F;
    return (all - static_cast<float>(left)) / all;
}

// Null when the hero table lacks the captive's hero id, so callers must check.
Ref<HeroDefine> HeroOf(const Ref<CaptivDataEntity>& entity) {
    return TabtoyLoaderExtension::ToHeroDefine.Find(entity->CaptiveData->enemyHeroId);
}

// Matches on the grade in the hero's config row, not on the star the captive himself carries. Null
// when either the hero or a row for his grade is missing.
Ref<HeroStarLevelDefine> GradeOf(const Ref<CaptivDataEntity>& entity) {
    const Ref<HeroDefine> hero = HeroOf(entity);
    return hero ? TabtoyLoader::Config().HeroStarLevel.Find(
                      [&](const Ref<HeroStarLevelDefine>& row) { return row->star == hero->grade; })
                : nullptr;
}

// Null when the table has no row for the level; the beheading window then counts its time as 0.
Ref<BuildingCellDefine> CellOf(int level) {
    return TabtoyLoader::Config().BuildingCell.Find(
        [&](const Ref<BuildingCellDefine>& row) { return row->level == level; });
}

// A formula of the template; 0 for one that does not evaluate.
double Evaluate(const std::string& formula,
                std::initializer_list<std::pair<const char*, double>> values) {
    // The names must be bound before Eval, since the formula refers to them. A null result counts
    // as 0 just like an exception, but only the exception is logged.
    try {
        VoidLisp lisp;
        for (const auto& [name, value] : values) {
            lisp.AddValueNumber(name, value);
        }
        const Ref<Met> result = lisp.Eval(formula);
        return result ? result->Num : 0;
    } catch (const std::exception& error) {
        Log::Error(Format("The formula {0} does not evaluate: {1}", formula, error.what()));
        return 0;
    }
}

}  // namespace

// -- The list ------------------------------------------------------------------------------------

void CaptiveHeroListItem::OnEnable() {
    // Cleared first so that a row enabled again does not end up with two handlers drawing the same
    // seconds.
    escapCountDownTime_.OnValueChanged.Clear();
    escapCountDownTime_.OnValueChanged.Add(WhileEnabled(),
                                           [this](int, int seconds) { OnEscape(seconds); });
}

void CaptiveHeroListItem::SetData(const Ref<CaptiveHeroListData>& data) {
    data_ = data;
    if (!data) {
        return;
    }
    const Ref<wire::CaptiveData>& captive = data->CaptiveDataEntity->CaptiveData;
    // The mark is worked out only here, so a change of selection shows only once DrawList has
    // passed the rows through SetData again.
    SelectImg->SetActive(data->Window && data->Window->SelectedHero() == data);
    PlayerNameText->SetText(captive->enemyName);
    HeroShowView->SetHero(captive->enemyHeroId, captive->star);
    escapCountDownTime_.SetValue(data->CaptiveDataEntity->EscapeLeft());
    // The slider depends on the captive's runTime as well as on the seconds, so the row is drawn
    // at once even if the new captive has the same seconds left as the one before.
    escapCountDownTime_.invokeThisValue();
}

void CaptiveHeroListItem::Update() {
    if (data_) {
        escapCountDownTime_.SetValue(data_->CaptiveDataEntity->EscapeLeft());
    }
}

void CaptiveHeroListItem::OnEscape(int seconds) {
    // Below zero the row keeps the last time it drew; it leaves the list only when a new mirror is
    // drawn.
    if (seconds < 0 || !data_) {
        return;
    }
    EscapCountDownText->SetText(TimeText(seconds));
    EscapCountDownSlider->SetValueWithoutNotify(
        Filled(data_->CaptiveDataEntity->CaptiveData->runTime, seconds));
}

void CaptiveHeroListItem::Onclick() {
    if (data_ && data_->Window) {
        data_->Window->SetSelectedHero(data_);
    }
}

// -- The prison ----------------------------------------------------------------------------------

void CaptiveWindow::DoEnable() {
    // The handlers are in place before the window registers with the manager, because the answer
    // can lead through ReFresh to a model load, and the loading sign is switched only by this
    // handler.
    loadingHeroModel_.OnValueChanged.Clear();
    loadingHeroModel_.OnValueChanged.Add(
        WhileEnabled(), [this](bool, bool loading) { View->LoadingHero->SetActive(loading); });
    cutHeadCountDown_.OnValueChanged.Clear();
    cutHeadCountDown_.OnValueChanged.Add(WhileEnabled(),
                                         [this](int, int seconds) { OnCutHead(seconds); });
    Captives().Tell(MesListener{.Listener = this, .IsAdd = true}, this);
}

void CaptiveWindow::DoDisable() {
    // FindManager is used here rather than Captives() so that closing copes with a manager that is
    // no longer there.
    if (const Handle<CaptiveManager> manager = FindManager<CaptiveManager>()) {
        manager->Tell(MesListener{.Listener = this, .IsAdd = false}, this);
    }
}

void CaptiveWindow::Tell(const Any& message, const Handle<ISimActor>&) {
    if (!message) {
        return;
    }
    if (message.Is<Ref<CaptivDataIfoEntity>>()) {
        ReFresh(message.As<Ref<CaptivDataIfoEntity>>());
    } else if (message.Is<CaptiveMethodBack>()) {
        const CaptiveMethodBack back = message.As<CaptiveMethodBack>();
        // Only a release is reported here; the ransom and beheading windows report their own
        // answers through Answered.
        if (back.MethodType == CaptiveMethod::Release) {
            UIUtils::SimpleTips(
                Localized(back.IsSuc ? Texts::CaptiveReleased : Texts::CaptiveReleaseRefused));
        }
    } else if (message.Is<Ref<wire::SC_CaptiveResult>>()) {
        // A beheading gets a tip and a ransom passes silently; any other type is unexpected here
        // and throws.
        const int type = message.As<Ref<wire::SC_CaptiveResult>>()->ctrType;
        if (type == CaptiveMethod::Excut) {
            UIUtils::SimpleTips(Localized(Texts::CaptiveBeheaded));
        } else if (type != CaptiveMethod::Ransom) {
            throw RangeError(Format("SC_CaptiveResult.ctrType {0}", type));
        }
    } else if (message.Is<CaptiveManager::Mes>()) {
        // The captives are asked for only after the manager confirms the listener, so that the
        // window is already registered when the data comes.
        if (message.As<CaptiveManager::Mes>() == CaptiveManager::Mes::ListenAddSuc) {
            Captives().Tell(AskCaptiveInfoMes{}, this);
        }
    }
}

void CaptiveWindow::ReFresh(const Ref<CaptivDataIfoEntity>& mirror) {
    if (!mirror) {
        return;
    }
    // Level 1 stands when the building manager or the prison itself cannot be found. The level is
    // read before the check for a loading model, so it is up to date even when the redraw is put
    // off.
    CellBuildingLevel = 1;
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>()) {
        if (const Ref<CityBuilding> prison = buildings->GetBuildingDataById(PrisonBuilding)) {
            CellBuildingLevel = prison->buildingData->level;
        }
    }
    // While a model loads the redraw waits for it, so that the buttons never act on a captive
    // whom the list no longer holds.
    if (LoadingModel()) {
        // Only the newest mirror is kept: if two arrive during one load, the second replaces the
        // first and is the only one drawn.
        pending_ = mirror;
        UIUtils::SimpleTips(Localized(Texts::CaptiveModelLoading));
        return;
    }
    // Cleared before drawing, because the selection below starts another load whose end looks at
    // pending_ again; a mirror left there would be redrawn after every load without end.
    pending_ = nullptr;
    heroList_.Clear();
    for (const Ref<CaptivDataEntity>& entity : mirror->AllData) {
        heroList_.Add(Share(CaptiveHeroListData{.CaptiveDataEntity = entity, .Window = this}));
    }
    View->Empty->SetActive(heroList_.IsEmpty());
    View->NotEmpty->SetActive(!heroList_.IsEmpty());
    // Captives held against the prison's limit, such as 3/10; the limit reads 0 when the mirror
    // carries no CaptiveDataIfo.
    View->PrisonerMaxText->SetText(
        Format("{0}/{1}", heroList_.Count(),
               mirror->CaptiveDataIfo ? mirror->CaptiveDataIfo->prisonerMax : 0));
    // Every redraw makes new entries, so the choice goes back to the first captive.
    // SetSelectedHero draws the list itself, which is why only the empty case calls DrawList.
    if (!heroList_.IsEmpty()) {
        SetSelectedHero(heroList_[0]);
    } else {
        selectedHero_ = nullptr;
        DrawList();
    }
}

void CaptiveWindow::SetSelectedHero(const Ref<CaptiveHeroListData>& hero) {
    // One flag covers all loads. If a second could start, the first to finish would clear the flag
    // while the other was still running.
    if (LoadingModel()) {
        UIUtils::SimpleTips(Localized(Texts::CaptiveModelLoading));
        return;
    }
    // Set before DrawList, since each row compares itself with SelectedHero to decide on its mark.
    selectedHero_ = hero;
    DrawList();
    ShowPanel(hero);
}

void CaptiveWindow::DrawList() {
    rows_.Begin(View->LeftListView);
    for (const Ref<CaptiveHeroListData>& hero : heroList_) {
        rows_.Take()->SetData(hero);
    }
    rows_.End();
}

// The entry is taken by value so that the coroutine holds it across the wait, whatever becomes of
// the list; `captive` refers into it. The window is held as a handle because it may be destroyed
// before the model is ready.
Task<> CaptiveWindow::ShowPanel(Ref<CaptiveHeroListData> hero) {
    const Handle<CaptiveWindow> self = this;
    const Ref<wire::CaptiveData>& captive = hero->CaptiveDataEntity->CaptiveData;
    View->HeroPlayerNameText->SetText(captive->enemyName);
    const Ref<HeroDefine> row = HeroOf(hero->CaptiveDataEntity);
    if (!row) {
        Log::Error(Format("config hero not exit in table,HeoroId{0}", captive->enemyHeroId));
        co_return;
    }
    // The groups are switched through the parents of their controls, two levels up for the
    // actions, so moving these nodes in the scene changes what is hidden.
    const Handle<Node> waiting = View->WaitForRansomButton->node()->Parent();
    const Handle<Node> counting = View->CutHeadTimeText->node()->Parent();
    const Handle<Node> actions = View->ExcutButton->node()->Parent()->Parent();
    waiting->SetActive(false);
    counting->SetActive(false);
    actions->SetActive(false);
    // All three groups are off at this point, so exactly one comes on: the actions for a captive
    // with nothing pending, the wait for a ransom, or the beheading countdown.
    switch (captive->state) {
    case wire::CaptiveState::CtNull:
        actions->SetActive(true);
        break;
    case wire::CaptiveState::CtRansom:
        waiting->SetActive(true);
        break;
    case wire::CaptiveState::CtCutHead:
        counting->SetActive(true);
        break;
    default:
        Log::Error(
            Format("A captive in state {0} cannot be shown", static_cast<int>(captive->state)));
        co_return;
    }
    View->HeroLevelText->SetText("Lv." + ToString(captive->star));
    View->HeroNameText->SetText(LanguageManager::ToLanguage(row->nameId));
    // Set only after both early returns above; a return with the flag raised would leave the
    // window refusing every choice and redraw.
    loadingHeroModel_.SetValue(true);
    co_await View->RenderTextureTool->SetModelAsync(row->model, 1, false, false);
    if (!self) {
        co_return;
    }
    // Must come before the redraw below: with the flag still up, ReFresh would only store the
    // mirror as pending again.
    self->loadingHeroModel_.SetValue(false);
    // What came while it loaded is drawn now.
    if (const Ref<CaptivDataIfoEntity> pending = self->pending_) {
        self->ReFresh(pending);
    }
}

void CaptiveWindow::Update() {
    // Only a captive awaiting his beheading has a countdown on the panel, so the others leave the
    // property alone.
    if (selectedHero_ &&
        selectedHero_->CaptiveDataEntity->CaptiveData->state == wire::CaptiveState::CtCutHead) {
        cutHeadCountDown_.SetValue(selectedHero_->CaptiveDataEntity->CutHeadLeft());
    }
}

void CaptiveWindow::OnCutHead(int seconds) {
    if (seconds < 0 || !selectedHero_) {
        return;
    }
    View->CutHeadTimeSlider->SetValueWithoutNotify(
        Filled(selectedHero_->CaptiveDataEntity->CaptiveData->ctrlWholeTime, seconds));
    View->CutHeadTimeText->SetText(TimeText(seconds));
}

void CaptiveWindow::OnExcut() {
    if (const Handle<ExecutionHeroWindow> window =
            UIManager::Instance().OpenWindow<ExecutionHeroWindow>(PopUp)) {
        // False opens the view that orders a beheading, while OnCutDetail passes true for the view
        // of one under way. The choice may be null, which Show accepts.
        window->Show(selectedHero_, false, CellBuildingLevel);
    }
}

void CaptiveWindow::OnCutDetail() {
    if (const Handle<ExecutionHeroWindow> window =
            UIManager::Instance().OpenWindow<ExecutionHeroWindow>(PopUp)) {
        window->Show(selectedHero_, true, CellBuildingLevel);
    }
}

void CaptiveWindow::OnRansom() {
    if (const Handle<CaptiveRansonWindow> window =
            UIManager::Instance().OpenWindow<CaptiveRansonWindow>(PopUp)) {
        window->Show(selectedHero_, CellBuildingLevel);
    }
}

void CaptiveWindow::OnCancelRansom() {
    if (selectedHero_) {
        Captives().Tell(
            wire::CS_Captive{
                .ctrlType = CaptiveMethod::CancelRansom,
                .generateId = selectedHero_->CaptiveDataEntity->CaptiveData->generateId},
            this);
    }
}

void CaptiveWindow::OnRelease() {
    if (!selectedHero_) {
        UIUtils::SimpleTips(Localized(Texts::CaptiveNoneChosen));
        return;
    }
    // The id is taken before the question is put, so a redraw that changes the selection while the
    // player decides cannot turn the release on another captive.
    const std::int64_t id = selectedHero_->CaptiveDataEntity->CaptiveData->generateId;
    UIUtils::MsgWindowAsk(
        Localized(Texts::CaptiveAskRelease),
        {WhileEnabled(), [this, id] {
             Captives().Tell(wire::CS_Captive{.ctrlType = CaptiveMethod::Release, .generateId = id},
                             this);
         }});
}

void CaptiveWindow::OnOwnerDetail() {
    if (selectedHero_) {
        Jumps::Open("OpenPlayerInfoWindow",
                    {.texts = {ToString(selectedHero_->CaptiveDataEntity->CaptiveData->enemyId)}});
    }
}

// -- The summary, the ransom and the beheading ---------------------------------------------------

void CaptiveHeroInfoBse::Show(const Ref<CaptivDataEntity>& entity) {
    const Ref<wire::CaptiveData>& captive = entity->CaptiveData;
    HeroShow->SetHero(captive->enemyHeroId, captive->star);
    PlayerName->SetText(captive->enemyName);
    // The shorter list sets the count: with five rows and three properties, three rows are filled
    // and two stay as they are.
    for (int k = 0; k < AttrObjList.Count() && k < captive->property.Count(); ++k) {
        const Handle<Node>& row = AttrObjList[k];
        // Both Child(0) and Child(1) are read below, so a row with fewer children is passed over.
        if (row->ChildCount() < 2) {
            continue;
        }
        const Ref<PropertyDefine> property =
            TabtoyLoaderExtension::PropertyById.Find(captive->property[k]->key);
        if (const Handle<Label> name = row->Child(0)->GetComponent<Label>()) {
            // A property missing from the table gets a blank name, though its value is still
            // shown.
            name->SetText(property ? LanguageManager::ToLanguage(property->nameId) : "");
        }
        if (const Handle<Label> value = row->Child(1)->GetComponent<Label>()) {
            value->SetText(ToString(captive->property[k]->value));
        }
    }
}

// Both formulas see the same two values, and the cast cuts toward zero, so 120.9 becomes 120.
// Results of 500 and 300 come back as 300 and 500. A formula that fails counts as 0 and can so
// become the lower bound.
std::pair<int, int> CaptiveRansonWindow::Bounds(const std::string& expMin,
                                                const std::string& expMax, int cellLevelMoney,
                                                int heroStarMoney) {
    const auto eval = [&](const std::string& formula) {
        return static_cast<int>(Evaluate(
            formula, {{"cellLevelMoney", cellLevelMoney}, {"heroStarMoney", heroStarMoney}}));
    };
    const int low = eval(expMin);
    const int high = eval(expMax);
    // Formulas that cross give the one value that both allow.
    return {std::min(low, high), std::max(low, high)};
}

void CaptiveRansonWindow::Show(const Ref<CaptiveHeroListData>& data, int cellBuildingLevel) {
    data_ = data;
    const Ref<BuildingCellDefine> cell = TabtoyLoaderExtension::CellByLevel.Find(cellBuildingLevel);
    // A missing row is logged but does not stop the window: the formulas get 0 for cellLevelMoney
    // and the label shows the level that was passed in.
    if (!cell) {
        Log::Error("BuildingCell中找不到level为{0}的数据", cellBuildingLevel);
    }
    const Ref<HeroStarLevelDefine> grade = data ? GradeOf(data->CaptiveDataEntity) : nullptr;
    const auto [low, high] =
        Bounds(ExpMin, ExpMax, cell ? cell->money : 0, grade ? grade->shujin : 0);
    // The offer starts at the upper bound, so pressing the button without touching the slider
    // sends that sum. Later moves reach `money` through OnDataChanged, for which the slider is
    // given this window.
    money = high;
    Slider->Set(low, high, this, high, 1);
    if (data) {
        Heroinfo->Show(data->CaptiveDataEntity);
    }
    LevelAddNum->SetText(ToString(cell ? cell->level : cellBuildingLevel));
    HeroStarNum->SetText(ToString(grade ? grade->shujin : 0) + "%");
}

// The window stays open after sending; Answered closes it once the manager reports success, so a
// refused offer can be changed and sent again.
void CaptiveRansonWindow::OnRansomButtonClicked() {
    if (data_) {
        Captives().Tell(
            wire::CS_Captive{.ctrlType = CaptiveMethod::Ransom,
                             .generateId = data_->CaptiveDataEntity->CaptiveData->generateId,
                             .money = money},
            this);
    }
}

void CaptiveRansonWindow::Tell(const Any& message, const Handle<ISimActor>&) {
    Answered(*this, message, Texts::CaptiveRansomSet);
}

void ExecutionHeroWindow::Show(const Ref<CaptiveHeroListData>& data, bool isInCutting,
                               int cellBuildingLevel) {
    isCutting_ = isInCutting;
    data_ = data;
    // The two views share one window: ordering shows the cut and back buttons with the time it
    // will take, while a beheading under way shows the cancel button and the countdown.
    CutButton->node()->Parent()->SetActive(!isInCutting);
    BackButton->SetActive(!isInCutting);
    ExcutTimeToCut->node()->Parent()->SetActive(!isInCutting);
    CancelCutButton->node()->Parent()->SetActive(isInCutting);
    TimeCountDownSlider->node()->Parent()->SetActive(isInCutting);
    // Show may run again on the same window in the other view, so the old handler goes first; only
    // the countdown view adds one.
    timeCoutDown_.OnValueChanged.Clear();
    if (isInCutting) {
        timeCoutDown_.OnValueChanged.Add(WhileEnabled(),
                                         [this](int, int seconds) { OnCountDown(seconds); });
    }
    if (!data) {
        return;
    }
    HeroIfo->Show(data->CaptiveDataEntity);
    const Ref<BuildingCellDefine> cell = CellOf(cellBuildingLevel);
    const Ref<HeroStarLevelDefine> grade = GradeOf(data->CaptiveDataEntity);
    CaptiveTime->SetText(TimeText(cell ? cell->cutheadTime : 0));
    HeroLvTime->SetText(TimeText(grade ? grade->killtime : 0));
    const Ref<CommonBuffDefine> buff =
        grade ? TabtoyLoaderExtension::ToCommonBuffDefines.Find(grade->zhantouBuff) : nullptr;
    BuffText->SetText(buff ? LanguageManager::ToLanguage(buff->psId) : "");
    // A missing level or grade row enters the formula as 0, and the result is cut to whole
    // seconds, 90.7 to 90.
    const double seconds = Evaluate(Exp, {{"cellLevelTime", cell ? cell->cutheadTime : 0},
                                          {"heroStarTime", grade ? grade->killtime : 0}});
    ExcutTimeToCut->SetText(TimeText(static_cast<int>(seconds)));
    if (isInCutting) {
        timeCoutDown_.SetValue(data->CaptiveDataEntity->CutHeadLeft());
        // Draws the first count without waiting for a change. If the time is already below zero,
        // OnCountDown closes the window at once.
        timeCoutDown_.invokeThisValue();
    }
}

void ExecutionHeroWindow::DoDisable() { timeCoutDown_.OnValueChanged.Clear(); }

void ExecutionHeroWindow::Update() {
    if (isCutting_ && data_) {
        timeCoutDown_.SetValue(data_->CaptiveDataEntity->CutHeadLeft());
    }
}

void ExecutionHeroWindow::OnCountDown(int seconds) {
    // Zero is still drawn; the window closes only when the count falls below it. data_ needs no
    // check afterwards, since Show and Update set the count only when it is there.
    if (seconds < 0) {
        FinishWindow();
        return;
    }
    ExcutTime->SetText(TimeText(seconds));
    TimeCountDownSlider->SetValueWithoutNotify(
        Filled(data_->CaptiveDataEntity->CaptiveData->ctrlWholeTime, seconds));
}

void ExecutionHeroWindow::OnCutButtonClick() {
    if (data_) {
        Captives().Tell(
            wire::CS_Captive{.ctrlType = CaptiveMethod::Excut,
                             .generateId = data_->CaptiveDataEntity->CaptiveData->generateId},
            this);
    }
    // Closes without waiting for the answer, unlike the ransom window, and also when there was no
    // captive to send an order for.
    FinishWindow();
}

void ExecutionHeroWindow::OnCutCancelButtonClicked() {
    if (data_) {
        Captives().Tell(
            wire::CS_Captive{.ctrlType = CaptiveMethod::CancelCutHead,
                             .generateId = data_->CaptiveDataEntity->CaptiveData->generateId},
            this);
    }
    FinishWindow();
}

void ExecutionHeroWindow::Tell(const Any& message, const Handle<ISimActor>&) {
    Answered(*this, message, Texts::CaptiveExecutionOrdered);
}

// Nothing is handed to the window, as it asks for the captives itself once it is enabled.
void CaptiveBuilding::FunctionBtnClick_3() { UIManager::Instance().OpenWindow<CaptiveWindow>(); }

}  // namespace r47
