// What the server answers to the hero window's skill requests: teaching a hero the skill of a book,
// and merging two books into one.
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/heroes.h"
#include "net/wire/officials.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/items/items.h"

namespace r47::sandbox {
namespace {

// The passive slots that a hero's star has opened, in position order.
List<int> OpenSlots(const wire::HeroInfoOne& hero) {
    List<int> open;
    int highest = 0;
    for (const Ref<HeroUpDefine>& row : TabtoyLoader::Config().HeroUp) {
        if (row->id == hero.heroId && row->star <= hero.star && row->unlockSkillGrid > highest) {
            highest = row->unlockSkillGrid;
            open.Add(highest);
        }
    }
    return open;
}

// The book's row when it is a skill book in the bag.
Ref<ItemDefine> BookOf(Session& session, std::int64_t uuid) {
    const Ref<wire::SC_ItemAddUpdate> held = session.State<Bag>().Find(uuid);
    const Ref<ItemDefine> row = held ? TabtoyLoaderExtension::ToItemDefine(held->modelId) : nullptr;
    return row && held->count >= 1 && row->kind == static_cast<int>(wire::ItemType::ItemSkill)
               ? row
               : nullptr;
}

}  // namespace

// The skill goes into the first open empty slot, else over the last open one.
R47_SANDBOX_ANSWER(CS_HeroLearnSkill) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    const Ref<ItemDefine> book = BookOf(session, request.itemId);
    const List<int> open = hero ? OpenSlots(*hero) : List<int>();
    if (!book || open.IsEmpty()) {
        session.ReplyState(Refused);
        return;
    }
    const int skillId = ParseInt(book->data);
    const auto at = [&](int pos) {
        return hero->skills.FindIndex(
            [&](const Ref<wire::HeroSkill>& skill) { return skill->pos == pos; });
    };
    if (hero->skills.Exists(
            [&](const Ref<wire::HeroSkill>& skill) { return skill->skillId == skillId; })) {
        session.ReplyState(Refused);
        return;
    }
    int slot = open.Last();
    for (const int pos : open) {
        if (at(pos) < 0 || hero->skills[at(pos)]->skillId == 0) {
            slot = pos;
            break;
        }
    }
    const Ref<wire::HeroInfoOne> taught = Share(*hero);
    if (at(slot) >= 0) {
        taught->skills[at(slot)] = Share(wire::HeroSkill{.pos = slot, .skillId = skillId});
    } else {
        taught->skills.Add(Share(wire::HeroSkill{.pos = slot, .skillId = skillId}));
    }
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    owned[owned.IndexOf(hero)] = taught;
    ChangeBag(session, book->id, -1);
    PushHero(session, taught);
    session.ReplyState();
}

// Two books make the better of the two.
R47_SANDBOX_ANSWER(CS_HeroSkillUp) {
    const Ref<ItemDefine> first = BookOf(session, request.itemId1);
    const Ref<ItemDefine> second = BookOf(session, request.itemId2);
    if (!first || !second ||
        (request.itemId1 == request.itemId2 &&
         session.State<Bag>().Find(request.itemId1)->count < 2)) {
        session.Push(wire::SC_HeroSkillUp{.result = 0});
        return;
    }
    const Ref<ItemDefine> made = first->grade >= second->grade ? first : second;
    ChangeBag(session, first->id, -1);
    ChangeBag(session, second->id, -1);
    ChangeBag(session, made->id, 1);
    session.Push(wire::SC_HeroSkillUp{.itemId = made->id, .result = 1});
}

namespace {

// A reset gives back a journal for every two levels above the first, and the stones of his stars.
List<IntPair> ResetReturns(const wire::HeroInfoOne& hero) {
    List<IntPair> back;
    if (hero.level > 1) {
        back.Add({4511, (hero.level - 1) / 2 + 1});
    }
    if (hero.star > 0) {
        back.Add({4501, 10 * hero.star});
    }
    return back;
}

}  // namespace

