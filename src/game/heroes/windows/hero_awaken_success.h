// The result of an awakening: the hero before and after with his god stars, and every attribute
// that changed.
#pragma once

#include "game/heroes/windows/hero_awaken_view.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ListRow;
class RecyclingList;

class AwakenSuccessItem : public Component {
public:
    Handle<Label> text_name;
    Handle<Label> text_oldvalue;
    Handle<Label> text_newvalue;

    void SetData(const AwakenAddData& data);
};

class HeroAwakenSuccess : public WindowBase {
public:
    struct AwakenHeadInfo {
        Handle<Image> img_headbg;
        Handle<Image> img_head;
        Handle<Label> text_name;
        List<Handle<Image>> imglist_star;

        void SetData(Hero& hero) const;
    };

    struct UI {
        Handle<Label> text_tip;
        Handle<RecyclingList> listview;
        AwakenHeadInfo headInfo_old;
        AwakenHeadInfo headInfo_new;
        // The skeletal flourish, shown a moment after the rest.
        Handle<Node> spine;
    };

    r47::HeroAwakenSuccess::UI ui;
    bool isInit = false;
    List<AwakenAddData> currentList;

    Task<> ShowUI(Ref<Hero> hero_old, Ref<Hero> hero_now);
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
    void OnClose() { FinishWindow(); }
    // Every attribute of the new hero whose value differs from the old one's; key 0 never.
    static List<AwakenAddData> Changed(Hero& old, Hero& now);
};

}  // namespace r47
