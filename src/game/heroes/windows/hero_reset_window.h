// The reset of a hero, confirmed: what it gives back by the server's preview, what it costs with
// what the bag holds, and the request.
#pragma once

#include "net/wire/heroes.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;

class HeroResetWindow : public WindowBase {
public:
    Handle<Label> text_tip;
    Handle<ItemShowView> itemMod;
    Handle<Label> itemNeedTxt;
    Handle<Image> Icon;
    Handle<Node> Empy;
    bool isItemEnouph = false;

    // A god reset takes back the awakening.
    void Show(const Ref<wire::SC_HeroRsestView>& data, int heroId, bool god);
    void OnResetClicked();
    // Goes on when the window has closed: the gains are told from the preview kept.
    static Task<> Reset(Ref<wire::SC_HeroRsestView> preview, int heroId, bool god);

private:
    Ref<wire::SC_HeroRsestView> _data;
    int _heroId = 0;
    bool _god = false;
    std::optional<GamePool<ItemShowView>> _pool;
    List<Handle<ItemShowView>> _cells;
};

}  // namespace r47
