/*
 * Lets a player write a mail, choose its recipients from lists, and put hero names, item names or
 * emoji into it. Choices travel upwards through callbacks: a row raises an event, its list passes
 * the name to the callback the page supplied, and the page appends it to an input field. The
 * recipient field is plain text split at semicolons, so typed and chosen names end up in the same
 * place. Recipient lists are read from the managers' stored data, which the page requests before
 * it opens the chooser. Sending checks the fields, awaits the mail manager and reports the
 * recipients that were missed.
 */
#include "game/mail/windows/send_mail_window.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/mail.h"
#include "ui/lists/toggle_groups.h"
#include "ui/text/emoji_text.h"
#include "ui/utils/icons.h"
#include "ui/utils/motion.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_ENUM(MailRecieverType, None, Recent, Party, Black);
// Members under Optional are tested for null before use in this code, while those under Fields are
// used untested. Moving a member to Optional therefore needs a check wherever it is used.
R47_COMPONENT(MailRecieverListItem, Component, Fields(NameLbl, addBtn),
              Optional(headImg, minusBtn, blackBtn, blackLable), Methods(ClickBtn, AddBlackName));
R47_COMPONENT(MailRecieverListView, RecyclingList);
using RecieverViewData = RecieverView::TransformData;
R47_RECORD(RecieverViewData, Fields(toggles, view), Optional(closeBtn));
R47_COMPONENT(RecieverView, Component, Fields(data), Methods(CloseBtn));
R47_COMPONENT(MailSendEmojItem, Component, Fields(headImg), Optional(clickBtn, numLbl, itemView),
              Methods(OnClickBtn));
R47_COMPONENT(MailSendEmojList, RecyclingList);
R47_COMPONENT(MailEmojView, Component, Fields(emojList), Optional(closeBtn), Methods(CloseBtn));
using SendMailWindowData = SendMailWindow::TransformData;
R47_RECORD(SendMailWindowData,
           Fields(recieverBtn, heroBtn, itemBtn, sendBtn, nameInput, titleInput, contentInput,
                  recieverView, emojView),
           Optional(emojBtn, emojPanel));
R47_COMPONENT(SendMailWindow, Component, Fields(data),
              Methods(AddContentFromText, CloseRecieverView, CloseEmojView));

namespace {

constexpr std::string_view WideSemicolon = "\xef\xbc\x9b";

// Brings both separators to one form so that a single split is enough. The wide semicolon takes
// three bytes in UTF-8 and its replacement one, so the search goes on at the next byte: "A；B"
// shrinks from five bytes to "A;B".
std::string ReplaceWide(std::string text) {
    for (std::size_t at = text.find(WideSemicolon); at != std::string::npos;
         at = text.find(WideSemicolon, at + 1)) {
        text.replace(at, WideSemicolon.size(), ";");
    }
    return text;
}

// In 16-bit units, as the server counts.
int Utf16Length(std::string_view text) {
    // A character above U+FFFF takes a surrogate pair in UTF-16 and counts as two, so fifty such
    // emoji already make 100 units.
    int units = 0;
    for (const char32_t c : Utf8::Decode(text)) {
        units += c > 0xFFFF ? 2 : 1;
    }
    return units;
}

// Gives an empty string while the player manager or its data is absent.
std::string PlayerName() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->name : std::string();
}

}  // namespace

// A chooser's row.

void MailRecieverListItem::SetDataAndType(const Ref<wire::MailPlayerInfo>& player, int,
                                          bool black) {
    data = player;
    InitData(black);
}

// Also decides which buttons the row offers. In the blocked list the minus button is shown and the
// add button hidden. Elsewhere the add button is shown, with either the block button or, for a
// player already blocked, the label. Without data the row is left as it was.
void MailRecieverListItem::InitData(bool black) {
    if (!data) {
        return;
    }
    NameLbl->SetText(data->playerName);
    if (headImg) {
        headImg->SetSprite(UIUtils::GetIconByString(data->head));
    }
    // Rows of the blocked list skip this lookup, so the label stays hidden where it would apply to
    // every row.
    const bool blocked = !black && Manager<MailManager>().IsInBlack(data->playerName);
    addBtn->SetActive(!black);
    for (const auto& [button, shown] :
         List<std::pair<Handle<Button>, bool>>{{minusBtn, black}, {blackBtn, !black && !blocked}}) {
        if (button) {
            button->SetActive(shown);
        }
    }
    if (blackLable) {
        blackLable->SetActive(blocked);
    }
}

