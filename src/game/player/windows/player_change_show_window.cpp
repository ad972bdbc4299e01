/*
 * Shows the avatars as a draggable row of figures and passes the confirmed one to PlayerManager.
 * InitShow, run from OnStart, builds and measures the row; from then on Update moves it by state_:
 * a press switches to ControlByScroll, a release or an arrow goes through SetPIndex to
 * ControlByAuto, and the row comes to rest in InStatic. The touch panel moves in world units and
 * Content in local ones, so positions are converted by the ratio of elemWidth_ to elemWorldWidth_.
 */
#include "game/player/windows/player_change_show_window.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "game/common/player/player_manager.h"
#include "texts/player.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

std::string CurrentAvatar() {
    const Ref<wire::PlayerData> data = Manager<PlayerManager>().mPlayerData();
    return data ? data->avatar : "";
}

void TintAll(const Handle<Node>& figure, Color color) {
    for (const Handle<Graphic>& graphic : figure->GetComponentsInChildren<Graphic>(Search::All)) {
        graphic->SetColor(color);
    }
}

}  // namespace

R47_COMPONENT(PlayerChangeShowWindow, WindowBase,
              Fields(RightButton, LeftNutton, Content, ModImg, TouchablePanel, ChangeShowButton,
                     LeftMark, RightMark, GoldText, GoldIcon, CenterItem),
              Optional(SpineScale, SpineLocalPosition, NotCenterColor, CenterScale,
                       AutoMoveSpeedPerPixel),
              Methods(ButtonClicek, OnChangeButtonClicked, OnCloseAction));

void PlayerChangeShowWindow::OnStart() { InitShow(); }

void PlayerChangeShowWindow::InitShow() {
    // The setting is split at the colon into item id and amount: "10:200" would give the icon of
    // item 10 and the text "200". An id that is missing or does not parse becomes 0.
    const List<std::string> price = Split(TabtoyLoader::GlobalConfig()->changeAvatarConsume, ':');
    const int priceItem = TryParseInt(price.GetOr(0)).value_or(0);
    GoldIcon->SetSprite(UIUtils::GetItemIconByConfigID(priceItem));
    const Ref<wire::PlayerData> data = Manager<PlayerManager>().mPlayerData();
    GoldText->SetText(data && data->freeAvatar < 1 ? price.GetOr(1) : "0");

    ChooseAbleSprites.Clear();
    for (const Ref<PlayerShowDefine>& row : TabtoyLoader::Config().PlayerShow) {
        ChooseAbleSprites.Add({row});
        // If no row matches the avatar worn, ThisShowId keeps its old value; when no row has that
        // id either, pIndex_ stays 0 and the row opens on the first figure.
        if (row->avatarName == CurrentAvatar()) {
            ThisShowId = row->id;
        }
    }
    allImagesList_.Clear();
    allSpines_.Clear();
    ModImg->node()->SetActive(false);
    for (int i = 0; i < ChooseAbleSprites.Count(); ++i) {
        const Ref<PlayerShowDefine>& row = ChooseAbleSprites[i].Config;
        if (row->id == ThisShowId) {
            thisIndex_ = i;
            SetPIndex(i);
        }
        const Handle<Image> cell = Instantiate(ModImg, Content);
        cell->node()->SetLocalScale(ModImg->node()->LocalScale());
        cell->node()->SetActive(true);
        // A figure that cannot be made leaves its cell empty but still in the row, so allSpines_
        // may be shorter than allImagesList_ and the two must not share an index.
        const Handle<Node> figure = UIUtils::CreateSkeletonRole(row->avatarName, cell->node());
        if (figure) {
            figure->SetLocalScale(SpineScale);
            figure->SetLocalPosition(SpineLocalPosition);
            allSpines_.Add(figure);
        }
        allImagesList_.Add(cell);
    }
    // SetPIndex ran inside the loop, before its cell was added, so its arrows were wrong. With
    // five avatars and the third one worn it saw two cells and hid the right arrow (2 < 1); now 2
    // < 4 shows it.
    RefreshArrow(pIndex_);
    // A spacer after the last, so that it can come to the middle.
    const Handle<Image> spacer = Instantiate(ModImg, Content);
    spacer->node()->SetActive(true);
    // The node stays active while its image is off. It is left out of allImagesList_, so the
    // arrows and ButtonClicek do not count it as a choice.
    spacer->SetEnabled(false);
    elemWidth_ = ModImg->node()->Size().x;
    // The two marks stand for the width of one cell in world units, which gives the scale between
    // the panel's movement and the row's.
    elemWorldWidth_ = RightMark->Position().x - LeftMark->Position().x;
    touchPanelInitPosition_ = TouchablePanel->node()->Position();
    state_ = PlayerChangeShowState::ControlByAuto;
    ChangeShowButton->onClick.Add(this, &PlayerChangeShowWindow::OnConfirm);
}

