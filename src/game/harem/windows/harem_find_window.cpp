/*
 * Shows the lord's picture searches as a grid of cells, in each of which a search can be started,
 * sped up with gold or collected. The window asks the harem manager for the slots when it is
 * called up and draws them again on each picture event from the manager; the buttons only send
 * requests. A slot's entTime carries its state: three small values are markers, and any other
 * value is the end of a running search in milliseconds. Each cell keeps the slot it was last
 * given, and its buttons act on that slot's pos.
 */
#include "game/harem/windows/harem_find_window.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/harem/harem_manager.h"
#include "texts/forge.h"
#include "texts/harem.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

using HaremFindItemData = HaremFindItem::TransformData;
R47_RECORD(HaremFindItemData, Fields(nameTxt, descTxt, bg, icon, mark, btnGroup, stateGroup));
R47_COMPONENT(HaremFindItem, UIGridItemBase, Fields(data), Methods(StartBtn, SpeedUp, GotHarem));
R47_COMPONENT(HaremFindWindow, WindowBase, Fields(itemGrid), Methods(OnClose));

using namespace TabtoyLoaderExtension;

namespace {

// Markers that share entTime with real end times. Those are compared with the client's millisecond
// clock, so a new marker must stay far below it.
constexpr std::int64_t Empty = 0;
constexpr std::int64_t Ready = 1;
constexpr std::int64_t Found = 2;
constexpr int GoldItem = 10;

Handle<HaremManager> Harem() { return FindManager<HaremManager>(); }

}  // namespace

// --- the window ---

void HaremFindWindow::DoEnable() {
    if (const Handle<HaremManager> harem = Harem()) {
        Listen(harem->OnHaremAVPicChange, &HaremFindWindow::ShowData);
    }
}

// Arms the entrance animation for the next showing. ShowData disarms it after one run, so a mere
// refresh does not make the cells pop in again.
void HaremFindWindow::DoDisable() { IsInit = true; }

void HaremFindWindow::DynamicCall(const List<std::string>&) { AskAndShow(); }

Task<> HaremFindWindow::AskAndShow() {
    const Handle<HaremFindWindow> self = this;
    const Handle<HaremManager> harem = Harem();
    const Ref<wire::SC_HaremAVPic> slots = harem ? co_await harem->GetHaremFind() : nullptr;
    // The window may have gone while the reply was awaited, so its handle is tested before use.
    // Without a reply the cells stay as they are.
    if (slots && self) {
        self->ShowData(slots);
    }
}

void HaremFindWindow::ShowData(const Ref<wire::SC_HaremAVPic>& data) {
    if (!data) {
        Log::Error("HaremFindWindow ShowData function data SC_HaremAVPic is null");
        return;
    }
    // Null entries must go before the sort, which reads pos from each slot.
    List<Ref<wire::HaremAVPic>> slots = data->infos.Where([](const auto& slot) { return !!slot; });
    slots.SortBy([](const Ref<wire::HaremAVPic>& slot) { return slot->pos; });
    itemGrid->SetCount(slots.Count(),
                       Unowned([slots](const Handle<UIGridItemBase>& cell, int index) {
                           const Handle<HaremFindItem> item = cell.As<HaremFindItem>();
                           if (!item) {
                               cell->node()->SetActive(false);
                               return;
                           }
                           item->ShowData(slots[index]);
                           cell->node()->name = Format("item{0}", index);
                       }));
    if (IsInit) {
        for (int i = 0; i < itemGrid->ItemUsed.Count(); ++i) {
            const Handle<Node> cell = itemGrid->ItemUsed[i];
            // The cells grow from nothing one after another: the fourth, with i = 3, waits 0.45 s
            // before its half-second tween.
            cell->SetLocalScale(0);
            Tweens::Scale(cell, 1, 0.5F)->SetEase(Ease::OutBack)->SetDelay(i * 0.15F);
        }
        IsInit = false;
    }
}

// --- a slot ---

