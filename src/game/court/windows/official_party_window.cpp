/*
 * Runs the palace court: its seats, the side list of posts, the policy in force, the menu of a
 * clicked seat, the visitors' banners and the seats' talk. Show() clears the hall, asks
 * OfficialManager for the court and closes the window if entry is refused, while Resfresh() draws
 * a court message in full. A click on a seat stores clickedRoleGuanzhiId, which the menu's actions
 * then read. StartTalk() and ShowFlys() loop as coroutines beside a per-frame FlyUpdate(), which
 * takes from dataQueue what the other has put there. Coroutines that use the window after a wait
 * hold a handle to it and test that first.
 */
#include "game/court/windows/official_party_window.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/court/official_posts.h"
#include "game/common/faces/army.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/player/ui_sprite.h"
#include "game/court/official_manager.h"
#include "game/court/windows/guo_ce_window.h"
#include "game/court/windows/official_select_windows.h"
#include "game/court/windows/show_give_window.h"
#include "texts/court.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ask_with_img_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/motion.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"

namespace r47 {

R47_COMPONENT(OfficialPartyRole, Component,
              Fields(guanzhiId, officialNameTxt, officialNameImg, playerNameTxt, optionPos,
                     talkPos),
              Methods(OnSeatClick));
R47_COMPONENT(OfficialPartyLeftListItem, Component,
              Fields(id, officialNameTxt, officialNameBgImg, flowerNumTxt, buffTxts));
R47_COMPONENT(HuangGongFly, Component, Fields(nameTxt));
R47_COMPONENT(CupAndEggAnimationEvent, Component, Methods(OnCupEnd, OnEggEnd, OnEggEnd2));
R47_COMPONENT(OfficialPartyWindow, WindowBase,
              Fields(roles, kingBuffNameTxt, leftListItems, buffItemMod, buffEmpty, kingFllowerTxt,
                     roleBtns, bamian, shemian, cefeng, cefengBtnTxt, cefengBtnImg, ciguan, zhuhe,
                     qiyi, tuoqi, mobai, dachaohui, pogetiba, pogebianchi, maskImg, cupAnimation,
                     eggAnimation, talk, talkTxt, talkDuration, flyMod),
              Methods(On_cefengClick, On_bamianClick, On_ciguanClick, On_zhuheClick, On_tuoqiClick,
                      On_mobai, On_dazhaohui, On_qiyiClick, On_pogetiba, On_pogebianchi,
                      OnHelpClick, OnGuoCeClick, OnBgClicked));

namespace {

using OfficialPosts::DisgracePost;
using OfficialPosts::HonourPost;
using OfficialPosts::KingId;
using OfficialPosts::KingPost;

OfficialManager& Officials() { return Manager<OfficialManager>(); }

Ref<GuanZhiDefine> PostRow(int postId) {
    return TabtoyLoaderExtension::ToGuanZhiDefine.Find(postId);
}

// A button with a ButtonEffect is switched through the effect alone, whose two flags mean the
// opposite of usable; only a button without one has its interactable state changed.
void SetUsable(const Handle<Button>& button, bool usable) {
    if (const Handle<ButtonEffect> effect = button->node()->GetComponent<ButtonEffect>()) {
        effect->SetStatus(!usable, !usable);
    } else {
        button->SetInteractable(usable);
    }
}

}  // namespace

// -- Seats and rows ------------------------------------------------------------------------------

void OfficialPartyRole::ShowGuanzhiToCard(int postId, const Handle<Label>& text,
                                          const Handle<Image>& image) {
    // Text and picture are each optional. Without a row for the post the text is still written,
    // but the picture keeps its last sprite.
    const Ref<GuanZhiDefine> row = PostRow(postId);
    if (text) {
        text->SetText(OfficialPosts::CardName(row));
    }
    if (image && row) {
        PlayerUi::ShowSprite(image, row->nameBgImg);
    }
}

void OfficialPartyRole::Show(const Handle<OfficialPartyWindow>& court) {
    window = court;
    // Post 0 marks a seat without a post: it gets only a label, and its picture and player name
    // stay as hidden as the window's Show() left them.
    if (guanzhiId == 0) {
        officialNameTxt->SetText(Localized(Texts::CourtSeatUnassigned));
        return;
    }
    // These two were switched off by the window's Show() while the court was being fetched.
    officialNameImg->node()->SetActive(true);
    playerNameTxt->node()->Parent()->SetActive(true);
    ShowGuanzhiToCard(guanzhiId, officialNameTxt, officialNameImg);
    const Ref<wire::HuangGongPlayerData> holder = Officials().HolderOf(guanzhiId);
    playerNameTxt->SetText(holder ? holder->name : Localized(Texts::CourtNobody));
}

void OfficialPartyRole::OnSeatClick() {
    if (window) {
        window->OnRoleClicked(guanzhiId);
    }
}

List<std::string> OfficialPartyLeftListItem::GetBuffStringOfOfficial(int postId) {
    List<std::string> texts;
    if (const Ref<GuanZhiDefine> row = PostRow(postId)) {
        for (const int id : row->buff) {
            if (const Ref<AdditiveDefine> additive =
                    TabtoyLoaderExtension::ToAdditiveDefine.Find(id)) {
                // Uses the same writer as the policies, so that both kinds of bonus look alike in
                // the hall.
                texts.Add(GuoCeItem::GetAddtiveText(additive));
            }
        }
    }
    return texts;
}

// Draws one row of the side list. The bonus lines are blanked before anything is filled in, so a
// post that has lost its holder, or whose holder brings fewer bonuses, keeps none of its old
// lines.
void OfficialPartyLeftListItem::Show(const Ref<GuanZhiDefine>& row,
                                     const Ref<wire::HuangGongPlayerData>& holder) {
    def = row;
    officialNameTxt->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    for (const Handle<Label>& text : buffTxts) {
        text->SetText("");
    }
    if (holder) {
        flowerNumTxt->SetText("x" + ToString(holder->time));
        // The bonuses are looked up by the holder's own post, and lines beyond the labels at hand
        // are left out.
        const List<std::string> buffs = GetBuffStringOfOfficial(holder->guan);
        for (int i = 0; i < buffs.Count() && i < buffTxts.Count(); ++i) {
            buffTxts[i]->SetText(buffs[i]);
        }
    } else {
        flowerNumTxt->SetText("");
    }
    // The count stands under its flower, which goes with it.
    flowerNumTxt->node()->Parent()->SetActive(!!holder);
    // This runs last, so the card's form of the name is the one that stays in the label.
    OfficialPartyRole::ShowGuanzhiToCard(id, officialNameTxt, officialNameBgImg);
}

// Turns animationIndex into a place. From -1 to 0 the banner grows at the bottom, so -0.25 gives
// scale 0.75 at height 0; from 0 up it has full size and climbs, so 1.5 puts it one and a half
// PlaceHeight up.
void HuangGongFly::UpdatePosition() {
    if (animationIndex < 0) {
        node()->SetLocalPosition({0, 0, 0});
        // Grows in over its first second.
        const float scale = std::clamp(animationIndex + 1, 0.0F, 1.0F);
        node()->SetLocalScale(Vector3(scale));
    } else {
        node()->SetLocalPosition({0, animationIndex * PlaceHeight, 0});
        node()->SetLocalScale(Vector3(1));
    }
}

// Passes the end of a clip on to the window. DoEnable() sets win; without it the call does
// nothing.
void CupAndEggAnimationEvent::OnCupEnd() {
    if (win) {
        win->OnCupEnd();
    }
}

void CupAndEggAnimationEvent::OnEggEnd() {
    if (win) {
        win->OnEggEnd();
    }
}

// -- The court -----------------------------------------------------------------------------------

int OfficialPartyWindow::MyRole() const {
    const Ref<wire::SC_HuangGong>& court = Officials().huanggongMes;
    return court ? court->myrole : 0;
}

void OfficialPartyWindow::DoEnable() {
    maskImg->SetActive(false);
    for (const Handle<Animator>& animator : {cupAnimation, eggAnimation}) {
        if (const Handle<CupAndEggAnimationEvent> events =
                animator->node()->GetComponent<CupAndEggAnimationEvent>()) {
            events->win = this;
        }
    }
    // Show() adds the listener too; mesListened keeps the two calls from listening twice during
    // one showing.
    AddListenMes();
    // What changed while it was hidden is drawn as it comes back.
    if (mes && Officials().huanggongMes && Officials().huanggongMes != mes) {
        Resfresh(Officials().huanggongMes);
    }
    // Paired with ResumeItemTips() in DoDisable(): item tips are held back for as long as the
    // window is enabled.
    UIUtils::PauseItemTips(true);
    flyTimer_ = Timer::UpdateInEveryFrame({WhileEnabled(), [this] { FlyUpdate(); }});
}

void OfficialPartyWindow::DoDisable() {
    RemoveListenMes();
    UIUtils::ResumeItemTips();
    TimerExtension::TryKill(flyTimer_);
    // Throw() watches these flags, so clearing them ends a throw that is still running.
    isCupping = false;
    isEgging = false;
}

void OfficialPartyWindow::DynamicCall(const List<std::string>&) { Show(); }

void OfficialPartyWindow::AddListenMes() {
    if (!mesListened) {
        mesListened = true;
        Listen(Officials().OnHuangGongMesAction, &OfficialPartyWindow::OnHuangGongMes);
    }
}

void OfficialPartyWindow::RemoveListenMes() {
    // What it listens to ends with its showing.
    mesListened = false;
}

Task<> OfficialPartyWindow::Show() {
    const Handle<OfficialPartyWindow> self = this;
    StartTalk();
    InitFlys();
    // The old menu and the seats' pictures and names are hidden before the request, so that
    // nothing of an earlier visit shows during the wait.
    HideAllBtns();
    for (const Handle<OfficialPartyRole>& seat : roles) {
        seat->officialNameImg->node()->SetActive(false);
        seat->playerNameTxt->node()->Parent()->SetActive(false);
    }
    // Listening starts before the request goes out, so a court message that arrives with the reply
    // is not missed.
    AddListenMes();
    const Ref<wire::SC_HuangGong> court = co_await Officials().GetHuangGong(self);
    if (!self) {
        co_return;
    }
    // No reply, or a canEnter other than 1, closes the window again. OpenPalaceCourt() makes the
    // same test before it opens one, but DynamicCall() comes here directly.
    if (!court || court->canEnter != 1) {
        self->FinishWindow();
        co_return;
    }
    // The banners start only once entry is granted; InitFlys() has already emptied the queue and
    // reset the time they are measured from.
    self->ShowFlys();
}

void OfficialPartyWindow::Resfresh(const Ref<wire::SC_HuangGong>& court) {
    // Remembers which message is on screen; DoEnable() compares it with the manager's to see
    // whether a redraw is due.
    mes = court;
    // Entries 0, 1 and 2 of giftTime belong to mobai, zhuhe and tuoqi, and a button is usable
    // while its entry is not 0. With 1, 0, 2 only zhuhe is unusable.
    const auto gift = [&](int index) { return court->giftTime.GetOr(index); };
    SetUsable(mobai, gift(0) != 0);
    SetUsable(zhuhe, gift(1) != 0);
    SetUsable(tuoqi, gift(2) != 0);
    for (const Handle<OfficialPartyLeftListItem>& row : leftListItems) {
        row->Show(PostRow(row->id), Officials().HolderOf(row->id));
    }
    for (const Handle<OfficialPartyRole>& seat : roles) {
        seat->Show(this);
    }
    const Ref<wire::HuangGongPlayerData> king = Officials().HolderOf(KingId);
    kingFllowerTxt->SetText(king ? "x" + ToString(king->time) : "0");

    // With no such policy the row is null: GetBuffText() then gives no lines, the name is blanked
    // and buffEmpty is shown.
    const Ref<KingBuffDefine> policy = TabtoyLoaderExtension::ToKingBuff.Find(court->guoce);
    buffRows_.Begin(buffItemMod);
    for (const std::string& line : GuoCeItem::GetBuffText(policy)) {
        buffRows_.Take()->Name->SetText(line);
    }
    buffRows_.End();
    kingBuffNameTxt->SetText(policy ? LanguageManager::ToLanguage(policy->nameId) : "");
    // Asked after End(), when the rows of this drawing are settled.
    buffEmpty->SetActive(buffRows_.Rows().IsEmpty());
}

// Gives an empty handle when no seat has the post, which callers must test.
Handle<OfficialPartyRole> OfficialPartyWindow::SeatOf(int postId) const {
    return roles.Find(
        [&](const Handle<OfficialPartyRole>& seat) { return seat->guanzhiId == postId; });
}

// Also switches off the menu's parent, so whoever shows buttons afterwards has to switch that on
// again.
void OfficialPartyWindow::HideAllBtns() {
    roleBtns->SetActive(false);
    for (const Handle<Button>& button : {bamian, shemian, cefeng, ciguan, zhuhe, qiyi, tuoqi, mobai,
                                         dachaohui, pogetiba, pogebianchi}) {
        button->node()->SetActive(false);
    }
}

// Closes the menu by its parent alone. clickedRoleGuanzhiId stays, because the action that follows
// still reads it.
void OfficialPartyWindow::OnAfterRoleActionBtnClick() { roleBtns->SetActive(false); }

void OfficialPartyWindow::OnBgClicked() { roleBtns->SetActive(false); }

// Picks the actions for a seat from the player's own post, the seat's type and whether it is held.
// For a held honour seat, the King gets cefeng, bamian, pogetiba and zhuhe, its holder gets ciguan
// alone, and another player gets zhuhe alone.
List<Handle<Button>> OfficialPartyWindow::MenuFor(int postId) const {
    List<Handle<Button>> shown;
    const Ref<GuanZhiDefine> row = PostRow(postId);
    if (!row) {
        return shown;
    }
    const bool occupied = Officials().HolderOf(postId) != nullptr;
    const int own = MyRole();
    // An empty seat offers something only to the King, who can fill it.
    if (!occupied && own != KingId) {
        return shown;
    }
    const bool honour = row->type == HonourPost;
    const bool disgrace = row->type == DisgracePost;
    if (own == KingId) {
        if (postId == KingId) {
            shown.Add(dachaohui);
        } else {
            shown.Add(cefeng);
            if (occupied) {
                // Dismissal or pardon needs someone in the seat, while the buttons around it are
                // offered for an empty seat too.
                shown.Add(honour ? bamian : shemian);
            }
            shown.Add(honour ? pogetiba : pogebianchi);
        }
    }
    if (own == postId) {
        if (honour) {
            shown.Add(ciguan);
        } else if (disgrace) {
            shown.Add(qiyi);
        }
    }
    // The King is not left out here: he can greet the holder of another seat as well as rule over
    // it.
    if (own != postId && occupied) {
        if (honour) {
            shown.Add(zhuhe);
        } else if (disgrace) {
            shown.Add(tuoqi);
        }
    }
    // The seat is surely held at this point, since an empty one has already sent everyone but the
    // King away.
    if (own != KingId && postId == KingId) {
        shown.Add(mobai);
    }
    return shown;
}

void OfficialPartyWindow::OnRoleClicked(int postId) {
    // Stored before any early return, because the menu's actions read it when they are pressed,
    // some time after this click.
    clickedRoleGuanzhiId = postId;
    if (const Handle<OfficialPartyRole> seat = SeatOf(postId); seat && seat->optionPos) {
        // A seat's place for its menu says which corner of the menu stands there, so that the
        // menu opens into the free middle of the hall rather than over the seats beside it.
        roleBtns->SetPivot(seat->optionPos->Pivot());
        roleBtns->SetPosition(seat->optionPos->Position());
    }
    // The last seat's buttons must go before the returns below, or a click that opens no menu
    // would leave the old one standing.
    HideAllBtns();
    const Ref<GuanZhiDefine> row = PostRow(postId);
    if (!row) {
        return;
    }
    // One button serves both kinds of seat, so its words and picture are set for each click. The
    // King's own seat needs neither, as MenuFor() does not offer the button there.
    if (row->type == HonourPost) {
        cefengBtnTxt->SetText(Localized(Texts::CourtConfer));
        PlayerUi::ShowSprite(cefengBtnImg, "TB0387_Iconcefeng");
    } else if (row->type == DisgracePost) {
        cefengBtnTxt->SetText(Localized(Texts::CourtDemote));
        PlayerUi::ShowSprite(cefengBtnImg, "TB0392_Iconbianchi");
    }
    // MenuFor() would give an empty list here too; the test is repeated so that this case gets a
    // tip, while other empty menus stay silent.
    if (!Officials().HolderOf(postId) && MyRole() != KingId) {
        UIUtils::SimpleTips(Localized(Texts::CourtSeatEmpty));
        return;
    }
    const List<Handle<Button>> shown = MenuFor(postId);
    if (shown.IsEmpty()) {
        return;
    }
    for (const Handle<Button>& button : shown) {
        button->node()->SetActive(true);
    }
    // HideAllBtns() has switched the parent off, so the chosen buttons become visible only now,
    // together, with the bounce.
    roleBtns->SetActive(true);
    UIUtils::OutBounce(roleBtns);
}

// -- Actions -------------------------------------------------------------------------------------

void OfficialPartyWindow::On_cefengClick() {
    OnAfterRoleActionBtnClick();
    if (const Handle<OfficialSelectPlayerWindow> window =
            UIManager::Instance().OpenWindow<OfficialSelectPlayerWindow>(PopUp)) {
        window->Show(clickedRoleGuanzhiId);
    }
}

void OfficialPartyWindow::On_bamianClick() {
    OnAfterRoleActionBtnClick();
    Dismiss();
}

Task<> OfficialPartyWindow::Dismiss() {
    // The post is copied because another seat may be clicked during the wait. After it only local
    // values are used, so this coroutine needs no handle to the window.
    const int post = clickedRoleGuanzhiId;
    const Ref<GuanZhiDefine> row = PostRow(post);
    // A refused request ends here, without sound or notice.
    if (!co_await Officials().DownGuan(post)) {
        co_return;
    }
    // Leaving a disgrace post is good news for its holder, so it gets the pardon's sound, words
    // and picture; any other post gets those of a dismissal.
    const bool pardon = row && row->type == DisgracePost;
    AudioManagerExtension::PlaySound(pardon ? AC_Audio::Items::GZ_fengshang
                                            : AC_Audio::Items::GZ_bianchi);
    if (const Handle<ShowGiveWindow> notice =
            UIManager::Instance().OpenWindow<ShowGiveWindow>(PopUp)) {
        notice->ShowView(Localized(pardon ? Texts::CourtPardoned : Texts::CourtDismissed),
                         PlayerUi::FindSprite(pardon ? "fengguan" : "baiguan"), true,
                         ShowGiveWindow::NoticeSeconds);
    }
}

void OfficialPartyWindow::On_ciguanClick() {
    OnAfterRoleActionBtnClick();
    Officials().ByeGuan();
}

void OfficialPartyWindow::On_zhuheClick() { Greet(); }
void OfficialPartyWindow::On_tuoqiClick() { Greet(); }
void OfficialPartyWindow::On_mobai() { Greet(); }

// Serves all three greeting buttons. The type of the clicked seat, not the button, decides the
// sound, the throw and the title.
Task<> OfficialPartyWindow::Greet() {
    OnAfterRoleActionBtnClick();
    const Handle<OfficialPartyWindow> self = this;
    // Post, row and seat are all fixed before the request, so a later click cannot change which
    // seat the throw lands on.
    const int post = clickedRoleGuanzhiId;
    const Ref<GuanZhiDefine> row = PostRow(post);
    const Handle<OfficialPartyRole> seat = SeatOf(post);
    const Ref<wire::SC_SayGuan> reply = co_await Officials().SayGuan(post, self);
    if (!self) {
        co_return;
    }
    // Only a result of 1 counts as success; anything else, or no reply, shows a tip and starts no
    // throw.
    if (!reply || reply->result != 1) {
        UIUtils::SimpleTips(Localized(Texts::OperationFailedCourt));
        co_return;
    }
    // The mask stays up until the throw has ended, and comes down before the gains are shown.
    self->maskImg->SetActive(true);
    const int type = row ? row->type : 0;
    if (type == HonourPost) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::GZ_zhuhe);
        // The cup lands on the seat's name picture, whereas the egg below lands on the seat
        // itself; without a seat either goes to the zero position.
        co_await self->Cup(seat ? seat->officialNameImg->node()->Position() : Vector3{});
    } else if (type == DisgracePost) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::GZ_tuoqi);
        co_await self->Egg(seat ? seat->node()->Position() : Vector3{});
    } else if (type == KingPost) {
        // Worship has a sound but no throw, so the gains follow at once.
        AudioManagerExtension::PlaySound(AC_Audio::Items::GZ_mobai);
    }
    // Cup() and Egg() wait over many frames, and the window may have gone in that time.
    if (!self) {
        co_return;
    }
    self->maskImg->SetActive(false);
    std::string background;
    int title = 0;
    switch (type) {
    case HonourPost:
        background = "zhuheditu", title = Texts::CourtCongratulated;
        break;
    case DisgracePost:
        background = "jidanBg03", title = Texts::CourtSpurned;
        break;
    case KingPost:
        background = "dashang01", title = Texts::CourtWorshipped;
        break;
    default:
        // A type not listed above, such as the 0 used when the post has no row, ends without a
        // gains window.
        co_return;
    }
    if (const Handle<OfficialPartyGainItemWindow> gains =
            UIManager::Instance().OpenWindow<OfficialPartyGainItemWindow>(PopUp)) {
        gains->Show(reply, background, Localized(title));
    }
}

