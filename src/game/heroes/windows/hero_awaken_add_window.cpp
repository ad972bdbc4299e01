/*
 * Works out what a hero's attributes would become with the first god star, and lists them. ShowUI
 * passes the result of Changes to the awaken view's layout, with an empty list for a null hero.
 */
#include "game/heroes/windows/hero_awaken_add_window.h"

#include <cmath>

#include "config/tables/heroes.h"
#include "game/common/heroes/hero.h"

namespace r47 {

R47_COMPONENT(HeroAwakenAddWindow, WindowBase, Fields(item), Methods(OnClose));

List<AwakenAddData> HeroAwakenAddWindow::Changes(Hero& hero) {
    using ParseExcelStringTool::GetIntVec2;
    List<AwakenAddData> changes;
    const Ref<HeroStarGodDefine> row = HeroAwakenView::StarGodRow(hero.Id(), 1);
    if (!row) {
        return changes;
    }
    const Dict<int, float> growth =
        ParseExcelStringTool::ParseAttrToNewDic<int>(hero.staticData()->propsUp, "Hero.propsUp");
    // Growth counts from level 1, so a hero at level 1 gains nothing from the percentages.
    const float levels = static_cast<float>(hero.dynamicData()->level - 1);
    for (const IntPair pre : GetIntVec2(row->propPre)) {
        const auto key = static_cast<wire::propKey>(pre.x);
        const float cur = static_cast<float>(hero.GetCurrAttrVal(key));
        const float base = static_cast<float>(hero.GetBaseAttrVal(key));
        const float up = growth.GetOr(pre.x);
        const float p = static_cast<float>(pre.y);
        // Swaps the plain growth for the raised one and keeps whatever else is in cur. With cur
        // 100, base 30, up 2, p 50 and 10 levels: 100 - 50 + 60 = 110.
        const float value = cur - (up * levels + base) + (up * (1 + p / 100) * levels + base);
        changes.Add({.type = pre.x,
                     .oldvalue = static_cast<int>(cur),
                     .newvalue = static_cast<int>(std::floor(value))});
    }
    // These are flat amounts, added as they stand.
    for (const IntPair prop : GetIntVec2(row->prop)) {
        const int cur = hero.GetCurrAttrVal(static_cast<wire::propKey>(prop.x));
        changes.Add({.type = prop.x, .oldvalue = cur, .newvalue = cur + prop.y});
    }
    return changes;
}

void HeroAwakenAddWindow::ShowUI(const Ref<Hero>& hero) {
    if (!pool_) {
        pool_.emplace(item->node(), item->node()->Parent(), 0);
    }
    HeroAwakenView::LayOut(*pool_, shown_, hero ? Changes(*hero) : List<AwakenAddData>());
}

}  // namespace r47