// 0 and 10 preview an ordinary reset and one of the awakening; 1 and 11 carry them out.
R47_SANDBOX_ANSWER(CS_HeroRsest) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    if (!hero) {
        session.ReplyState(Refused);
        return;
    }
    const List<IntPair> back = ResetReturns(*hero);
    if (request.isView == 0 || request.isView == 10) {
        wire::SC_HeroRsestView preview;
        for (const IntPair item : back) {
            preview.items.Add(
                Share(wire::Propertys{.key = item.x, .value = static_cast<float>(item.y)}));
        }
        session.Push(std::move(preview));
        return;
    }
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(hero->heroId);
    if (back.IsEmpty() || !row || !Spend(session, ParseExcelStringTool::GetIntVec2(row->rsest))) {
        session.ReplyState(Refused);
        return;
    }
    const Ref<wire::HeroInfoOne> reset = Share(*hero);
    reset->level = 1;
    reset->star = 0;
    reset->skills =
        hero->skills.Where([](const Ref<wire::HeroSkill>& skill) { return skill->pos == 0; });
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    owned[owned.IndexOf(hero)] = reset;
    Grant(session, back);
    PushHero(session, reset);
    session.ReplyState();
}

namespace {

// Raises the main skill one level if the hero's level allows and the bag pays.
bool RaiseMainSkill(Session& session, int heroId) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(heroId);
    const int at = hero ? hero->skills.FindIndex(
                              [](const Ref<wire::HeroSkill>& skill) { return skill->pos == 0; })
                        : -1;
    const Ref<SkillConifgDefine> row =
        at >= 0 ? TabtoyLoaderExtension::ToSkillConfig(hero->skills[at]->skillId) : nullptr;
    const Ref<SkillConifgDefine> next =
        row ? TabtoyLoaderExtension::GetSkillDefineByGroupIdAndLv(row->groupid, row->skilllevel + 1)
            : nullptr;
    if (!next || row->skilllevel >= hero->level ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->lvCost))) {
        return false;
    }
    const Ref<wire::HeroInfoOne> raised = Share(*hero);
    raised->skills[at] = Share(wire::HeroSkill{.pos = 0, .skillId = next->id});
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    owned[owned.IndexOf(hero)] = raised;
    PushHero(session, raised);
    return true;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_SkillUpLevel) {
    session.Push(wire::SC_SkillUpLevel{.success = RaiseMainSkill(session, request.heroId)});
}

// As many levels as the bag pays for.
R47_SANDBOX_ANSWER(CS_SkillUpLevelOneKey) {
    bool raised = false;
    while (RaiseMainSkill(session, request.heroId)) {
        raised = true;
    }
    session.Push(wire::SC_SkillUpLevelOneKey{.success = raised});
}

namespace {

// The loyalty items that the bag holds, the largest first.
List<int> HeldLoyaltyItems(Session& session) {
    List<int> held;
    for (const Ref<ItemDefine>& row : TabtoyLoader::Config().Item) {
        if (row->kind == static_cast<int>(wire::ItemType::ItemLoyal) &&
            session.State<Bag>().Count(row->id) > 0) {
            held.Add(row->id);
        }
    }
    return held;
}

// The item whose price in gold buys loyalty, and whose data is how much.
constexpr int GoldLoyaltyItem = 3004001;

float LoyaltyOf(const wire::HeroInfoOne& hero) {
    const int at = hero.props.FindIndex([](const Ref<wire::Propertys>& prop) {
        return prop->key == static_cast<int>(wire::propKey::Loyalty);
    });
    return at >= 0 ? hero.props[at]->value : 0;
}

void SetLoyalty(Session& session, const Ref<wire::HeroInfoOne>& hero, float loyalty) {
    const Ref<wire::HeroInfoOne> loyal = Share(*hero);
    loyal->props = hero->props.Where([](const Ref<wire::Propertys>& prop) {
        return prop->key != static_cast<int>(wire::propKey::Loyalty);
    });
    loyal->props.Add(
        Share(wire::Propertys{.key = static_cast<int>(wire::propKey::Loyalty), .value = loyalty}));
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    owned[owned.IndexOf(hero)] = loyal;
    PushHero(session, loyal);
}

}  // namespace