void OfficialPartyWindow::On_dazhaohui() {
    OnAfterRoleActionBtnClick();
    CallGrandCourt();
}

// Asks before spending. The price comes from rmConsume in the King's row, of which the first pair
// is shown; with no pair there is no question and nothing is sent.
void OfficialPartyWindow::CallGrandCourt() {
    const Ref<GuanZhiDefine> king = PostRow(KingId);
    const List<IntPair> cost = king ? OfficialPosts::IntPairs(king->rmConsume) : List<IntPair>{};
    if (cost.IsEmpty()) {
        return;
    }
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(cost[0].x);
    const std::string name =
        item ? ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade) : "";
    if (const Handle<AskWithImgWindow> ask =
            UIManager::Instance().OpenWindow<AskWithImgWindow>(PopUp)) {
        // The answer only calls the manager and uses nothing of this window, so it is given no
        // owner.
        ask->Show(Localized(Texts::CourtAskGrandCourt, cost[0].y, name), Unowned([](bool yes) {
                      if (yes) {
                          Officials().NoticeHuangGong();
                      }
                  }));
    }
}

void OfficialPartyWindow::On_qiyiClick() {
    OnAfterRoleActionBtnClick();
    AudioManagerExtension::PlaySound(AC_Audio::Items::GZ_qiyi);
    UIUtils::OpenArmyChooser(Unowned([](int armyId) { Officials().QiYi(armyId); }),
                             Localized(Texts::CourtRevolt), true, true);
}

