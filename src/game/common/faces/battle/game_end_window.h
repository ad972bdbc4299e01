// The result of a battle: the victory or defeat banner with its sound, the experience on a level
// bar, the rewards popping in, then a tip to tap; ShowGameEnd ends with that tap. Defined in
// game/battle/; a face, so that the end windows of other features can derive from it.
#pragma once

#include "engine/animation/curve.h"
#include "game/common/player/player_manager.h"
#include "net/wire/battle.h"
#include "ui/framework/window_base.h"

namespace r47 {
class GameEndItemContainer;
class Image;
class SkeletonGraphic;
}  // namespace r47

namespace r47 {

class PlayerLevelBar;

struct GameEndData {
    bool IsWinner = false;
    int AddExp = 0;
    std::int64_t NowExp = 0;
    int NowLevel = 0;
    List<Ref<wire::ItemSturct>> Items;
    int Star = 0;
    Any userData;

    bool HasExp() const { return AddExp != 0; }
    bool HasItem() const { return Items.Count() > 0; }
};

class GameEndWindow : public WindowBase {
public:
    Curve SymbolAnimationCurve = Ease::OutBack;
    Handle<SkeletonGraphic> skeletonWin;
    Handle<SkeletonGraphic> skeletonLose;
    Handle<PlayerLevelBar> LevelBar;
    Handle<GameEndItemContainer> ItemContainer;
    Handle<Node> TapScreenTip;
    Handle<Node> ExpModel;
    Handle<Node> ItemModel;
    Handle<Node> SupperLoserNode;
    Handle<Node> NormalNode;
    bool isClicked = false;
    Vector2 NormalMiddle02{0, -231.5F};
    Vector2 NoExpMiddle02{0, -165};

    // Ends on the first tap after the tip shows. An error on the way is logged, and the tip still
    // comes, so that the player can always leave. A window that one of the links opens over it
    // hides it and cuts its showing short; once the window is on top again the tip asks for the
    // tap at once, and the end goes on. It ends with the window only when the window goes.
    Task<> ShowGameEnd(GameEndData endData);
    virtual Task<> ShowStars(GameEndData) { co_return; }
    virtual Task<> HandleUserDate(GameEndData) { co_return; }
    void HandleSound(bool isWinner);
    // An entrance for the windows that derive from this one: the target shrinks from three and a
    // half times its size along SymbolAnimationCurve over half a second, as the image fades in.
    Task<> SymbolAnim(Handle<Node> target, Handle<Image> image);
    void OnClickMask();
    // The back key goes on as a tap does, once the tip asks for one: closing the window outright
    // would leave the battle waiting for a tap that can no longer come.
    void CloseByBackKey() override { OnClickMask(); }
    void OnGoto1Click();
    void OnGoto2Click();

    // The names of the banner's two animations for a prefix, "win" or "lose".
    static std::pair<std::string, std::string> BannerAnimations(const SkeletonGraphic& skeleton,
                                                                const std::string& prefix);

protected:
    void DoReactive() override;

private:
    static Task<> Run(Handle<GameEndWindow> self, GameEndData endData);
    void PlayBanner(bool isWinner);
    void Layout(const GameEndData& endData);

    PlayerManager::PlayerLevelCalculationOutput levelOutput_{};
    // The tap that ends the showing, and the showing up to its tip.
    TaskSource<> tapped_;
    Task<> showing_;
};

}  // namespace r47
