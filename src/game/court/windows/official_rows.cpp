/*
 * Fills the rows that describe a court post and runs the banner that spells a new one. A condition
 * row works out whether its condition or item cost is met, then hands that answer to the state
 * picture, the progress text and the go button. Bonus rows turn config values into green text
 * through the two additive helpers. The banner accepts closing only after its animator has
 * reported the opening, and a task that awaits it ends when its shown flag drops.
 */
#include "game/court/windows/official_rows.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/court/official_posts.h"
#include "game/common/items/item_paths.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/common/quests/task_row.h"
#include "game/court/windows/court_state_group.h"
#include "texts/court.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(OfficialConditionItem, Component, Fields(content, num, goBtn, stateSelect),
              Methods(GoBtn));
R47_COMPONENT(OfficialBuffItem, Component, Fields(content, forward, behind, arrow));
R47_COMPONENT(OfficialFuncBuffItem, Component, Fields(nameTxt, iconImg, numTxt));
R47_COMPONENT(OfficialFuncOpenItem, Component, Fields(nameTxt, iconImg));
R47_COMPONENT(OfficialWinObj, Component, Fields(texts, nameTxt, closeBtn, animator),
              Methods(Close, OnOpened, OnClosed));

namespace {

constexpr int StateMet = 2;
constexpr int StateNotMet = 1;
constexpr std::string_view NoPath = "_";

std::string Green(const std::string& text) {
    return ColorUtils::withColor(text, ColorUtils::GREEN);
}

// The first way to get the item that leads somewhere; empty for none.
std::string FirstPath(const Ref<ItemDefine>& item) {
    // The parsing sits inside the try, so a column that fails gives an empty path, which ShowItem
    // takes as a reason to hide the go button.
    try {
        for (const ItemPaths::Path& path : ItemPaths::ToItemDescAndPath(item->getPath)) {
            if (path.command != NoPath) {
                return path.command;
            }
        }
    } catch (const std::exception&) {
        // A malformed column leads nowhere.
    }
    return "";
}

}  // namespace

// The row's format picks the form: 0 keeps the value, -1 flips its sign, and another number
// divides it. The division is on integers and drops the remainder, so 250 with format 100 gives 2,
// and 99 gives 0.
int AdditiveValue(const Ref<AdditiveDefine>& row, int value) {
    if (row->format == 0) {
        return value;
    }
    if (row->format == -1) {
        return -value;
    }
    return value / row->format;
}

// Reads the value of the row itself, where AdditiveValue is given one. The zero test guards the
// division; a value of 1500 with format 100 gives 15.
int AdditivePercent(const Ref<AdditiveDefine>& row) {
    return row->format == 0 ? 0 : row->value / row->format;
}

// The record's state decides, not its count: progress of 5 out of 5 with a state other than 1
// still reads as unmet. Without a record the condition is unmet with progress 0, except under the
// player's post, where it is met regardless.
bool OfficialConditionItem::Show(int id, const Ref<wire::GuanZhiTargetInfo>& condition,
                                 int current) {
    // The same row may have held an item before; GoBtn goes by IsItem to know which kind of target
    // to follow.
    IsItem = false;
    itemDefine = nullptr;
    node()->SetActive(true);
    define = TabtoyLoaderExtension::ToGuanZhiTargetDefine.Find(id);
    SetContent(define ? LanguageManager::ToLanguage(define->desId) : "");
    bool complete = false;
    int progress = 0;
    if (current < 0) {
        complete = true;
        progress = condition ? condition->cur : 0;
    } else if (condition) {
        complete = condition->state == 1;
        progress = condition->cur;
    }
    SetState(complete);
    SetNum(complete, progress, define ? OfficialPosts::RequiredCount(define->data) : 0);
    const bool jumps = define && TaskRow::CanGo(define->quickOpen);
    // The argument means hidden. The button shows only at the player's own post, for an unmet
    // condition whose jump leads somewhere.
    SetGoBtn(!(current == 0 && !complete && jumps));
    return complete;
}

bool OfficialConditionItem::ShowItem(int id, int count, int current) {
    IsItem = true;
    define = nullptr;
    itemDefine = TabtoyLoaderExtension::ToItemDefine.Find(id);
    // An id without a row in the item table hides the line and counts as unmet, even for a post
    // under the player's.
    if (!itemDefine) {
        node()->SetActive(false);
        return false;
    }
    node()->SetActive(true);
    const int held = UIUtils::GetItemNumByConfigId(id);
    SetContent(Localized(
        Texts::OfficialCostItem,
        ColorUtils::withColor(LanguageManager::ToLanguage(itemDefine->nameId), itemDefine->grade),
        UIUtils::ResourceFormatByInt(count)));
    // A post under the player's counts as paid although the items are no longer held: with 3 held
    // of 10, the row is met for a current of -1 and unmet for 0.
    const bool complete = held >= count || current < 0;
    SetState(complete);
    SetNum(complete, held, count);
    // Kept for GoBtn, and set before the button is decided, since an empty path hides it.
    itemPath_ = FirstPath(itemDefine);
    SetGoBtn(!(held < count && current == 0 && !itemPath_.empty()));
    return complete;
}

void OfficialConditionItem::SetContent(const std::string& text) { content->SetText(text); }