// Opens the same window for both kinds of seat; the post handed over is what tells them apart.
void OfficialPartyWindow::On_pogetiba() {
    OnAfterRoleActionBtnClick();
    if (const Handle<AppointmentWindow> window =
            UIManager::Instance().OpenWindow<AppointmentWindow>(PopUp)) {
        window->Show(clickedRoleGuanzhiId);
    }
}

void OfficialPartyWindow::On_pogebianchi() { On_pogetiba(); }

void OfficialPartyWindow::OnHelpClick() {
    if (const Handle<TipPanelColorWindow> window =
            UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        window->Show(Localized(Texts::CourtHelp), Localized(Texts::CourtHelpTitle));
    }
}

void OfficialPartyWindow::OnGuoCeClick() {
    // Everyone but the King is turned away here with a tip; GuoCeWindow checks for the King again
    // on each pick.
    if (MyRole() != KingId) {
        UIUtils::SimpleTips(Localized(Texts::CourtOnlyKing));
        return;
    }
    if (const Handle<GuoCeWindow> window = UIManager::Instance().OpenWindow<GuoCeWindow>(PopUp)) {
        window->Show();
    }
}

// -- Banners, talk and throws --------------------------------------------------------------------

void OfficialPartyWindow::InitFlys() {
    // The pool is built from flyMod once and kept, so a second Show() reuses its banners.
    if (!flyPoolMade_) {
        flyPool_.Init(flyMod->node(), flyMod->node()->Parent(), 0);
        flyPoolMade_ = true;
    }
    // Banners still on show go back to the pool before the list is cleared, since the list is what
    // tells which ones are out.
    for (const Handle<HuangGongFly>& fly : inShowSet) {
        flyPool_.RecycleItem(fly);
    }
    flyPool_.ClearTmpRecycledItem();
    inShowSet.Clear();
    dataQueue.Clear();
    // With the time at 0, the next AskAndShowFly() takes every visitor with a later time as new,
    // which fills the hall on opening.
    Officials().huanggongMesTime = 0;
}