void MailRecieverListItem::ClickBtn() {
    if (data) {
        OnClick.Invoke(data);
    }
}

// Blocks the row's player, then fetches the blocked list again before the row swaps its button for
// the label. When the manager refuses, the row does not change.
Task<> MailRecieverListItem::AddBlackName() {
    if (!data || !co_await Manager<MailManager>().AddPreventList(data->playerName)) {
        co_return;
    }
    co_await Manager<MailManager>().GetPreventList();
    if (blackBtn) {
        blackBtn->SetActive(false);
    }
    if (blackLable) {
        blackLable->SetActive(true);
    }
}

// The chooser's list.

void MailRecieverListView::Show(MailRecieverType type, Action<std::string> callback,
                                bool reposition) {
    // The callback is stored before the list is filled, so a click on a new row reaches the new
    // receiver.
    OnNameChange = std::move(callback);
    SetReciever(type, reposition);
}

void MailRecieverListView::SetReciever(MailRecieverType type, bool reposition) {
    // Cleared first, so that a missing guild manager or the type None yields an empty list instead
    // of the previous tab's players.
    players.Clear();
    currentType = type;
    switch (type) {
    case MailRecieverType::Recent:
        players = Manager<MailManager>().recentDics.Values();
        break;
    case MailRecieverType::Party:
        if (const Handle<GangManager> gang = FindManager<GangManager>()) {
            players = gang->GetGangMailLists();
        }
        break;
    case MailRecieverType::Black:
        players = Manager<MailManager>().blackDics.Values();
        break;
    default:
        break;
    }
    SetCount(players.Count(), reposition);
}

void MailRecieverListView::InitItem(Handle<ListRow> row) {
    RecyclingList::InitItem(row);
    if (const Handle<MailRecieverListItem> item =
            row->node()->GetComponentInChildren<MailRecieverListItem>()) {
        // The handler belongs to the list and not to an index. The item sends the data it holds at
        // the time of the click, so a row reused for another player reports the right one.
        item->OnClick.Add(this, &MailRecieverListView::ItemClicked);
    }
}

void MailRecieverListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<MailRecieverListItem> item =
            row->node()->GetComponentInChildren<MailRecieverListItem>()) {
        item->SetDataAndType(players.GetOr(index), index, currentType == MailRecieverType::Black);
    }
}

// The same row event means removal in the blocked list and adding a recipient in the others, so
// the meaning of a click depends on currentType.
void MailRecieverListView::ItemClicked(Ref<wire::MailPlayerInfo> player) {
    if (currentType == MailRecieverType::Black) {
        DeleteBlackName(player);
    } else {
        AddName(player);
    }
}

void MailRecieverListView::AddName(const Ref<wire::MailPlayerInfo>& player) {
    if (OnNameChange) {
        OnNameChange(player->playerName);
    }
}

// The player is taken by value because the reference must live in the coroutine's frame across the
// await, when the row may already hold somebody else.
Task<> MailRecieverListView::DeleteBlackName(Ref<wire::MailPlayerInfo> player) {
    if (co_await Manager<MailManager>().DeleteBlackList(player->playerName)) {
        // Reads currentType after the await, so a tab chosen meanwhile is the one that is
        // refilled. Reposition is false here, unlike on opening or on a change of tab.
        SetReciever(currentType, false);
    }
}

// The chooser.

void RecieverView::Awake() {
    data.toggles->OnSelect.Add(this, &RecieverView::ToggleChange);
    currentType = MailRecieverType::Recent;
}

void RecieverView::UpdateList(Action<std::string> callback) {
    // Kept here as well as in the list, since ToggleChange has to hand it over again with each new
    // tab.
    OnNameChange = std::move(callback);
    data.view->Show(currentType, OnNameChange, true);
}

