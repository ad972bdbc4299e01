/*
 * Finds one row of the event table, opens a popup filled from it and passes the chosen way on.
 * OpenWindow is the entry: it looks the row up before a window exists, then hands it to Open,
 * which keeps it in def and draws it. Both click handlers end in SelectEvent, which takes the
 * event's id from that kept row.
 */
#include "game/fast_horse/windows/fast_horse_event_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/items/item_show_view.h"
#include "game/fast_horse/fast_horse_manager.h"
#include "net/server_connector.h"
#include "net/wire/seasonal.h"
#include "texts/fast_horse.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_COMPONENT(FastHorseEventWindow, WindowBase,
              Fields(leftGoldTxt, righGoldtTxt, leftLongTxt, righLongtTxt, heroHead, heroWordTxt),
              Optional(leftGoldIcon, rightGoldIcon), Methods(OnleftClick, OnRightClick));

void FastHorseEventWindow::OpenWindow(int eventId) {
    const Ref<FastHorseEventDefine> row = TabtoyLoader::Config().FastHorseEvent.Find(
        [eventId](const Ref<FastHorseEventDefine>& event) { return event->id == eventId; });
    if (!row) {
        Log::Error("can not find FastHorseEvent id == {0}", eventId);
        return;
    }
    if (const Handle<FastHorseEventWindow> window =
            UIManager::Instance().OpenWindow<FastHorseEventWindow>(PopUp)) {
        window->Open(row);
    }
}

void FastHorseEventWindow::Open(const Ref<FastHorseEventDefine>& event) {
    def = event;
    // Only the first entry of head is used. An empty list gives a null hero, which hides the
    // portrait below instead of leaving an old one on show.
    const Ref<HeroDefine> hero =
        def->head.IsEmpty() ? nullptr : TabtoyLoaderExtension::ToHeroDefine(def->head.First());
    heroHead->node()->SetActive(hero != nullptr);
    if (hero) {
        UIUtils::ShowHeroToItemShow(hero, *heroHead, -1);
    }
    heroWordTxt->SetText(LanguageManager::ToLanguage(def->content));
    ShowGoldToTxt(def->oneGold, leftGoldTxt);
    ShowGoldToTxt(def->twoGold, righGoldtTxt);
    // A free way reads "Free" alone: the coin stands only beside a price.
    if (leftGoldIcon) {
        leftGoldIcon->SetActive(def->oneGold != 0);
    }
    if (rightGoldIcon) {
        rightGoldIcon->SetActive(def->twoGold != 0);
    }
    leftLongTxt->SetText(Localized(Texts::HorseEventDistance, def->oneMile));
    righLongtTxt->SetText(Localized(Texts::HorseEventDistance, def->twoMile));
}

void FastHorseEventWindow::ShowGoldToTxt(int goldNum, const Handle<Label>& txt) {
    // Zero is the table's way to say free, so it gets its own text and not a price of 0.
    txt->SetText(goldNum == 0 ? Localized(Texts::QueueFree)
                              : Localized(Texts::HorseEventGold, goldNum));
}

// The server checks the price and the lord's gold, and answers with the next events.
void FastHorseEventWindow::SelectEvent(int type) {
    // Without a row there is no id to send. The window closes either way, and it does not wait for
    // an answer.
    if (def) {
        Manager<FastHorseManager>().PlayEvent(def->id, type);
    }
    FinishWindow();
}

}  // namespace r47