// Asks once with the banners put straight into place, then keeps asking, with askTime between
// rounds. Later visitors only join the queue, and FlyUpdate() brings them out one by one.
Task<> OfficialPartyWindow::ShowFlys() {
    const Handle<OfficialPartyWindow> self = this;
    co_await AskAndShowFly(true);
    // The loop ends when the window is gone or found hidden at this check.
    while (self && self->node()->ActiveInHierarchy()) {
        co_await self->AskAndShowFly(false);
        if (!self) {
            co_return;
        }
        co_await Wait::Seconds(self->askTime, self->node());
    }
}

Task<> OfficialPartyWindow::AskAndShowFly(bool isShowAtOnece) {
    const Handle<OfficialPartyWindow> self = this;
    const Ref<wire::SC_HuangGongVisitPanel> panel = co_await Officials().GetVisitors(self);
    if (!self || !panel) {
        co_return;
    }
    // Stores the reply's own time as the next limit and gets the last one back. With a last limit
    // of 100 and a reply at 160, a visitor at 130 is new and one at 100 is not; the next round
    // starts from 160.
    const std::int64_t previous = std::exchange(Officials().huanggongMesTime, panel->systemnow);
    for (const Ref<wire::HuangGongVisitor>& visitor : panel->visitor) {
        // Visitors beyond maxQueueCount are dropped for good, because the limit has already moved
        // past them.
        if (visitor->time > previous && self->dataQueue.Count() < self->maxQueueCount) {
            self->dataQueue.Add(visitor);
        }
    }
    if (isShowAtOnece) {
        // The body is empty because PeeKQueue() does the work: each call takes one visitor, and it
        // returns true once none is left.
        while (!self->PeeKQueue()) {
        }
        for (const Handle<HuangGongFly>& fly : self->inShowSet) {
            // Sets each banner to its final place at once, the newest at 0 and the one before it
            // at 1, where FlyUpdate() would let it climb there.
            fly->animationIndex = static_cast<float>(self->inShowMaxIndex - fly->index);
            fly->UpdatePosition();
        }
    }
}

