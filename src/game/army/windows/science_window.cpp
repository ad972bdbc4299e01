/*
 * Runs the research screen, from tab to tree to detail window. Choosing a tab stores its type and
 * gives that tab's technologies to the block manager, whose cells and lines draw themselves from
 * each technology's data. A click comes back as an id, and the state of that technology decides
 * which of two detail windows opens. When the science manager reports a change, the tab in view is
 * built again, so cells keep little state of their own beyond a timer for the free speed-up
 * button.
 */
#include "game/army/windows/science_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "game/army/windows/science_detail.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/army.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

ScienceManager& Research() { return Manager<ScienceManager>(); }

}  // namespace

R47_COMPONENT(ScienceItem, BlockItemBase);
R47_COMPONENT(ScienceLine, BlockLineBase);
R47_COMPONENT(ScienceWindow, WindowBase, Fields(tabs, leftBtn, rightBtn, scroll, blockManager),
              Methods(ReturnBtn, ToggleGroup));

// UpdateData takes the lock and the colour from this flag and does not work it out itself, so the
// flag has to be set before the cell is drawn.
void ScienceItem::SetIsActivity() { isActivity = Research().GetActivity(scienceData()); }

void ScienceItem::UpdateData() {
    const Ref<ScienceBlockData> node = scienceData();
    // A technology can still be marked as learning when its time has run out; it then counts as
    // not running here.
    const bool running = node->learning && !node->runOverNeedTime();
    if (lockImg) {
        lockImg->node()->SetActive(!isActivity && node->level() == 0);
    }
    if (effectObj) {
        effectObj->SetActive(running);
    }
    // Gray is for a technology neither learned nor learnable. One with a level that cannot go
    // further now is Light, so level 2 without activity is Light and level 0 without it is Gray.
    SetItemColor(isActivity           ? ColorType::Normal
                 : node->level() == 0 ? ColorType::Gray
                                      : ColorType::Light);
    const Ref<ScienceDefine>& row = node->scienceDefine;
    if (iconImg) {
        iconImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->icon));
    }
    if (nameLbl) {
        nameLbl->SetText(LanguageManager::ToLanguage(row->desId));
    }
    if (numLbl) {
        numLbl->SetText(Format("{0}/{1}", node->level(), row->maxLevel));
    }
    if (helpBtn) {
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        const bool inGuild = player && player->mPlayerData() && player->mPlayerData()->gangId >= 1;
        helpBtn->node()->SetActive(inGuild && !node->helped && running);
    }
    // Comes after the help button is set, because showing the free button hides the help button
    // again.
    ShowOrHideFreeBtn(node);
    // The cell is redrawn on every data change; without this each redraw would leave one more
    // timer running.
    TimerExtension::TryKill(timer_);
    // The check repeats because the free button can become due while the cell is merely on view,
    // with no data change to redraw it.
    timer_ = Timer::Repeat(std::max(0.0F, node->needTime()), 1,
                           {this, [this] { ShowOrHideFreeBtn(scienceData()); }});
}

void ScienceItem::ShowOrHideFreeBtn(const Ref<ScienceBlockData>& node) {
    bool show = false;
    if (node->learning && !node->runOverNeedTime()) {
        const Handle<BuffManager> buffs = FindManager<BuffManager>();
        const float free = buffs ? buffs->GetValueByType(AdditiveTypeDefine::KejiFreeTime) : 0.0F;
        // With 300 seconds free, a research that needs 320 more shows no button; at 300 it
        // appears, and at 0 it goes.
        show = free >= node->needTime() && node->needTime() > 0;
    }
    ShowFreeSpeedUpBtn(show);
}

void ScienceItem::ShowFreeSpeedUpBtn(bool show) {
    if (freeSpeedUpBtn) {
        freeSpeedUpBtn->node()->SetActive(show);
    }
    // The two buttons never show together, and the free one wins. Passing false leaves the help
    // button as UpdateData set it.
    if (show && helpBtn) {
        helpBtn->node()->SetActive(false);
    }
}

void ScienceItem::DoDisable() { TimerExtension::TryKill(timer_); }

void ScienceItem::HelpBtn() { AskHelp(); }

Task<> ScienceItem::AskHelp() {
    const bool asked = co_await Research().ScienceGangHelp(scienceData()->Id);
    UIUtils::SimpleTips(
        LanguageManager::ToLanguage(asked ? Texts::ScienceHelpAsked : Texts::ScienceHelpRefused));
    // A refused request leaves the button in place, so the player can ask again.
    if (asked && helpBtn) {
        helpBtn->node()->SetActive(false);
    }
}

void ScienceItem::FreeSpeedUpBtn() { SpeedUpFree(); }

Task<> ScienceItem::SpeedUpFree() {
    const Ref<ScienceBlockData> node = scienceData();
    co_await Research().ScienceSpeedUp(node->Id, 0, 0, node->level());
}