void RecieverView::ToggleChange(std::string value) {
    const std::optional<int> tab = TryParseInt(value);
    // The toggle's text is the number of the enum value: "2" chooses Party. Text that is no
    // number, or one outside 0 to 3, such as "7", falls back to Recent. The range test must follow
    // the enum if a value is added after Black.
    currentType = tab && *tab >= 0 && *tab <= static_cast<int>(MailRecieverType::Black)
                      ? static_cast<MailRecieverType>(*tab)
                      : MailRecieverType::Recent;
    data.view->Show(currentType, OnNameChange, true);
}

// The picker of heroes and items.

void MailSendEmojItem::SetHero(const Ref<Hero>& data) {
    hero = data;
    item = nullptr;
    SetActive(data != nullptr);
    if (!data) {
        return;
    }
    // SetItem may have hidden the portrait on this cell, so it has to be switched on again.
    headImg->SetActive(true);
    headImg->SetSprite(UIUtils::GetHeroHeadIcon(data->Id()));
    if (numLbl) {
        numLbl->SetActive(false);
    }
    if (itemView) {
        itemView->SetActive(false);
    }
}

void MailSendEmojItem::SetItem(const Ref<ItemBase>& data) {
    item = data;
    hero = nullptr;
    SetActive(data != nullptr);
    if (!data) {
        return;
    }
    // The item view takes the place of the portrait where the cell has one.
    headImg->SetActive(!itemView);
    if (itemView) {
        itemView->SetActive(true);
        const int id = static_cast<int>(data->ModelID());
        itemView->SetConfigId(id, Manager<ItemManager>().GetItemNumByConfigId(id), true);
    }
}

// Sends the localized name and not an id, so what enters the mail is ordinary text. An entry
// without its config row sends nothing.
void MailSendEmojItem::OnClickBtn() {
    if (hero && hero->staticData()) {
        OnChoose.Invoke(Localized(hero->staticData()->nameId));
    } else if (item && item->ItemDefine()) {
        OnChoose.Invoke(Localized(item->ItemDefine()->nameId));
    }
}

void MailSendEmojList::InitItem(Handle<ListRow> row) {
    RecyclingList::InitItem(row);
    if (const Handle<MailSendEmojItem> cell =
            row->node()->GetComponentInChildren<MailSendEmojItem>()) {
        cell->OnChoose.Add(this, &MailSendEmojList::Choose);
    }
}

void MailSendEmojList::Choose(std::string name) {
    if (OnContentChange) {
        OnContentChange(name);
    }
}

Handle<ListRow> MailSendEmojList::Fill(Handle<RecyclingList>, int index) {
    const bool heroes = currentType == MailEmojType::Hero;
    // Heroes and items use differently named row templates, so the name must agree with the branch
    // that fills the cell below.
    const Handle<ListRow> row = TakeRow(heroes ? "ItemHero" : "ItemItem");
    if (const Handle<MailSendEmojItem> cell =
            row->node()->GetComponentInChildren<MailSendEmojItem>()) {
        if (heroes) {
            cell->SetHero(heros.GetOr(index));
        } else {
            cell->SetItem(items.GetOr(index));
        }
    }
    return row;
}

void MailSendEmojList::SetDataType(MailEmojType type, Action<std::string> callback) {
    OnContentChange = std::move(callback);
    // Emoji have no rows in this list. The callback has been replaced by now, but the type and the
    // rows stay as they were.
    if (type == MailEmojType::Emoj) {
        return;
    }
    // Set before Show, because Fill reads it to choose the template and the source list.
    currentType = type;
    int count = 0;
    if (type == MailEmojType::Hero) {
        heros = Manager<HeroTrainManager>().heroList;
        count = heros.Count();
    } else {
        items = Manager<ItemManager>().GetItemBaseBySmallKindList(
            {wire::ItemType::ItemNormal, wire::ItemType::ItemHerosp});
        count = items.Count();
    }
    // The count comes from the list just stored, the same one that Fill indexes.
    RecyclingList::Show(count, Provider(this, &MailSendEmojList::Fill), true);
}

void MailEmojView::Show(MailSendEmojList::MailEmojType type, Action<std::string> callback) {
    SetActive(true);
    emojList->SetDataType(type, std::move(callback));
}

// The page.