// Takes the first visitor off the queue and shows it as a banner. True means there was nothing to
// take, not that something was shown.
bool OfficialPartyWindow::PeeKQueue() {
    if (dataQueue.IsEmpty()) {
        return true;
    }
    AddNewFly(false, dataQueue.RemoveFirst());
    return false;
}

void OfficialPartyWindow::AddNewFly(bool, const Ref<wire::HuangGongVisitor>& data) {
    // A running number for banners. A place is the gap between it and a banner's index, so it can
    // keep rising when the hall is opened again.
    ++inShowMaxIndex;
    const Handle<HuangGongFly> fly = flyPool_.GetItem();
    fly->node()->SetAsLastSibling();
    fly->data = data;
    fly->index = inShowMaxIndex;
    Ref<GuanZhiDefine> row = PostRow(data->guanzhiId);
    // A visitor whose post has no row is shown with the row of post 1; if that is missing as well,
    // the colour is ffffff and the post's name is empty.
    if (!row) {
        row = PostRow(1);
    }
    const Ref<ItemQuatityDefine> quality =
        row ? TabtoyLoaderExtension::QualityByLevel.Find(row->grade) : nullptr;
    fly->nameTxt->SetText(Localized(Texts::CourtVisitor, quality ? quality->code : "ffffff",
                                    row ? LanguageManager::ToLanguage(row->nameId) : "",
                                    data->name));
    // Starts at scale 0; FlyUpdate() then takes the index up to 0, which grows the banner in.
    fly->animationIndex = -1;
    fly->UpdatePosition();
    inShowSet.Add(fly);
    // Walks backwards, so that removing an entry does not shift those still to be checked. If
    // MostBanners were 5 and the newest index 12, index 7 would go and 8 would stay.
    for (int i = inShowSet.Count() - 1; i >= 0; --i) {
        if (inShowMaxIndex - inShowSet[i]->index >= MostBanners) {
            flyPool_.RecycleItem(inShowSet.RemoveAt(i));
        }
    }
    flyPool_.ClearTmpRecycledItem();
}

