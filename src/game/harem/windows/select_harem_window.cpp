/*
 * Shows the harem's houses as a list and lets the lord give one of them to a beauty. The static
 * Show fetches the lord's houses first and opens the window only when they have come; the second
 * Show then matches the table's rows with the server's pairs by house id and fills one item for
 * each row. An item's button leads to CeFengTask, which sends the choice, closes the window and
 * opens the chosen house.
 */
#include "game/harem/windows/select_harem_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_manager.h"
#include "texts/activity.h"
#include "texts/harem.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(SelectHaremItem, UIGridItemBase,
              Fields(haremName, Icon, haveCeFengObj, beautyNameTxt, lockedObj, ceFengBtn),
              Methods(OnCeFengClick));
R47_COMPONENT(SelectHaremWindow, WindowBase, Fields(itemMod), Methods(OnClose));

using namespace TabtoyLoaderExtension;

Task<> SelectHaremWindow::Show(int bueatyId) {
    const Handle<HaremManager> harem = FindManager<HaremManager>();
    const Ref<wire::SC_HaremHouse> house =
        harem ? co_await harem->GetHaremHouse(facts::playerId()) : nullptr;
    if (!house) {
        UIUtils::SimpleTips(Localized(Texts::TrendRankFailed));
        co_return;
    }
    if (const Handle<SelectHaremWindow> window =
            UIManager::Instance().OpenWindow<SelectHaremWindow>(PopUp)) {
        window->Show(house, bueatyId);
    }
}

void SelectHaremWindow::Show(const Ref<wire::SC_HaremHouse>& house, int beautyId) {
    _beautyId = beautyId;
    Dict<int, Ref<wire::HaremKV>> pairs;
    for (const Ref<wire::HaremKV>& pair : house->houseInfo) {
        // The first pair of a key wins; a repeated key or a null pair is skipped.
        if (pair && !pairs.ContainsKey(pair->key)) {
            pairs.Add(pair->key, pair);
        }
    }
    // Open and empty first, then those a beauty lives in, then the locked ones.
    const auto score = [&](const Ref<HaremHouseDefine>& row) {
        const Ref<wire::HaremKV>* pair = pairs.Find(row->id);
        return !pair ? 0 : (*pair)->vue < 1 ? 20 : 10;
    };
    List<Ref<HaremHouseDefine>> rows = TabtoyLoader::Config().HaremHouse;
    // The negated score turns an ascending sort into highest first: -20 comes before -10, and -10
    // before 0.
    rows.SortBy([&](const Ref<HaremHouseDefine>& row) { return -score(row); });
    const Handle<SelectHaremWindow> self = this;
    // The rows and pairs are captured by value because the callback may fill cells after Show has
    // returned and its locals are gone.
    itemMod->SetCount(rows.Count(), Unowned([self, rows, pairs, beautyId](
                                                const Handle<UIGridItemBase>& cell, int index) {
                          if (const Handle<SelectHaremItem> item = cell.As<SelectHaremItem>()) {
                              item->win = self;
                              const Ref<wire::HaremKV>* pair = pairs.Find(rows[index]->id);
                              item->Show(rows[index], pair ? *pair : nullptr, beautyId);
                          }
                      }));
}

void SelectHaremItem::Show(const Ref<HaremHouseDefine>& define, const Ref<wire::HaremKV>& data,
                           int toCeFengId) {
    _define = define;
    _toCeFengId = toCeFengId;
    haremName->SetText(LanguageManager::ToLanguage(define->houseName));
    Icon->SetSprite(UIUtils::GetIconByString(define->icon));
    // Exactly one of the three is active: without a pair the lock, with vue 0 the button, with vue
    // 7 the mark of a house that is taken. All three are set each time, so a cell used before
    // keeps nothing of its last house.
    lockedObj->SetActive(!data);
    haveCeFengObj->SetActive(data && data->vue >= 1);
    ceFengBtn->SetActive(data && data->vue < 1);
    if (data && data->vue >= 1) {
        beautyNameTxt->SetText(
            HaremFunction::GetColoredNameOfBeuty(ToHaremBeautyDefine.Find(data->vue)));
    }
}

void SelectHaremItem::OnCeFengClick() { CeFengTask(); }

Task<> SelectHaremItem::CeFengTask() {
    const Handle<HaremManager> harem = FindManager<HaremManager>();
    if (!harem || !_define) {
        co_return;
    }
    // Window and house are copied before the wait, since the item may be filled with another row
    // meanwhile; no member is read afterwards. If the request fails, the window stays open for
    // another choice.
    const Handle<SelectHaremWindow> window = win;
    const int house = _define->id;
    if (co_await harem->SetBeautyToHouse(_toCeFengId, house)) {
        if (window) {
            window->FinishWindow();
        }
        HaremFunction::OpenHaremHouse(0, house);
    }
}

}  // namespace r47