void SendMailWindow::OnEnable() {
    data.recieverBtn->onClick.Add(WhileEnabled(), [this] { RecieverBtn(); });
    if (data.emojBtn) {
        data.emojBtn->onClick.Add(WhileEnabled(), [this] { EmojBtn(); });
    }
    data.heroBtn->onClick.Add(WhileEnabled(), [this] { HeroBtn(); });
    data.itemBtn->onClick.Add(WhileEnabled(), [this] { ItemBtn(); });
    data.sendBtn->onClick.Add(WhileEnabled(), [this] { SendBtn(); });
    Listen(data.nameInput->onValueChanged, &SendMailWindow::OnNameChanged);
    Listen(data.titleInput->onValueChanged, &SendMailWindow::OnTitleChanged);
    Listen(data.contentInput->onValueChanged, &SendMailWindow::OnContentChanged);
    if (data.emojPanel) {
        Listen(data.emojPanel->onPick, &SendMailWindow::AddEmoji);
    }
    // Each time the page is enabled it starts blank. SetName must therefore come after enabling:
    // an earlier call would have its text wiped here and would already have used up its one
    // chance.
    ResetInput();
}

// Lets the next showing of the page take a prefilled name again.
void SendMailWindow::OnDisable() { first = true; }

void SendMailWindow::SetName(const std::string& name) {
    // The exchange clears the flag as it reads it. After SetName("Ann"), a later SetName("Bob") in
    // the same showing leaves the field alone, so it cannot overwrite what the player has typed.
    if (std::exchange(first, false)) {
        data.nameInput->SetText(name);
    }
}

void SendMailWindow::ResetInput() {
    for (const Handle<InputField>& field : {data.nameInput, data.titleInput, data.contentInput}) {
        field->SetText("");
    }
}

// Remembers which field changed last, which AddEmoji relies on, and passes the text through the
// rich text analysis.
void SendMailWindow::Filter(const Handle<InputField>& field, InputType changed,
                            const std::string& text) {
    inputType = changed;
    const std::string filtered = UIUtils::AnalysisRichText(text);
    // Writes back only on a difference. This runs inside the field's own change handler, where an
    // unconditional write could set off another change.
    if (filtered != text) {
        field->SetText(filtered);
    }
}

void SendMailWindow::OnNameChanged(std::string text) {
    Filter(data.nameInput, InputType::NameInput, text);
}

void SendMailWindow::OnTitleChanged(std::string text) {
    Filter(data.titleInput, InputType::TitleInput, text);
}

void SendMailWindow::OnContentChanged(std::string text) {
    Filter(data.contentInput, InputType::ContentInput, text);
}

// Both sending and the check for duplicates split here, so they agree on what a name is.
// "Ann；Bob;" gives "Ann", "Bob" and an empty name.
List<std::string> SendMailWindow::RecipientNames(std::string_view text) {
    return Split(ReplaceWide(std::string(text)), ";");
}

// Presses while a mail is on its way are not taken: they would send it again.
Task<> SendMailWindow::SendBtn() {
    if (sending_) {
        co_return;
    }
    // The texts are copied before the await, so edits made during sending do not alter this mail.
    const std::string names = data.nameInput->Text();
    const std::string title = data.titleInput->Text();
    const std::string content = data.contentInput->Text();
    // The checks run from recipients to length, and the player is told of the first that fails. A
    // text of exactly 100 units passes and 101 is refused.
    std::optional<int> refusal;
    if (IsBlank(names)) {
        refusal = Texts::MailNoRecipient;
    } else if (IsBlank(title)) {
        refusal = Texts::MailNoTitle;
    } else if (IsBlank(content)) {
        refusal = Texts::MailNoContent;
    } else if (Utf16Length(content) > MaxContentLength) {
        refusal = Texts::MailTooLong;
    }
    if (refusal) {
        UIUtils::SimpleTips(Localized(*refusal));
        co_return;
    }
    // Set after the checks, so that a refused mail does not block the next press.
    sending_ = true;
    const std::optional<List<std::string>> missed = co_await Manager<MailManager>().SendMailsAsync(
        title, content, static_cast<int>(type), RecipientNames(names));
    sending_ = false;
    // No value means that the sending itself failed, and an empty list that nobody was missed. The
    // fields are cleared in the latter case alone, so the player can correct and resend otherwise.
    // His own name among the missed gets its own tip, which takes precedence over the list of
    // names.
    if (!missed) {
        UIUtils::SimpleTips(Localized(Texts::MailSendFailed));
    } else if (missed->IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::MailSent));
        ResetInput();
    } else if (missed->Contains(PlayerName())) {
        UIUtils::SimpleTips(Localized(Texts::MailToSelf));
    } else {
        std::string listed;
        for (const std::string& name : *missed) {
            listed += "<color=red>" + name + "</color> ";
        }
        UIUtils::SimpleTips(Localized(Texts::MailNotDelivered, listed));
    }
}