void OfficialPartyWindow::FlyUpdate() {
    const float now = static_cast<float>(Time::Now());
    // Lets out at most one visitor per flyOneTime. The time is also reset when the queue was
    // empty, so a new arrival may wait up to one such span.
    if (now - lastDequeueTime > flyOneTime) {
        PeeKQueue();
        lastDequeueTime = now;
    }
    for (const Handle<HuangGongFly>& fly : inShowSet) {
        const float target = static_cast<float>(inShowMaxIndex - fly->index);
        // Climbs at flySpeed places a second and stops exactly at its target. With a target of 2,
        // a speed of 1 and a frame of 0.02 s, 1.99 becomes 2 and not 2.01. The newest banner has
        // target 0, so it only grows.
        fly->animationIndex = std::min(target, fly->animationIndex + Time::DeltaTime() * flySpeed);
        fly->UpdatePosition();
    }
}

// Has one random seat speak at a time for as long as the window lives: clear the words, find a
// seat, pause, speak, hold.
Task<> OfficialPartyWindow::StartTalk() {
    const Handle<OfficialPartyWindow> self = this;
    while (self && !self->roles.IsEmpty()) {
        self->Say(nullptr, {});
        Handle<OfficialPartyRole> speaker;
        // Seats without a post cannot speak, so it draws again until one with a post turns up. The
        // wait before each draw gives up control, so that a hall with no such seat does not hold
        // up the game.
        while (self && !speaker) {
            co_await Wait::Seconds(0, self->node());
            if (!self) {
                co_return;
            }
            const Handle<OfficialPartyRole> seat =
                self->roles[Random::Range(0, self->roles.Count())];
            if (seat->guanzhiId != 0) {
                speaker = seat;
            }
        }
        co_await Wait::Seconds(Random::Range(1.0F, 3.0F), self->node());
        if (!self) {
            co_return;
        }
        const Ref<GuanZhiDefine> row = PostRow(speaker->guanzhiId);
        // A post without lines stays silent for this turn, but the wait below still passes.
        if (row && !row->talk.IsEmpty()) {
            self->Say(speaker,
                      LanguageManager::ToLanguage(row->talk[Random::Range(0, row->talk.Count())]));
        }
        // The words stay for talkDuration plus a second, until the next turn clears them.
        co_await Wait::Seconds(self->talkDuration + 1, self->node());
    }
}

