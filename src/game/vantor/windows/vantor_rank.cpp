/*
 * Turns the server's messages into what the labels and images show. The ranking keeps the last
 * reply it was given and rebuilds its rows from it whenever one of its two toggles goes on, so
 * changing lists asks the server for nothing. Rows travel through the list as untyped values, and
 * each row item finds out from the stored type whether it holds a camp or a player. Chat messages
 * take their colour and seal from the sender's camp, and the chat item measures its text to set
 * its own height. The resource amount holds back its new figure until the rising change has played
 * out.
 */
#include "game/vantor/windows/vantor_rank.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/scroller.h"
#include "engine/widgets/toggle.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "texts/heroes.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(VnChatItem, DiffItemAdapt::ItemBase, Fields(img_type, text_content),
              Optional(maxContentWidth, minContentHeigth));
R47_COMPONENT(VnRankItem, BaseListViewItem, Fields(img_rank, text_rank, text_name, text_score));
R47_COMPONENT(VantorRank, WindowBase,
              Fields(toggle_person, toggle_city, listView, text_myrank, text_myscore,
                     text_zhenyign),
              Methods(OnClose));
R47_COMPONENT(VnResItem, Component, Fields(text_name, text_num, text_add),
              Optional(AnimationTime, AddNumTextPosYMax, AddTextScaleCurve, AddTextPositionYCurve));
R47_COMPONENT(VnScrollerInit, Component, Optional(scroll));

namespace {

Ref<Sprite> UISprite(std::string_view name) { return AC_UI::GetAssetFromUI<Sprite>(name); }

}  // namespace

// A message of the open chat.

std::string VnChatItem::ChatIcon(const wire::KC_HeroesWarChat& message) {
    // The type is tested before the camp, so a system message gets the campless seal whatever camp
    // it carries. Camps outside 0 to 2 give "", on which SetData leaves the image alone.
    if (message.type == VantorManager::ChatSystem) {
        return WarMapManager::CampIconName(WarMapManager::NoCamp);
    }
    return message.campId >= 0 && message.campId <= 2 ? WarMapManager::CampIconName(message.campId)
                                                      : "";
}

std::string VnChatItem::ChatText(const wire::KC_HeroesWarChat& message) {
    // Stays null for a player's message whose camp is not 0, 1 or 2; the text is then empty.
    const char* format = nullptr;
    if (message.type == VantorManager::ChatSystem) {
        format = "<color=#ffc555>[{0}]:</color><size=14><color=#bbaa85>{1}</color></size>";
    } else if (message.campId == 2) {
        format = "<color=#FF6174>{0}:</color><size=14><color=#bbaa85>{1}</color></size>";
    } else if (message.campId == 1) {
        format = "<color=#82A2FF>{0}:</color><size=14><color=#bbaa85>{1}</color></size>";
    } else if (message.campId == 0) {
        format = "<color=#5CF177>{0}:</color><size=14><color=#bbaa85>{1}</color></size>";
    }
    return format ? Format(format, message.name, message.text) : "";
}

void VnChatItem::SetData(const Any& obj, bool setHheight) {
    DiffItemAdapt::ItemBase::SetData(obj, setHheight);
    chatData = obj.AsOr<Ref<wire::KC_HeroesWarChat>>();
    if (!chatData) {
        return;
    }
    if (const std::string icon = ChatIcon(*chatData); !icon.empty()) {
        img_type->SetSprite(UISprite(LanguageManager::ToLanguageAssetName(icon)));
    }
    const Handle<Node> box = text_content->node();
    // The width is set before the text is measured, so that a text that wraps is measured at the
    // width it is drawn with.
    if (setHheight) {
        box->SetSize({maxContentWidth, minContentHeigth});
    }
    text_content->SetText(ChatText(*chatData));
    const float height = text_content->PreferredHeight();
    box->SetSize({maxContentWidth, height});
    if (setHheight) {
        // The row covers the text, its offset from the anchor and a margin of 10, but is never
        // lower than the minimum. With a minimum of 40, a text 60 high at y -20 gives 90, while
        // one 18 high at y -5 gives 33 and so 40.
        SetmHeight(std::max(minContentHeigth, height + std::abs(box->AnchoredPosition().y) + 10));
    }
}

void VnChatItem::Hide() { DiffItemAdapt::ItemBase::Hide(); }

// A row of the ranking.

std::string VnRankItem::RankRes(int rank) {
    switch (rank) {
    case 1:
        return "TY211_Champion";
    case 2:
        return "TY212_Runner";
    case 3:
        return "TY213_Third";
    case 4:
        return "TY213_Four";
    case 5:
        return "TY213_Five";
    default:
        return "";
    }
}

void VnRankItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, std::move(listView));
    SetItemData(data);
}

void VnRankItem::SetItemData(const Any& record) {
    // The casts must name the very types that VantorRank::ShowUI wraps; a value of another type
    // leaves the row as it was.
    if (const auto camp = record.AsOr<Ref<wire::HeroesWarRankCamp>>()) {
        ShowCity(*camp);
    } else if (const auto player = record.AsOr<Ref<wire::HeroesWarRankPlayer>>()) {
        ShowPerson(*player);
    }
}