void PlayerChangeShowWindow::DoDisable() {
    // With allImagesList_ empty Update returns at once, so nothing touches the destroyed figures
    // afterwards.
    for (const Handle<Node>& figure : allSpines_) {
        Destroy(figure);
    }
    allSpines_.Clear();
    allImagesList_.Clear();
}

// Does not check the range: ButtonClicek tests the index first, and GetNearlyIndexOfLocal clamps
// it. The row is not moved here; the state makes Update ease it over.
void PlayerChangeShowWindow::SetPIndex(int index) {
    pIndex_ = index;
    RefreshArrow(index);
    state_ = PlayerChangeShowState::ControlByAuto;
}

void PlayerChangeShowWindow::RefreshArrow(int index) {
    LeftNutton->SetActive(index > 0);
    RightButton->SetActive(index < allImagesList_.Count() - 1);
}

void PlayerChangeShowWindow::ButtonClicek(int deltIndex) {
    const int index = pIndex_ + deltIndex;
    if (index >= 0 && index < allImagesList_.Count()) {
        SetPIndex(index);
    }
}

void PlayerChangeShowWindow::OnChangeButtonClicked() {
    UIUtils::SimpleTips(Localized(Texts::AvatarChangeHint));
}

void PlayerChangeShowWindow::OnConfirm() {
    if (!ChooseAbleSprites.HasIndex(pIndex_)) {
        return;
    }
    const std::string key = ChooseAbleSprites[pIndex_].Config->avatarName;
    if (key == CurrentAvatar()) {
        UIUtils::SimpleTips(Localized(Texts::AvatarUnchanged));
        return;
    }
    // The window closes without waiting for an answer. Choosing the avatar already worn returned
    // earlier and leaves the window open.
    PlayerManager::ChangeAvatar(key);
    FinishWindow();
}

void PlayerChangeShowWindow::SetContentPos(float x) {
    Content->SetAnchoredPosition({x, Content->AnchoredPosition().y});
}

// With cells 200 wide locally and 2 in world units, a panel 1 unit left of its first position
// gives -100, half a cell.
float PlayerChangeShowWindow::GetLocalFromWorld(float w) const {
    return (w - touchPanelInitPosition_.x) * (elemWidth_ / elemWorldWidth_);
}

int PlayerChangeShowWindow::GetNearlyIndexOfWorld(float w) const {
    return GetNearlyIndexOfLocal(GetLocalFromWorld(w));
}

int PlayerChangeShowWindow::GetNearlyIndexOfLocal(float x) const {
    const int count = ChooseAbleSprites.Count();
    // The row moves left as the index grows, so the sign is turned to get a fractional index. At
    // width 200, x = -480 gives 2.4 and index 2, x = -500 gives 2.5 and index 3; beyond either end
    // the first or last index is taken.
    const float v = -x / elemWidth_;
    if (v >= static_cast<float>(count - 1)) {
        return count - 1;
    }
    if (v <= 0) {
        return 0;
    }
    const int whole = static_cast<int>(v);
    return whole + (v - static_cast<float>(whole) >= 0.5F ? 1 : 0);
}

