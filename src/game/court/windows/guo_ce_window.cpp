/*
 * Lists the policies of the KingBuff table, marks the one in force and the one picked, and counts
 * down the time of the one in force. Refresh() redraws all of it from the manager's latest court
 * message and selectedGuoCeId, and runs on opening, on a court message and on a pick. A click goes
 * from the item to SelectGuoce(), which ignores everyone but the King; the button then starts
 * Change(), which asks about the price and sends the choice. The clock runs apart from this: a
 * per-frame timer calls UpdateTime(), and changes of timeCountDown reach OnCountDown(), which
 * writes the text.
 */
#include "game/court/windows/guo_ce_window.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/court/official_posts.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/court/official_manager.h"
#include "texts/court.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(GuoCeItem, Component, Fields(nameTxt, selectedObj, checkedObj, buffs, icon),
              Methods(OnClick));
R47_COMPONENT(GuoCeWindow, WindowBase, Fields(itemMod, timeTxt, button),
              Methods(OnGuoCeChangeClick));

namespace {
OfficialManager& Officials() { return Manager<OfficialManager>(); }
}  // namespace

std::string GuoCeItem::GetAddtiveText(const Ref<AdditiveDefine>& additive) {
    const std::string description = LanguageManager::ToLanguage(additive->descId);
    // A format of 0 means the value is shown as it is; any other format divides it, and the
    // fraction is dropped: 250 with format 100 gives 2.
    const int value = additive->format == 0 ? additive->value : additive->value / additive->format;
    const std::string signedText = (value >= 0 ? "+" : "") + ToString(value);
    const std::string colour = value >= 0 ? "#00ff00" : "#ff0000";
    // The value goes in twice: plain into the description's own pattern, then signed through
    // valueFormat, green from zero up and red below.
    return Format(description, value) + " <color=" + colour + ">" +
           Format(additive->valueFormat, signedText) + "</color>";
}

List<std::string> GuoCeItem::GetBuffText(const Ref<KingBuffDefine>& row) {
    List<std::string> lines;
    const Ref<CommonBuffDefine> buff =
        row ? TabtoyLoaderExtension::ToCommonBuffDefines.Find(row->buff) : nullptr;
    if (!buff) {
        return lines;
    }
    for (const int id : buff->addid) {
        // An id without a row is skipped, so a line's place in the result can differ from its id's
        // place in addid.
        if (const Ref<AdditiveDefine> additive = TabtoyLoaderExtension::ToAdditiveDefine.Find(id)) {
            lines.Add(GetAddtiveText(additive));
        }
    }
    return lines;
}

void GuoCeItem::Show(const Ref<KingBuffDefine>& row) {
    def = row;
    nameTxt->SetText(LanguageManager::ToLanguage(row->nameId));
    PlayerUi::ShowSprite(icon, row->icon);
    // An item can be drawn again with a policy of fewer bonuses, so every slot starts hidden and
    // only the filled ones come back.
    for (const Handle<EquipAttrNameAndNum>& slot : buffs) {
        slot->node()->SetActive(false);
    }
    const List<std::string> lines = GetBuffText(row);
    // Bounded by both lists: with four lines and three slots, the fourth line is not shown.
    for (int i = 0; i < lines.Count() && i < buffs.Count(); ++i) {
        buffs[i]->Name->SetText(lines[i]);
        // The line already holds the value, so the slot's separate number is blanked.
        if (buffs[i]->Num) {
            buffs[i]->Num->SetText("");
        }
        buffs[i]->node()->SetActive(true);
    }
}

void GuoCeItem::OnClick() {
    if (window && def) {
        window->SelectGuoce(def->id);
    }
}

bool GuoCeWindow::AmIKing() {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    return lord && lord->guanzhi == OfficialPosts::KingId;
}

void GuoCeWindow::DoEnable() {
    Listen(Officials().OnHuangGongMesAction, &GuoCeWindow::OnMes);
    frameTimer_ = Timer::UpdateInEveryFrame({WhileEnabled(), [this] { UpdateTime(); }});
}