void VnRankItem::ShowCity(const wire::HeroesWarRankCamp& camp) {
    ShowRank(camp.mc);
    // Indexed by campId, so the order of the entries matters.
    static const std::array<int, 3> names{Texts::CountryWei, Texts::CountryShu, Texts::CountryWu};
    if (camp.campId >= 0 && camp.campId < 3) {
        text_name->SetText(Localized(names[static_cast<std::size_t>(camp.campId)]));
    }
    text_score->SetText(std::to_string(camp.jifen));
}

void VnRankItem::ShowPerson(const wire::HeroesWarRankPlayer& player) {
    ShowRank(player.mc);
    text_name->SetText(player.name);
    text_score->SetText(std::to_string(player.jifen));
}

void VnRankItem::ShowRank(int mc) {
    // Places up to 5 show a medal, and 6 is the first shown as a number. Each branch also undoes
    // the other's display, so a row can be filled again with a different place.
    if (mc < 6) {
        img_rank->SetActive(true);
        img_rank->SetSprite(UISprite(RankRes(mc)));
        // Takes its size from the sprite, so it has to follow SetSprite.
        img_rank->SetNativeSize();
        text_rank->SetText("");
    } else {
        img_rank->SetActive(false);
        text_rank->SetText(std::to_string(mc));
    }
}

// The ranking.

void VantorRank::DoEnable() {
    WindowBase::DoEnable();
    Listen(toggle_person->onValueChanged, &VantorRank::OnToggleChange);
    Listen(toggle_city->onValueChanged, &VantorRank::OnToggleChange);
}

void VantorRank::ShowUI(const Ref<wire::KC_HeroesWarRank>& request) {
    // Kept even when null; the toggles then change nothing until a reply arrives.
    data = request;
    if (!request) {
        return;
    }
    const bool people = toggle_person->IsOn();
    currentList.Clear();
    if (people) {
        for (const Ref<wire::HeroesWarRankPlayer>& row : request->playerId) {
            currentList.Add(Any(row));
        }
    } else {
        for (const Ref<wire::HeroesWarRankCamp>& row : request->camp) {
            currentList.Add(Any(row));
        }
    }
    // The parents are switched, so that whatever stands beside the two figures under them goes
    // too.
    text_myrank->node()->Parent()->SetActive(people);
    text_myscore->node()->Parent()->SetActive(people);
    text_zhenyign->SetActive(!people);
    listView->UpdateList(currentList);
    listView->SetScrollPercent(0);
    text_myrank->SetText(std::to_string(request->mc));
    text_myscore->SetText(std::to_string(request->jifen));
}

void VantorRank::OnToggleChange(bool ison) {
    // The toggle that goes off reports here as well; only the one that goes on rebuilds the list.
    // ShowUI then receives the member itself, so its first assignment sets data to itself.
    if (ison) {
        ShowUI(data);
    }
}

// A resource's amount.

void VnResItem::Init(const std::string& name, int amount) {
    // The starting amount, against which the first SetNum works out its change.
    num = amount;
    text_name->SetText(name + ":");
    text_num->SetText(UIUtils::ResourceFormatByInt(amount));
    text_add->node()->SetLocalScale(0);
    node()->SetActive(true);
}

void VnResItem::SetNum(int newnum, bool showanim) {
    // While a change is rising, a further one goes straight into the amount, and the rising figure
    // keeps its text. Otherwise the old amount stays until Animate ends: from 500 to 650 a green
    // +150 rises first, and from 650 to 600 a red -50, whose sign comes from the number itself.
    if (isShowing || !showanim) {
        text_num->SetText(UIUtils::ResourceFormatByInt(newnum));
    } else {
        const int change = newnum - num;
        if (change < 0) {
            text_add->SetText("<color=#FF0000>" + UIUtils::ResourceFormatByInt(change) +
                              "</color>");
        } else {
            text_add->SetText("<color=#00FF00>+" + UIUtils::ResourceFormatByInt(change) +
                              "</color>");
        }
        Animate();
    }
    num = newnum;
}

Task<> VnResItem::Animate() {
    // The component may be destroyed during a wait, so the handle is tested after each one before
    // any member is touched.
    const Handle<VnResItem> self(this);
    isShowing = true;
    const double start = Time::Now();
    while (self) {
        const auto t = static_cast<float>(Time::Now() - start);
        // Leaving here also keeps an AnimationTime of 0 from reaching the division below.
        if (t >= self->AnimationTime) {
            break;
        }
        const float p = t / self->AnimationTime;
        self->text_add->node()->SetLocalScale(self->AddTextScaleCurve.Evaluate(p));
        const float y = self->AddTextPositionYCurve.Evaluate(p) * self->AddNumTextPosYMax;
        // Moves left as far as it moves up: with the default curve and a maximum of 1, halfway
        // through it stands at (-0.5, 0.5).
        self->text_add->node()->SetLocalPosition(Vector3(-y, y, 0));
        co_await Wait::EndOfFrame(self->node());
    }
    if (!self) {
        co_return;
    }
    text_add->node()->SetLocalScale(0);
    isShowing = false;
    // Reads num afresh, so amounts that came in during the animation are shown too.
    SetNum(num, false);
}

// A scroll view from its top.

void VnScrollerInit::SetPosToTop() {
    if (!scroll) {
        scroll = node()->GetComponent<Scroller>();
    }
    if (scroll) {
        // Stops a scroll still under way, which could otherwise carry the view off the top again.
        scroll->StopMovement();
        scroll->SetVerticalPosition(1);
    }
}

}  // namespace r47