// Requests the data of the three tabs before showing the chooser, because its list reads what the
// managers hold at that moment and does not wait. The guild's members are requested only for a
// guild id of 1 or more.
Task<> SendMailWindow::RecieverBtn() {
    const bool contacts = co_await Manager<MailManager>().GetLinkManList();
    const bool blocked = co_await Manager<MailManager>().GetPreventList();
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>();
        player && player->mPlayerData() && player->mPlayerData()->gangId >= 1) {
        if (const Handle<GangManager> gang = FindManager<GangManager>()) {
            co_await gang->GetMemberList();
        }
    }
    // One successful answer of the two is enough to open. The guild request has no say in this.
    if (!contacts && !blocked) {
        UIUtils::SimpleTips(Localized(Texts::MailContactsFailed));
        co_return;
    }
    data.recieverView->SetActive(true);
    UIUtils::OutBounce(data.recieverView->node());
    data.recieverView->UpdateList({this, &SendMailWindow::AddRecieverName});
}

void SendMailWindow::AddRecieverName(std::string name) {
    std::string text = data.nameInput->Text();
    if (!text.empty()) {
        // A name is refused when it is listed whole. Refusing one that is only part of a listed
        // name would tell the player that "Liu" is listed beside "Liu Bei", and keep him out.
        if (RecipientNames(text).Contains(name)) {
            UIUtils::SimpleTips(Localized(Texts::MailAlreadyListed, name));
            return;
        }
        // A lone separator would leave an empty name in front, so it is dropped. Otherwise a
        // separator is added unless the text ends in one: "Ann" and "Ann;" both become "Ann;Bob",
        // and "Ann；" keeps its wide one.
        if (text == ";" || text == WideSemicolon) {
            text.clear();
        } else if (!text.ends_with(';') && !text.ends_with(WideSemicolon)) {
            text += ";";
        }
    }
    data.nameInput->SetText(text + name);
    UIUtils::SimpleTips(Localized(Texts::MailRecipientAdded));
}

void SendMailWindow::EmojBtn() {
    if (data.emojPanel) {
        data.emojPanel->ToggleActive();
    }
}

void SendMailWindow::HeroBtn() {
    data.emojView->Show(MailSendEmojList::MailEmojType::Hero, {this, &SendMailWindow::AddContent});
    UIUtils::OutBounce(data.emojView->node());
}

void SendMailWindow::ItemBtn() {
    data.emojView->Show(MailSendEmojList::MailEmojType::Item, {this, &SendMailWindow::AddContent});
    UIUtils::OutBounce(data.emojView->node());
}

// Appends to the end of the text. The length is not checked here but on sending, so a picked name
// can take the text over the limit.
void SendMailWindow::AddContent(std::string content) {
    data.contentInput->SetText(data.contentInput->Text() + ";" + content);
}

void SendMailWindow::AddContentFromText(Handle<Label> text) {
    if (text) {
        // Follows AddEmoji's choice of field, so the label's text can land in the title too.
        AddEmoji(text->Text());
    }
}

void SendMailWindow::AddEmoji(std::string tag) {
    // When the recipients were edited last, the tag goes to the content, which keeps it out of the
    // names.
    const Handle<InputField>& field =
        inputType == InputType::TitleInput ? data.titleInput : data.contentInput;
    field->SetText(field->Text() + tag);
}

// Hides the chooser without resetting it, so it reopens on the tab chosen last.
void SendMailWindow::CloseRecieverView() { data.recieverView->SetActive(false); }

void SendMailWindow::CloseEmojView() { data.emojView->SetActive(false); }

}  // namespace r47