void GuoCeWindow::DoDisable() { TimerExtension::TryKill(frameTimer_); }

void GuoCeWindow::Show() {
    // Drops the handler of an earlier Show(), so that reopening does not leave two of them writing
    // the text.
    timeCountDown.OnValueChanged.Clear();
    timeCountDown.OnValueChanged.Add(WhileEnabled(),
                                     [this](std::int64_t, std::int64_t now) { OnCountDown(now); });
    // -1 stands for no pick; Refresh() hides the button for it.
    selectedGuoCeId = -1;
    Refresh();
}

int GuoCeWindow::InForce() const {
    const Ref<wire::SC_HuangGong>& court = Officials().huanggongMes;
    return court ? court->guoce : 0;
}

void GuoCeWindow::SelectGuoce(int guoceId) {
    if (AmIKing()) {
        selectedGuoCeId = guoceId;
        Refresh();
    }
}

void GuoCeWindow::Refresh() {
    const int inForce = InForce();
    rows_.Begin(itemMod);
    for (const Ref<KingBuffDefine>& row : TabtoyLoader::Config().KingBuff) {
        const Handle<GuoCeItem> item = rows_.Take();
        item->window = this;
        item->Show(row);
        item->checkedObj->SetActive(row->id == inForce);
        item->selectedObj->SetActive(row->id == selectedGuoCeId);
    }
    rows_.End();
    // The button needs both the King and a pick, so it appears only after SelectGuoce() has taken
    // a click.
    button->node()->SetActive(AmIKing() && selectedGuoCeId >= 0);
    timeTxt->node()->SetActive(inForce > 0);
    // The policy's name can change while the seconds stay equal, so the text is written again here
    // before the time itself is brought up to date.
    timeCountDown.invokeThisValue();
    UpdateTime();
}

void GuoCeWindow::UpdateTime() {
    const Ref<wire::SC_HuangGong>& court = Officials().huanggongMes;
    if (court) {
        // guoceTime is divided by 1000 to match the seconds of ClientTime(): 90000 at client time
        // 60 leaves 30.
        timeCountDown.SetValue(court->guoceTime / 1000 - UIUtils::ClientTime());
    }
}

void GuoCeWindow::OnCountDown(std::int64_t seconds) {
    // Without a policy in force there is no row, and the text keeps its old words.
    const Ref<KingBuffDefine> row = TabtoyLoaderExtension::ToKingBuff.Find(InForce());
    if (!row) {
        return;
    }
    // A time already past counts as 0, so the text does not run into negative values.
    timeTxt->SetText(Localized(
        Texts::GuoCeInForce, LanguageManager::ToLanguage(row->nameId),
        UIUtils::ToTimespanFormatStr(static_cast<int>(std::max<std::int64_t>(0, seconds)), true)));
}

void GuoCeWindow::OnGuoCeChangeClick() { Change(); }

Task<> GuoCeWindow::Change() {
    const Handle<GuoCeWindow> self = this;
    const Ref<KingBuffDefine> row = TabtoyLoaderExtension::ToKingBuff.Find(selectedGuoCeId);
    // A blank price skips the question and goes straight to the request.
    if (row && !IsBlank(row->consume)) {
        const List<IntPair> cost = OfficialPosts::IntPairs(row->consume);
        // A price that is not blank but yields no pair stops the change here; otherwise the first
        // pair gives the item's id in x and the amount in y.
        if (cost.IsEmpty()) {
            co_return;
        }
        const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(cost[0].x);
        const std::string name =
            item ? ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade)
                 : "";
        // The window may go while the question is open, so the handle is tested after the answer
        // and before self is used again.
        if (!co_await UIUtils::MsgWindowAskAwait(
                Localized(Texts::GuoCeAskCost, UIUtils::ResourceFormatByInt(cost[0].y), name)) ||
            !self) {
            co_return;
        }
    }
    co_await Officials().ChooseGuoCe(self->selectedGuoCeId);
}

}  // namespace r47