// Raises loyalty by what the items give, never beyond the ceiling; 0 lets the server choose.
R47_SANDBOX_ANSWER(CS_UseLoyalItem) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    const List<int> items = request.itemId != 0 ? List<int>{static_cast<int>(request.itemId)}
                                                : HeldLoyaltyItems(session);
    if (!hero || items.IsEmpty()) {
        session.ReplyState(Refused);
        return;
    }
    const int ceiling = TabtoyLoaderExtension::ToPropertyDefine(wire::propKey::Loyalty)->heroMax;
    float loyalty = LoyaltyOf(*hero);
    int used = 0;
    for (const int item : items) {
        const float each = ParseFloat(TabtoyLoaderExtension::ToItemDefine(item)->data);
        int count = request.itemId != 0 ? request.num : session.State<Bag>().Count(item);
        count = std::min(count, session.State<Bag>().Count(item));
        while (count > 0 && loyalty < static_cast<float>(ceiling) && each > 0) {
            loyalty = std::min(loyalty + each, static_cast<float>(ceiling));
            ChangeBag(session, item, -1);
            --count;
            ++used;
        }
    }
    if (used == 0) {
        session.ReplyState(Refused);
        return;
    }
    SetLoyalty(session, hero, loyalty);
    session.ReplyState();
}

// Buys with gold as many of the gold loyalty item as fill the hero up to the ceiling, as the
// client asked the player to pay.
R47_SANDBOX_ANSWER(CS_UseLoyalBuyQuick) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    const Ref<ItemDefine> unit = TabtoyLoaderExtension::ToItemDefine(GoldLoyaltyItem);
    const float each = unit ? ParseFloat(unit->data) : 0;
    const float loyalty = hero ? LoyaltyOf(*hero) : 0;
    const int ceiling = TabtoyLoaderExtension::ToPropertyDefine(wire::propKey::Loyalty)->heroMax;
    const int count =
        each > 0 ? static_cast<int>((static_cast<float>(ceiling) - loyalty) / each) : 0;
    if (!hero || count < 1 ||
        !Spend(session, {{IdOf(wire::ItemResType::Gold),
                          CeilToInt(unit->gold * static_cast<float>(count))}})) {
        session.ReplyState(Refused);
        return;
    }
    SetLoyalty(session, hero, loyalty + each * static_cast<float>(count));
    session.ReplyState();
}

// An army sent to rescue a captured hero or to avenge a beheaded or exiled one sets out; the
// sample world has no march to show for it.
R47_SANDBOX_ANSWER(CS_Revenge) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    const bool fallen =
        hero && (hero->state == wire::HeroState::Captured ||
                 hero->state == wire::HeroState::Cuthead || hero->state == wire::HeroState::Exile);
    session.ReplyState(fallen && request.armyId > 0 ? Accepted : Refused);
}

// The owner of a captured hero pays the ransom put on him, in the item that the game names for
// ransoms, and has him back idle. Nothing is answered: the hero's push tells.
R47_SANDBOX_ANSWER(CS_PayRansom) {
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    if (!hero || hero->state != wire::HeroState::Captured) {
        return;
    }
    const int money = hero->enemyData ? hero->enemyData->money : 0;
    if (money > 0 && !Spend(session, {{TabtoyLoader::GlobalConfig()->captiveRansomId, money}})) {
        return;
    }
    const Ref<wire::HeroInfoOne> freed = Share(*hero);
    freed->state = wire::HeroState::Idle;
    freed->enemyData = nullptr;
    owned[owned.IndexOf(hero)] = freed;
    PushHero(session, freed);
}

// An exiled or beheaded hero comes back at once for the items that his grade's quality row names
// for his state, and is idle again. Nothing is answered: the pushes of the bag and the hero tell.
R47_SANDBOX_ANSWER(CS_HeroBack) {
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    const bool exiled = hero && hero->state == wire::HeroState::Exile;
    if (!hero || (!exiled && hero->state != wire::HeroState::Cuthead)) {
        return;
    }
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(hero->heroId);
    const Ref<ItemQuatityDefine> quality =
        row ? TabtoyLoaderExtension::ToItemQuatityDefine(row->grade) : nullptr;
    if (!quality || !Spend(session, ParseExcelStringTool::GetIntVec2(
                                        exiled ? quality->heroBackItem2 : quality->heroBackItem))) {
        return;
    }
    const Ref<wire::HeroInfoOne> back = Share(*hero);
    back->state = wire::HeroState::Idle;
    back->enemyData = nullptr;
    owned[owned.IndexOf(hero)] = back;
    PushHero(session, back);
}

}  // namespace r47::sandbox