bool ScienceLine::IsGray() {
    if (fromList.IsEmpty() || toList.IsEmpty()) {
        return true;
    }
    const auto unlearned = [](const Ref<BlockDataBase>& data) {
        return data.As<ScienceBlockData>()->level() == 0;
    };
    if (fromList.Values().All(unlearned)) {
        return true;
    }
    // One learned start is enough to get here. With starts at levels 0 and 2, an end at level 0
    // lights the line if it is learnable, and keeps it gray if it is not.
    const ScienceManager& research = Research();
    return toList.Values().All([&](const Ref<BlockDataBase>& data) {
        return unlearned(data) && !research.GetActivity(data.As<ScienceBlockData>());
    });
}

Handle<ScienceWindow> ScienceWindow::Open() {
    return UIManager::Instance().FindWindow<ScienceWindow>();
}

void ScienceWindow::DoEnable() {
    blockManager->OnClick = {this, &ScienceWindow::OpenDetailView};
    Listen(Research().DataChange, &ScienceWindow::UpdateData);
    // The listeners must be in place before UpdateData below, which may fill the tree only by
    // switching a tab on. Changing tabs also notifies the tab that goes off, hence the check of
    // `on`.
    for (int i = 0; i < tabs.Count(); ++i) {
        tabs[i]->onValueChanged.Add(WhileEnabled(), [this, i](bool on) {
            if (on) {
                ToggleGroup(i + 1);
            }
        });
    }
    UpdateData();
}

void ScienceWindow::ShowData() { UpdateData(); }

void ScienceWindow::DynamicCall(const List<std::string>& parameters) {
    WindowBase::DynamicCall(parameters);
    ShowData();
}

void ScienceWindow::UpdateData() {
    // Types count from 1 and tabs from 0. A type without a tab still gets its tree, by calling
    // ToggleGroup directly.
    const int index = static_cast<int>(type) - 1;
    if (!tabs.HasIndex(index)) {
        ToggleGroup(static_cast<int>(type));
        return;
    }
    // The tab that is on already is built again too.
    if (tabs[index]->IsOn()) {
        ToggleGroup(static_cast<int>(type));
    } else {
        tabs[index]->SetOn(true);
    }
}

void ScienceWindow::ToggleGroup(int tab) {
    type = static_cast<ScienceType>(tab);
    blockManager->SetData(Research().GetListByType(tab));
}

void ScienceWindow::OpenDetailView(int id) {
    const Ref<ScienceBlockData> node = Research().GetDataById(id);
    // Both copies of the selection are written before the null check, so an unknown id clears them
    // and opens nothing.
    currentData = node;
    Research().currentData = node;
    if (!node) {
        return;
    }
    if (node->learning && !node->runOverNeedTime()) {
        ShowResearching(node);
    } else {
        ShowResearch(node);
    }
}

void ScienceWindow::ShowResearch(const Ref<ScienceBlockData>& scienceData) {
    if (const auto window = UIManager::Instance().OpenWindow<ScienceResearhWindow>(Unmasked)) {
        window->SetData(scienceData);
    }
}

void ScienceWindow::ShowResearching(const Ref<ScienceBlockData>& scienceData) {
    if (const auto window = UIManager::Instance().OpenWindow<ScienceResearhingWindow>(Unmasked)) {
        window->SetData(scienceData);
    }
}

// Goes by currentData, which a change of tab leaves as it is.
void ScienceWindow::UpdateResearching() { ShowResearching(currentData); }

void ScienceWindow::OpenWindowWithScienceId(int scienceId) {
    // Moving first puts the right tab behind the detail window. For an unknown id the move closes
    // this screen and the next call opens nothing.
    MoveToScience(scienceId);
    OpenDetailView(scienceId);
}

Handle<Node> ScienceWindow::MoveToScience(int scienceId) {
    const Ref<ScienceBlockData> node = Research().GetDataById(scienceId);
    if (!node) {
        FinishWindow();
        return nullptr;
    }
    const int bigType = node->scienceDefine->bigType;
    type = static_cast<ScienceType>(bigType);
    // Builds the technology's tab, which has to happen before its cell can be looked up at the
    // end.
    UpdateData();
    // Bring the node's column into view: its share of the tab's widest column.
    const float widest = Research().maxWidth.GetOr(bigType);
    // A node at x 500 in a tab 2000 wide scrolls to 0.25. A tab with no known width scrolls to its
    // start.
    const float share = widest > 0 ? node->pos.x / widest : 0;
    scroll->SetNormalizedPosition({std::clamp(share, 0.0F, 1.0F), scroll->NormalizedPosition().y});
    return blockManager->GetObjByData(node);
}

void ScienceWindow::ReturnBtn() { UIManager::Instance().FinishWindow<ScienceWindow>(); }

void ScienceWindow::Update() {
    if (!scroll || !scroll->content) {
        return;
    }
    const float x = scroll->NormalizedPosition().x;
    // Moves of less than a hundredth are ignored to spare the arrows. Since scrollX_ starts at -1,
    // the first pass sets them even at position 0.
    if (std::abs(x - scrollX_) < 0.01F) {
        return;
    }
    scrollX_ = x;
    leftBtn->SetActive(x > 0.1F);
    const Handle<Node> viewport = scroll->viewport ? scroll->viewport : scroll->node();
    // With a viewport of 1000 and content of 3000, the arrow shows until x reaches about 0.67.
    // Content no wider than the viewport never shows it.
    rightBtn->SetActive(viewport->Size().x < (1 - x) * scroll->content->Size().x);
}

}  // namespace r47