void OfficialConditionItem::SetState(bool complete) {
    stateSelect->Set(complete ? StateMet : StateNotMet);
}

void OfficialConditionItem::SetNum(bool complete, int number, int max) {
    num->node()->SetActive(!complete);
    num->SetText(Format("{0}/{1}", TaskRow::Done(number, max), UIUtils::ResourceFormatByInt(max)));
}

void OfficialConditionItem::SetGoBtn(bool disable) { goBtn->node()->SetActive(!disable); }

void OfficialConditionItem::GoBtn() {
    if (IsItem) {
        if (!itemPath_.empty()) {
            ItemPaths::Go(itemPath_);
        }
    } else if (define) {
        TaskRow::Go(define->quickOpen);
    }
}

// A single value uses only the label behind the arrow. An unknown additive id blanks the texts but
// leaves the row standing.
void OfficialBuffItem::ShowData(const IntPair& item) {
    const Ref<AdditiveDefine> row = TabtoyLoaderExtension::ToAdditiveDefine.Find(item.x);
    forward->node()->SetActive(false);
    arrow->SetActive(false);
    behind->node()->SetActive(true);
    if (!row) {
        content->SetText("");
        behind->SetText("");
        return;
    }
    content->SetText(LanguageManager::ToLanguage(row->descId));
    behind->SetText(Green(Format(row->valueFormat, AdditiveValue(row, item.y))));
}

// Both rows must be non-null. The description comes from the normal one alone, so the two have to
// speak of the same bonus.
void OfficialBuffItem::ShowNormalAndPlus(const Ref<AdditiveDefine>& normal,
                                         const Ref<AdditiveDefine>& plus) {
    content->SetText(LanguageManager::ToLanguage(normal->descId));
    forward->node()->SetActive(true);
    arrow->SetActive(true);
    behind->node()->SetActive(true);
    forward->SetText(Green(Format("{0}%", AdditivePercent(normal))));
    behind->SetText(Green(Format("{0}%", AdditivePercent(plus))));
}

void OfficialBuffItem::ShowPlus(const Ref<AdditiveDefine>& plus) {
    content->SetText(LanguageManager::ToLanguage(plus->descId));
    forward->node()->SetActive(false);
    arrow->SetActive(false);
    behind->node()->SetActive(true);
    behind->SetText(Green(Format("{0}%", AdditivePercent(plus))));
}

void OfficialFuncBuffItem::ShowData(const std::string& icon, const std::string& name,
                                    const std::string& number) {
    nameTxt->SetText(name);
    PlayerUi::ShowSprite(iconImg, icon);
    numTxt->SetText(ColorUtils::withColor("+", Color{0, 1, 0, 1}) + number);
}

void OfficialFuncOpenItem::ShowData(const std::string& icon, int languageId) {
    nameTxt->SetText(LanguageManager::ToLanguage(languageId));
    PlayerUi::ShowSprite(iconImg, icon);
}

void OfficialWinObj::Open() {
    node()->SetActive(true);
    // Close leaves this flag true, so it is cleared for the next showing. The close button stays
    // dead until OnOpened.
    animator->SetBool("Close", false);
    closeBtn->SetInteractable(false);
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    nameTxt->SetText(lord ? lord->name : "");
}

Task<> OfficialWinObj::Show(Ref<GuanZhiDefine> define) {
    // Raised before the wait below, whose test would otherwise pass at once.
    isShow = true;
    Open();
    // With one character to a slot, English is swapped for the Chinese name; other languages keep
    // their own.
    const LanguageType language = LanguageManager::CurLanguageType() == LanguageType::En
                                      ? LanguageType::Ch
                                      : LanguageManager::CurLanguageType();
    // Decoding gives one element per character, where cutting the UTF-8 bytes would split a
    // Chinese one. A name of 3 characters in 5 slots fills slots 0 to 2 and hides 3 and 4;
    // characters beyond the last slot are dropped.
    const std::u32string name =
        Utf8::Decode(define ? LanguageManager::ToLanguage(define->nameId, language) : "");
    // The empty slots fold away, so that the name stands in the middle of the scroll.
    for (int i = 0; i < texts.Count(); ++i) {
        const bool used = i < static_cast<int>(name.size());
        texts[i]->SetText(used ? Utf8::Encode(name[i]) : "");
        texts[i]->node()->SetActive(used);
    }
    const Handle<OfficialWinObj> self = this;
    // It ends with its closing, or when the banner goes without one.
    co_await Wait::Until({self, [self] { return !self || !self->isShow; }});
}

// The shown flag is not raised and nothing is awaited, so the caller does not learn when this
// banner closes.
void OfficialWinObj::ShowShengzhi() { Open(); }

void OfficialWinObj::Close() {
    animator->SetBool("Close", true);
    // A closing that does not come to its end still ends the banner.
    Timer::DelayAction(CloseBound, {WhileEnabled(), [this] { OnClosed(); }});
}

void OfficialWinObj::OnOpened() { closeBtn->SetInteractable(true); }

// Reached from the closing clip or from the time bound in Close; a second run sets the same values
// again.
void OfficialWinObj::OnClosed() {
    isShow = false;
    node()->SetActive(false);
}

// Switching off a parent does not pass through OnClosed, so the flag drops here too and the wait
// in Show can end.
void OfficialWinObj::OnDisable() { isShow = false; }

}  // namespace r47