void HaremFindItem::ShowData(const Ref<wire::HaremAVPic>& slot) {
    haremData = slot;
    if (slot->entTime == Empty) {
        data.stateGroup->Show(2);
        return;
    }
    data.stateGroup->Show(1);
    define = TabtoyLoader::Config().HaremPic.Find(
        [&](const Ref<HaremPicDefine>& row) { return row->id == slot->type; });
    if (!define) {
        Log::Error("HaremPic is null;{0}", slot->type);
        return;
    }
    // Group 1 belongs to a search that can be started, 4 to one ready to collect, and 2 to any
    // other value, which is a running search's end time.
    data.btnGroup->Show(slot->entTime == Ready ? 1 : slot->entTime == Found ? 4 : 2);
    data.bg->SetSprite(UIUtils::GetIconByString(define->imageName));
    data.icon->SetSprite(UIUtils::GetIconByString(define->bodyName));
    data.icon->SetNativeSize();
    const bool marked = !Trim(define->markImage).empty();
    data.mark->SetActive(marked);
    if (marked) {
        data.mark->SetSprite(UIUtils::GetIconByString(define->markImage));
        data.mark->SetNativeSize();
    }
    // A grade without a quality row still shows its title, only without the colour.
    const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(define->grade);
    const std::string title = LanguageManager::ToLanguage(define->titleName);
    data.nameTxt->SetText(quality ? Format("<color=#{0}>{1}</color>", quality->code, title)
                                  : title);
    Handle<UITextTime> clock = data.descTxt->node()->GetComponent<UITextTime>();
    if (!clock) {
        clock = data.descTxt->node()->AddComponent<UITextTime>();
    }
    // Cells are filled again for other slots. A countdown left running from the last one would
    // write over the fixed texts set below.
    clock->Stop();
    if (slot->entTime == Ready) {
        data.descTxt->SetText(ColorUtils::withColor(
            Localized(Texts::HaremSearchTakes, UIUtils::ToTimespanFormatStr(define->time, true)),
            ColorUtils::ORANGE));
    } else if (slot->entTime == Found) {
        data.descTxt->SetText(
            ColorUtils::withColor(Localized(Texts::HaremSearchFound), ColorUtils::GREEN));
    } else {
        clock->SetTimeWithTarMilliTimestamp(
            slot->entTime,
            {this, [this](std::int64_t left) {
                 // The callback gets the milliseconds left. They are capped at INT32_MAX seconds
                 // before the narrowing cast, so that a very distant end does not wrap to a
                 // negative time.
                 data.descTxt->SetText(ColorUtils::withColor(
                     Localized(Texts::HaremSearchLeft,
                               UIUtils::ToTimespanFormatStr(
                                   static_cast<int>(std::min<std::int64_t>(left / 1000, INT32_MAX)),
                                   true)),
                     ColorUtils::ORANGE));
                 if (left < 1) {
                     Complete();
                 }
             }});
    }
}

void HaremFindItem::StartBtn() {
    if (const Handle<HaremManager> harem = Harem(); harem && haremData) {
        harem->HaremAVPicStart(haremData->pos);
    }
}

Task<> HaremFindItem::Complete() {
    co_await Wait::Seconds(0.5F, node());
    if (const Handle<HaremManager> harem = Harem()) {
        co_await harem->GetHaremFind();
    }
}

// Multiplies the gold worth of the whole seconds left by the configured rate and divides by 10000,
// cutting off fractions. For 90,500 ms, 90 seconds are priced; if those were worth 45 gold, a rate
// of 5000 would give 225000 / 10000 = 22. Without a settings row the rate, and so the price, is 0.
int HaremFindItem::SpeedUpPrice(std::int64_t leftMilliseconds) {
    const int seconds = static_cast<int>(static_cast<double>(leftMilliseconds) / 1000.0);
    const Ref<HaremConfDefine> settings = TabtoyLoader::Config().HaremConf.GetOr(0);
    const std::int64_t rate = settings ? settings->buyGoldTImeRate : 0;
    // Worked out in 64 bits: a long search at a high rate does not wrap to a negative price.
    const std::int64_t product = static_cast<std::int64_t>(UIUtils::Time2Gold(seconds)) * rate;
    return static_cast<int>(static_cast<double>(product) / 10000.0);
}

void HaremFindItem::SpeedUp() { SpeedUpTask(); }

Task<> HaremFindItem::SpeedUpTask() {
    if (!haremData) {
        co_return;
    }
    const std::int64_t left = haremData->entTime - UIUtils::ClientTimeMillisecond();
    // A search whose time is up is not sold; the slots are asked for again instead. The markers 1
    // and 2 end here too, being far below the clock.
    if (left < 1) {
        Complete();
        co_return;
    }
    const int price = SpeedUpPrice(left);
    const Handle<HaremFindItem> self = this;
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::HaremSearchBuyTime, price))) {
        co_return;
    }
    // Counted after the answer, because the bag can change while the question is open. The price
    // stays the one the player agreed to.
    if (facts::bagCount(GoldItem) < price) {
        UIUtils::SimpleTips(Localized(Texts::SmithGoldShort));
        co_return;
    }
    // Only the purchase reads the cell's members, so the cell is tested just here, after the wait.
    if (self) {
        self->BuyTime();
    }
}

void HaremFindItem::BuyTime() {
    if (const Handle<HaremManager> harem = Harem(); harem && haremData) {
        harem->HaremAVPicBuyTime(haremData->pos);
    }
}

void HaremFindItem::GotHarem() {
    if (const Handle<HaremManager> harem = Harem(); harem && haremData) {
        harem->HaremAVPicGet(haremData->pos);
    }
}

}  // namespace r47