// Moves the words to a seat, or hides them when the seat is empty: no entry then matches, so every
// tail goes off along with the text.
void OfficialPartyWindow::Say(const Handle<OfficialPartyRole>& seat, const std::string& words) {
    // Each seat's place for the words carries the tail that points from them to the seat.
    for (const Handle<OfficialPartyRole>& other : roles) {
        other->talkPos->SetActive(other == seat);
    }
    talk->SetActive(!!seat);
    if (seat) {
        talkTxt->SetText(words);
        talk->SetPosition(seat->talkPos->Position());
    }
}

Task<> OfficialPartyWindow::Throw(bool cup, Vector3 position) {
    const Handle<OfficialPartyWindow> self = this;
    const Handle<Animator> animator = cup ? cupAnimation : eggAnimation;
    // Refers to a member of the window, so it may be touched only while self holds; that is why
    // the loop and the code after it test self first.
    bool& flag = cup ? isCupping : isEgging;
    flag = true;
    animator->node()->SetPosition(position);
    animator->node()->SetActive(true);
    animator->SetBool("play", true);
    // The throw's bound is measured from here, after the clip has been started.
    const double started = Time::Now();
    // Its clip ends it; a clip that never does, or a hall that goes, ends it all the same.
    while (self && flag && self->node()->ActiveInHierarchy() &&
           Time::Now() - started < ThrowBound) {
        co_await Wait::Seconds(0, self->node());
    }
    if (!self) {
        co_return;
    }
    // Clears the flag for the cases where the time ran out or the hall was hidden, so that the
    // throw does not still count as running.
    flag = false;
    animator->SetBool("play", false);
    animator->node()->SetActive(false);
}

Task<> OfficialPartyWindow::Cup(Vector3 position) { return Throw(true, position); }

Task<> OfficialPartyWindow::Egg(Vector3 position) { return Throw(false, position); }

// -- Openers -------------------------------------------------------------------------------------

Task<> OpenPalaceCourt() {
    // Asks before opening, so that a player who may not enter sees no window at all. Show() then
    // asks once more, this time on the window's behalf.
    const Ref<wire::SC_HuangGong> court = co_await Officials().GetHuangGong();
    if (!court || court->canEnter != 1) {
        co_return;
    }
    if (const Handle<OfficialPartyWindow> window =
            UIManager::Instance().OpenWindow<OfficialPartyWindow>({.oldTop = OldTop::Hide})) {
        window->Show();
    }
}

}  // namespace r47
