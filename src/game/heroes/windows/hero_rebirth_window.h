// A hero lost to an enemy, exiled or beheaded: the time until he comes back by himself, and the
// items that bring him back at once.
#pragma once

#include "core/bindable_property.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Hero;
class Image;
class Label;
class UIItem;

// One cost of the window: the item with what is held against what is needed.
class HeroRebirthItem : public Component {
public:
    Handle<UIItem> Item;

    void Show(int itemId, int need);
    void OnItemNeedClicked();
};

class HeroReBirthWindow : public WindowBase {
public:
    List<Handle<Node>> StarList;
    Handle<Label> HeroName;
    Handle<Image> HeroIcon;
    Handle<Image> HeroBg;
    Handle<Label> HeroLv;
    Handle<HeroRebirthItem> NeedItemMod;
    Handle<Label> Tittle;
    Handle<Label> Time;
    Handle<Label> ButtonText;

    // Over the window below, for an owned hero; nothing without one.
    static void Open(const Ref<Hero>& hero, int type);

    // 1 from a rebirth button, 2 from a save button. Closes for a hero in neither state.
    void Show(const Ref<Hero>& hero, int type);
    int GetMesTime() const;
    void OnRebirthClick() { ReBirth(); }
    void ReBirth();
    void OnClose() { FinishWindow(); }

    const List<Handle<HeroRebirthItem>>& costs() const { return _costs; }
    bool isItemEnouph() const { return _isItemEnouph; }

protected:
    void Update() override;

private:
    Ref<Hero> _hero;
    int _type = 0;
    bool _isItemEnouph = false;
    BindableProperty<int> _lastTime;
    bool _timeBound = false;
    std::optional<GamePool<HeroRebirthItem>> _pool;
    List<Handle<HeroRebirthItem>> _costs;
};

}  // namespace r47