void PlayerChangeShowWindow::Update() {
    if (allImagesList_.IsEmpty()) {
        return;
    }
    const bool touched = TouchablePanel->OnTouched;
    const Handle<Node> panel = TouchablePanel->node();
    // Press and release are found by comparing with the last frame, so laskFramTouched_ may be
    // updated only after both tests.
    if (touched && !laskFramTouched_) {
        touchedTimePosition_ = panel->Position();
        state_ = PlayerChangeShowState::ControlByScroll;
    } else if (!touched && laskFramTouched_) {
        SetPIndex(GetNearlyIndexOfWorld(panel->Position().x));
    }
    laskFramTouched_ = touched;
    if (state_ == PlayerChangeShowState::ControlByScroll) {
        const Vector3 at = panel->Position();
        // Worked out from the position at the press plus the finger's whole travel, not added up
        // frame by frame, so no error builds up. A panel pressed at 3 with the finger going from 5
        // to 4 stands at 2.
        const float x =
            touchedTimePosition_.x + TouchablePanel->InTouchPos.x - TouchablePanel->TouchDownPos.x;
        panel->SetPosition({x, at.y, at.z});
        SetContentPos(GetLocalFromWorld(x));
    } else if (state_ == PlayerChangeShowState::ControlByAuto) {
        const float target = GetPosXFromIndex(pIndex_);
        const float current = Content->AnchoredPosition().x;
        if (std::abs(target - current) >= 1) {
            // Covers a share of the remaining distance: at speed 10 a frame of 0.02 s moves the
            // row 20 percent of the way. The cap at 1 keeps a long frame from overshooting the
            // target.
            SetContentPos(current + (target - current) *
                                        std::min(1.0F, AutoMoveSpeedPerPixel * Time::DeltaTime()));
        } else {
            SetContentPos(target);
            staticX_ = target;
            state_ = PlayerChangeShowState::InStatic;
        }
        // The panel follows, so that the next drag starts where the row stands.
        const Vector3 at = panel->Position();
        // This is the inverse of GetLocalFromWorld; the two must change together or the row jumps
        // at the next press.
        panel->SetPosition({touchPanelInitPosition_.x +
                                Content->AnchoredPosition().x * (elemWorldWidth_ / elemWidth_),
                            at.y, at.z});
    }
    RawImgsViewUpdate();
}

void PlayerChangeShowWindow::RawImgsViewUpdate() {
    if (allSpines_.Count() < 2) {
        return;
    }
    // The distance between the first two figures is the range of the highlight, so with fewer than
    // two there is nothing to measure and the figures keep their look.
    const float d0 = std::abs(allSpines_[1]->Position().x - allSpines_[0]->Position().x);
    const float centre = CenterItem->Position().x;
    for (const Handle<Node>& figure : allSpines_) {
        const float d = std::abs(figure->Position().x - centre);
        if (d0 <= 0 || d >= d0) {
            figure->SetLocalScale(SpineScale);
            TintAll(figure, NotCenterColor);
        } else {
            // Falls from 1 at the centre to 0 one spacing away. With a spacing of 200, a figure 50
            // off has t = 0.75: at the default settings its scale grows by 1.225 and its alpha is
            // 0.875.
            const float t = 1 - d / d0;
            figure->SetLocalScale(SpineScale * (1 + t * CenterScale));
            const Color c = NotCenterColor;
            TintAll(figure, Color{c.r + t * (1 - c.r), c.g + t * (1 - c.g), c.b + t * (1 - c.b),
                                  c.a + t * (1 - c.a)});
        }
        figure->SetLocalPosition(SpineLocalPosition);
    }
}

}  // namespace r47
