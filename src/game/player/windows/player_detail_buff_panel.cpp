/*
 * Lists the lord's buffs and debuffs in one column and keeps their remaining time running. The
 * panel's Show sorts PlayerManager's buff list into two groups and fills pooled rows taken through
 * TakeRow; it runs again whenever OnCommonBuffDataChange fires. Each row then polls PlayerManager
 * from its own Update and rewrites its time through the listener on its Time property.
 */
#include "game/player/windows/player_detail_buff_panel.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/player/player_manager.h"
#include "texts/player.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// Values of CommonBuffDefine::type. The first two decide in which table SourceName looks up the
// itemId, so the same number can mean an item or a hero.
constexpr int FromItem = 1;
constexpr int FromHero = 3;
constexpr int WithoutCountdown = 4;
constexpr int FromEvent = 5;

std::string SourceName(const PlayerBuffData& data) {
    const int id = data.Data->itemId;
    switch (data.Def->type) {
    case FromItem: {
        const Ref<ItemDefine> item = ToItemDefine.Find(id);
        return item ? Localized(item->nameId) : "";
    }
    case FromHero: {
        const Ref<HeroDefine> hero = ToHeroDefine.Find(id);
        return hero ? Localized(hero->nameId) : "";
    }
    case FromEvent:
        return Localized(Texts::BuffFromEvent);
    default:
        return "";
    }
}

}  // namespace

R47_COMPONENT(PlayerDetailBuffItem, Component, Fields(Text1, Text2, ItemName), Optional(ItemObj),
              Methods(OnItemUseButtonClicked));
R47_COMPONENT(PlayerDetailBuffPanel, Component, Fields(Mod, MidObj, EmptyObj1, EmptyObj2));

void PlayerDetailBuffItem::Show(const PlayerBuffData& data) {
    data_ = data;
    Text2->SetText("");
    // Rows are reused, so the listener of the buff shown before must go first, or they would pile
    // up with each Show.
    Time.OnValueChanged.Clear();
    // No listener is added for this type, so the polling in Update cannot overwrite the fixed
    // text.
    if (data.Def->type == WithoutCountdown) {
        Text2->SetText(Localized(Texts::BuffNoCountdown));
    } else {
        Time.OnValueChanged.Add(this, [this](int, int seconds) {
            Text2->SetText(seconds < 0 ? "" : UIUtils::ToTimespanFormatStrInShort(seconds, false));
        });
    }
    Text1->SetText(Localized(data.Def->psId));
    ItemName->SetText(SourceName(data));
    GetTIme();
    // Text2 was blanked above, so the current value is announced once by hand rather than waiting
    // for the seconds to change.
    Time.invokeThisValue();
}

void PlayerDetailBuffItem::GetTIme() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    // Update calls this too, possibly before the first Show, when data_ is still empty.
    if (data_ && player) {
        Time.SetValue(ToInt(player->GetBuffLastTime(data_->Data->buffId).secondsLeft));
    }
}

void PlayerDetailBuffItem::OnItemUseButtonClicked() { UIUtils::SimpleTips("useItem"); }

void PlayerDetailBuffPanel::OnEnable() {
    // Subscribes without drawing; the first fill comes from the window's ShowMoreInfo.
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->OnCommonBuffDataChange, &PlayerDetailBuffPanel::Show);
    }
}

Handle<PlayerDetailBuffItem> PlayerDetailBuffPanel::TakeRow() {
    // Grows the pool only when its rows are used up. After five rows, a refresh needing two takes
    // rows_[0] and rows_[1] and the other three stay hidden.
    if (used_ == rows_.Count()) {
        rows_.Add(Instantiate(Mod, Mod->node()->Parent()));
        rows_.Last()->node()->SetLocalScale(Mod->node()->LocalScale());
    }
    const Handle<PlayerDetailBuffItem> row = rows_[used_++];
    row->node()->SetActive(true);
    // Moving the row to the end makes the order of the calls the order on screen, whatever place a
    // reused row had before.
    row->node()->SetAsLastSibling();
    return row;
}

void PlayerDetailBuffPanel::Show() {
    Mod->node()->SetActive(false);
    for (const Handle<PlayerDetailBuffItem>& row : rows_) {
        row->node()->SetActive(false);
    }
    used_ = 0;
    List<PlayerBuffData> buffs;
    List<PlayerBuffData> debuffs;
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    if (player && player->CommonBuffListMes) {
        for (const Ref<wire::CommonBuffData>& data : player->CommonBuffListMes->buffData) {
            const Ref<CommonBuffDefine> def = ToCommonBuffDefines.Find(data->buffId);
            // Entries without a definition are left out, as are those whose isDeBuff is neither 0
            // nor 1.
            if (!def) {
                continue;
            }
            if (def->isDeBuff == 0) {
                buffs.Add({def, data});
            } else if (def->isDeBuff == 1) {
                debuffs.Add({def, data});
            }
        }
    }
    for (const PlayerBuffData& buff : buffs) {
        TakeRow()->Show(buff);
    }
    EmptyObj1->SetActive(buffs.IsEmpty());
    // The order of these steps lays out the column: buffs, their empty note, the divider, debuffs,
    // their empty note. Moving one changes the picture.
    EmptyObj1->SetAsLastSibling();
    MidObj->SetAsLastSibling();
    for (const PlayerBuffData& debuff : debuffs) {
        TakeRow()->Show(debuff);
    }
    EmptyObj2->SetActive(debuffs.IsEmpty());
    EmptyObj2->SetAsLastSibling();
}

}  // namespace r47
