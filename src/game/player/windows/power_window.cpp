/*
 * Pops up a change of power with the properties behind it. Show sets the number and mark, stores
 * the properties and starts PlayOpening; when the scaling ends, AniEvent builds the rows from the
 * stored list. Update meanwhile watches the clock and closes the window if that was asked for.
 */
#include "game/player/windows/power_window.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/common/faces/player.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/motion.h"

namespace r47 {
namespace {

constexpr float TargetFrameRate = 30;
constexpr float OpeningSeconds = 0.3F;

}  // namespace

R47_COMPONENT(PowerListItem, Component, Fields(title, count));
R47_COMPONENT(PowerWindow, WindowBase, Fields(powerNum, upOrDown, atributeGrid),
              Optional(AutoCloseTime, animationFrame), Methods(AniEvent));

// An id missing from the Property table leaves the title blank, but the value is still shown.
void PowerListItem::Show(const Vec2<int, std::string>& property) {
    const Ref<PropertyDefine> row = TabtoyLoader::Config().Property.Find(
        [&](const Ref<PropertyDefine>& define) { return define->id == property.x; });
    title->SetText(row ? Localized(row->nameId) : "");
    count->SetText(property.y);
}

void PowerWindow::Show(List<Vec2<int, std::string>> property, int power, float autoTime,
                       bool autoClose) {
    AudioManagerExtension::PlaySound(AC_Audio::Items::wujiang_shengji, false);
    // Kept in a member because the rows are built only after the opening. Until then the grid is
    // emptied, so no rows of an earlier list show.
    property_ = std::move(property);
    AutoCloseTime = autoTime;
    atributeGrid->SetCount(0);
    // Only a rise needs its sign added: 15 becomes "+15", while -20 brings its own and 0 stays
    // bare. Zero takes the up mark.
    powerNum->SetText(power < 1 ? ToString(power) : Format("+{0}", power));
    upOrDown->Show(power >= 0 ? 1 : 2);
    // An animationFrame of 30 gives speed 1 and an opening of 0.3 seconds; 60 gives speed 2 and
    // 0.15 seconds.
    PlayOpening(animationFrame / TargetFrameRate);
    // The time to closing includes the opening: of 2 seconds at speed 1, the rows get about 1.7.
    startTime_ = Time::Now();
    autoClose_ = autoClose;
}

Task<> PowerWindow::PlayOpening(float speed) {
    mainRoot->SetLocalScale(0.6F);
    co_await Tweens::Scale(mainRoot, 1, OpeningSeconds / speed)->SetEase(Ease::OutBack);
    // The window may have been hidden during the scaling; then no rows are built.
    if (node()->ActiveInHierarchy()) {
        AniEvent();
    }
}

void PowerWindow::AniEvent() { SetProperty(property_); }

void PowerWindow::SetProperty(const List<Vec2<int, std::string>>& list) {
    // The count is set first so that the used rows match the list, which is indexed alongside
    // them. Rows are placed at 0, -55, -110 and so on downwards; one without a PowerListItem is
    // hidden and ends the loop.
    atributeGrid->SetCount(list.Count());
    int index = 0;
    for (const Handle<Node>& row : atributeGrid->ItemUsed) {
        const Handle<PowerListItem> item = row->GetComponent<PowerListItem>();
        if (!item) {
            row->SetActive(false);
            break;
        }
        row->SetLocalPosition({0, static_cast<float>(index) * RowStep, 0});
        item->Show(list[index]);
        ++index;
    }
    UIUtils::TweenScaleGridItem(atributeGrid->node(), Vector3(1.3F), list.Count());
}

void PowerWindow::Update() {
    if (autoClose_ && Time::Now() - startTime_ > AutoCloseTime) {
        // Cleared first so that FinishWindow is called once and not again by a later Update.
        autoClose_ = false;
        FinishWindow();
    }
}

void UIUtils::OpenPowerChangeWindow(List<Vec2<int, std::string>> property, int deltPower,
                                    float autoTime, bool autoClose) {
    if (const auto window = UIManager::Instance().OpenWindow<PowerWindow>(Unmasked)) {
        window->Show(std::move(property), deltPower, autoTime, autoClose);
    }
}

// The properties that raised the power are the record, each a value and its name; the texts are
// the rise of the power, the milliseconds after which the window closes, and "1" when it closes by
// itself.
R47_JUMP("OpenPowerChangeWindow", [](const JumpArgs& args) {
    // A delay of 1500 becomes 1.5 seconds. A missing one counts as 0, so with "1" the window
    // closes as soon as any time has passed.
    UIUtils::OpenPowerChangeWindow(
        args.record.AsOr<List<Vec2<int, std::string>>>(), args.Int(0).value_or(0),
        static_cast<float>(args.Int(1).value_or(0)) / 1000.0F, args.Int(2) == 1);
});

}  // namespace r47
