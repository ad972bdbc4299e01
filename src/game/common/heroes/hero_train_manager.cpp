/*
 * Holds the player's heroes in heroList and changes them from the server's pushes. Both listeners
 * pass records to Take, which updates a known Hero or adds a new one, and then sort the list; the
 * push of a single hero also raises oneHeroEvent. Badges and facts are answered by searching that
 * list when they are asked. The request methods tell only whether the server agreed and leave
 * heroList alone. The level-up popup needs SetStartLvupHeroId called before the new record arrives
 * and TryShowHeroLvAttriPanale after it, since it compares the two records.
 */
#include "game/common/heroes/hero_train_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "game/common/items/item_base.h"
#include "game/common/jumps.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/codec.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/officials.h"
#include "ui/badges/badge_facts.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(HeroTrainManager);
R47_CLASS(HeroStateAndObjectsToShowProfile, Asset, Fields(HeroStateAndObjects));

namespace {

using namespace TabtoyLoaderExtension;
using wire::HeroState;
using wire::propKey;

Dict<propKey, float> ParseRow(const Ref<HeroDefine>& hero) {
    return ParseExcelStringTool::ParseAttrToNewDic<propKey>(
        hero->props, LanguageManager::ToLanguage(hero->nameId));
}

// A key that the record lacks counts as 0, so an attribute present in only one of two compared
// records shows its full value as the difference.
float GetPropOfHero(const Ref<wire::HeroInfoOne>& record, propKey key) {
    const Ref<wire::Propertys> prop = record->props.Find(
        [&](const Ref<wire::Propertys>& entry) { return entry->key == static_cast<int>(key); });
    return prop ? prop->value : 0;
}

}  // namespace

// The number is cast without a check, and only the four listed types get a name. Type 2 takes text
// 10409, while type 3 leaves HeroTypeName without a value, so callers must test it before use.
HeroTypeData HeroTypeData::GetHeroType(int type) {
    HeroTypeData data{.heroType = static_cast<wire::HeroType>(type)};
    constexpr std::pair<int, int> Names[] = {{0, 10709}, {1, 10711}, {2, 10409}, {4, 10411}};
    for (const auto& [named, textId] : Names) {
        if (named == type) {
            data.HeroTypeName = LanguageManager::ToLanguage(textId);
        }
    }
    return data;
}

void HeroTrainManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_HerosInfo.Add(this, &HeroTrainManager::SC_HeroesInfo_Listen);
    dispatcher.onSC_HeroInfoOne.Add(this, &HeroTrainManager::SC_HeroInfoOne_Listen);
}

// The answers are computed from heroList at the time of each question, so they need no refresh
// after a push.
void HeroTrainManager::OnGameDocInit() {
    badges::newHero.Answer({this, [this] { return IsNewInHero(); }});
    facts::holdsHero.Answer({this, [this](int heroDefineId) {
                                 return heroList.Exists([&](const Ref<Hero>& hero) {
                                     return hero->staticData() &&
                                            hero->staticData()->id == heroDefineId;
                                 });
                             }});
    // No value means that the player lacks the hero. An owned hero without that attribute still
    // gets an answer, the default of GetOr, so the two cases stay apart.
    facts::heroAttribute.Answer({this, [this](int heroId, int property) -> std::optional<float> {
                                     const Ref<Hero> hero = GetHeroById(heroId);
                                     if (!hero) {
                                         return std::nullopt;
                                     }
                                     return hero->currAttrProps.GetOr(
                                         static_cast<propKey>(property));
                                 }});
}

// Null when the player does not own the hero. Take relies on this search to keep a single Hero for
// each id.
Ref<Hero> HeroTrainManager::GetHeroById(int heroId) const {
    return heroList.Find(
        [&](const Ref<Hero>& hero) { return hero->dynamicData()->heroId == heroId; });
}

HashSet<int> HeroTrainManager::GetAllNewHero() const {
    HashSet<int> ids;
    for (const Ref<Hero>& hero : heroList) {
        if (hero->IsNew()) {
            ids.Add(hero->Id());
        }
    }
    return ids;
}

bool HeroTrainManager::IsNewInHero() const {
    return heroList.Exists([](const Ref<Hero>& hero) { return hero->IsNew(); });
}

bool HeroTrainManager::HasHeroCanStar() const {
    return heroList.Exists([](const Ref<Hero>& hero) { return hero->CanStar(); });
}

bool HeroTrainManager::HasHeroCanDress() const {
    return heroList.Exists([](const Ref<Hero>& hero) { return !hero->CanDress().IsEmpty(); });
}

// The five listed states allow growth by themselves. In every other state the hero may grow only
// while IsInWar gives exactly 1; any other result refuses.
bool HeroTrainManager::CanHeroGrow(Hero& hero) {
    switch (hero.dynamicData()->state) {
    case HeroState::Idle:
    case HeroState::Dispatch:
    case HeroState::Visiting:
    case HeroState::Waididef:
    case HeroState::Gangcitydef:
        return true;
    default:
        return hero.IsInWar() == 1;
    }
}

// Stricter than CanHeroGrow: a hero in the Dispatch or Visiting state, for instance, may grow but
// may change equipment only if IsInWar gives 1.
bool HeroTrainManager::CanDress(Hero& hero) {
    return hero.dynamicData()->state == HeroState::Idle || hero.IsInWar() == 1;
}

// Reads the table row alone, so the level and equipment of an owned hero play no part. The value
// is rounded down, 12.9 to 12, and a negative one goes away from zero, -2.5 to -3.
int HeroTrainManager::GetBaseAttrVal(const Ref<HeroDefine>& hero, propKey type) {
    return static_cast<int>(std::floor(ParseRow(hero).GetOr(type)));
}

Dict<propKey, float> HeroTrainManager::GetAllAttrVal(const Ref<HeroDefine>& heroDef, Hero* hero) {
    return hero ? hero->currAttrProps : ParseRow(heroDef);
}

// An owned hero's power is the CombatPower value he already carries. For a hero known only by his
// row it is worked out as the sum of each attribute times its combatRatio, turned into a whole
// number only at the end so that fractions add up first. With values 100 and 40 at ratios 0.5 and
// 1.5 the result is 50 + 60 = 110.
int HeroTrainManager::GetFight(const Ref<HeroDefine>& heroDef, Hero* hero) {
    if (hero) {
        return hero->GetCurrAttrVal(propKey::CombatPower);
    }
    float sum = 0;
    for (const auto& [key, value] : GetAllAttrVal(heroDef, nullptr)) {
        sum += value * ToPropertyDefine(key)->combatRatio;
    }
    return ToInt(sum);
}

// The record is copied deeply so that later changes to the hero's own record cannot alter the
// baseline of the comparison. An id that the player does not own, such as -1, clears the copy.
// startLvupHeroLv is left as it is and must be kept in step by the caller.
void HeroTrainManager::SetStartLvupHeroId(int heroId) {
    const Ref<Hero> hero = GetHeroById(heroId);
    startLvupHeroData = hero ? DeepCopy(hero->dynamicData()) : nullptr;
    startLvupHeroId_ = heroId;
}

std::optional<HeroTrainManager::PowerChange> HeroTrainManager::TryShowHeroLvAttriPanale(
    int heroId) {
    // A push for another hero must leave the pending one waiting, so nothing is cleared here.
    if (heroId != startLvupHeroId_) {
        return std::nullopt;
    }
    const Ref<Hero> hero = GetHeroById(heroId);
    // A level not above startLvupHeroLv gives no popup but keeps the pending hero, so a later
    // record that does raise the level can still show it.
    if (!hero || !startLvupHeroData || startLvupHeroLv >= hero->dynamicData()->level) {
        return std::nullopt;
    }
    const Ref<wire::HeroInfoOne>& now = hero->dynamicData();
    PowerChange change;
    for (const propKey key : {propKey::Strength, propKey::Intellect, propKey::Physical,
                              propKey::Endurance, propKey::Leader}) {
        // The difference is taken before it becomes a whole number. From 105 to 120 gives a green
        // +15; no change gives a green +0; a fall brings its own minus sign, so the red text adds
        // none.
        const int diff = ToInt(GetPropOfHero(now, key) - GetPropOfHero(startLvupHeroData, key));
        change.props.Add({static_cast<int>(key),
                          diff >= 0 ? ColorUtils::withColor(Format("+{0}", diff), ColorUtils::GREEN)
                                    : ColorUtils::withColor(Format("{0}", diff), ColorUtils::RED)});
    }
    change.deltPower = ToInt(GetPropOfHero(now, propKey::CombatPower) -
                             GetPropOfHero(startLvupHeroData, propKey::CombatPower));
    // Without a guide manager the guide counts as ended and the longer time applies; while a guide
    // is still running the shorter one does.
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    // Milliseconds.
    const int autoTime = !guide || guide->IsGuideEnd() ? 3500 : 2000;
    // The window takes its texts by position: the power change first, then the time, then the
    // flag. Their order must stay as it is.
    Jumps::Open(
        "OpenPowerChangeWindow",
        {.texts = {ToString(change.deltPower), ToString(autoTime), "1"}, .record = change.props});
    // Forgetting the hero keeps the next push from showing the same change again. It has to come
    // after the differences are computed, because it also drops the copied record they are
    // measured against.
    SetStartLvupHeroId(-1);
    startLvupHeroLv = 0;
    return change;
}

Task<bool> HeroTrainManager::Send_CS_HeroGodStarUp(int heroId) {
    co_return co_await UIUtils::NormalRequest(wire::CS_HeroGodStarUp{.heroId = heroId});
}

// Sorting once after the loop is enough, as Take finds heroes by id and does not depend on order.
// Heroes that the message does not name stay in the list, and oneHeroEvent is not raised.
void HeroTrainManager::SC_HeroesInfo_Listen(const Ref<wire::SC_HerosInfo>& data) {
    for (const Ref<wire::HeroInfoOne>& record : data->props) {
        Take(record);
    }
    SortHeroList();
}

// A refused record gives null and then neither sorts nor raises the event. Sorting comes first so
// that listeners find the list already in display order.
void HeroTrainManager::SC_HeroInfoOne_Listen(const Ref<wire::SC_HeroInfoOne>& data) {
    if (const Ref<Hero> hero = Take(data->heroInfoOne)) {
        SortHeroList();
        oneHeroEvent.Invoke(hero);
    }
}

Ref<Hero> HeroTrainManager::Take(const Ref<wire::HeroInfoOne>& record) {
    // A hero is read whole or not at all, so that a bad record changes no hero.
    if (!record) {
        Log::Error("The server sent a hero that no table knows: none");
        return nullptr;
    }
    // An id without a table row is turned away before anything is stored. SortHeroList reads the
    // row of each hero in the list and depends on this check.
    if (!ToHeroDefine.FromServer("a hero", record->heroId)) {
        return nullptr;
    }
    for (const Ref<wire::HeroSkill>& skill : record->skills) {
        ToSkillConfig.FromServer("a skill", skill->skillId);
    }
    // The existing Hero object is kept and given the new record, so references to it held by
    // screens go on showing the current hero.
    if (const Ref<Hero> known = GetHeroById(record->heroId)) {
        known->Set(record);
        return known;
    }
    // A new hero goes in without regard to order; both callers of Take sort afterwards.
    return heroList.Add(New<Hero>(record));
}

// Grade outweighs power: grade 5 with power 900 stands before grade 4 with power 2000. The id
// settles equal grade and power, and as ids are unique in the list, the order is the same after
// every sort.
void HeroTrainManager::SortHeroList() {
    heroList.Sort([](const Ref<Hero>& x, const Ref<Hero>& y) {
        const int xGrade = x->staticData()->grade;
        const int yGrade = y->staticData()->grade;
        if (xGrade != yGrade) {
            return xGrade > yGrade;
        }
        const int xPower = x->GetCurrAttrVal(propKey::CombatPower);
        const int yPower = y->GetCurrAttrVal(propKey::CombatPower);
        if (xPower != yPower) {
            return xPower > yPower;
        }
        return x->dynamicData()->heroId < y->dynamicData()->heroId;
    });
}

void HeroTrainManager::AskHero(int heroId) {
    ServerConnector::SendToGameSvr(wire::CS_HeroInfoOne{.heroId = heroId});
}

namespace {

// A yes to the request of that id, as two at once could take each other's answers.
Task<bool> AskYesTo(AnyMessage message, int requestId) {
    // A failed request gives a null reply, which counts as a no, just like a refusal or an answer
    // that carries another request's id.
    const Ref<wire::SC_OperState> reply =
        co_await Request<wire::SC_OperState>(message, OnFailure::GiveNull);
    co_return reply && reply->state == UIUtils::OperSuccess && reply->msgId == requestId;
}

// A reset's kind: the preview's, and one more to carry it out.
constexpr int ResetView = 0;
// Together with Perform these give four kinds: 0 and 10 only preview, 1 and 11 carry the reset
// out.
constexpr int AwakeningResetView = 10;
constexpr int Perform = 1;

}  // namespace

// The id passed along must be that of the very message sent, since AskYesTo compares it with the
// msgId of the reply.
Task<bool> HeroTrainManager::UpLevel(int heroId, std::int64_t itemId, int count) {
    return AskYesTo(wire::CS_HeroUpLv{.heroId = heroId, .itemId = itemId, .itemNum = count},
                    wire::CS_HeroUpLv::Id);
}

Task<bool> HeroTrainManager::UpStar(int heroId) {
    return AskYesTo(wire::CS_HeroUpStar{.heroId = heroId}, wire::CS_HeroUpStar::Id);
}

Task<bool> HeroTrainManager::LearnSkill(int heroId, std::int64_t bookId) {
    return UIUtils::NormalRequest(wire::CS_HeroLearnSkill{.heroId = heroId, .itemId = bookId});
}

Task<Ref<wire::SC_HeroSkillUp>> HeroTrainManager::MergeSkills(std::int64_t firstBookId,
                                                              std::int64_t secondBookId) {
    const Ref<wire::SC_HeroSkillUp> reply = co_await Request<wire::SC_HeroSkillUp>(
        wire::CS_HeroSkillUp{.itemId1 = firstBookId, .itemId2 = secondBookId}, OnFailure::GiveNull);
    // A reply with any result but 1 is turned into null, so callers need a single test and never
    // see the content of a failed merge.
    co_return reply && reply->result == 1 ? reply : nullptr;
}

Task<bool> HeroTrainManager::UpSkills(int heroId, bool oneKey) {
    // The two ways use different messages with different reply types, so each has to wait for its
    // own. A missing reply counts as a no in both.
    if (oneKey) {
        const Ref<wire::SC_SkillUpLevelOneKey> reply =
            co_await Request<wire::SC_SkillUpLevelOneKey>(
                wire::CS_SkillUpLevelOneKey{.heroId = heroId}, OnFailure::GiveNull);
        co_return reply && reply->success;
    }
    const Ref<wire::SC_SkillUpLevel> reply = co_await Request<wire::SC_SkillUpLevel>(
        wire::CS_SkillUpLevel{.heroId = heroId}, OnFailure::GiveNull);
    co_return reply && reply->success;
}

Task<bool> HeroTrainManager::UseLoyaltyItem(int heroId, int itemId, int count) {
    return UIUtils::NormalRequest(
        wire::CS_UseLoyalItem{.itemId = itemId, .num = count, .heroId = heroId});
}

Task<bool> HeroTrainManager::BuyLoyalty(int heroId) {
    return UIUtils::NormalRequest(wire::CS_UseLoyalBuyQuick{.heroId = heroId});
}

// Null when the request fails, so a caller must test the reply before showing what would be given
// back.
Task<Ref<wire::SC_HeroRsestView>> HeroTrainManager::AskResetPreview(int heroId, bool awakening) {
    return Request<wire::SC_HeroRsestView>(
        wire::CS_HeroRsest{.isView = awakening ? AwakeningResetView : ResetView, .heroId = heroId},
        OnFailure::GiveNull);
}

// Adds Perform to the kind that AskResetPreview sends for the same flag: an awakening reset is 10
// + 1 = 11, a plain one 0 + 1 = 1. Both must be given the same flag, or the player confirms
// something other than what was previewed.
Task<bool> HeroTrainManager::Reset(int heroId, bool awakening) {
    return UIUtils::NormalRequest(wire::CS_HeroRsest{
        .isView = (awakening ? AwakeningResetView : ResetView) + Perform, .heroId = heroId});
}

void HeroTrainManager::Rebirth(int heroId) {
    ServerConnector::SendToGameSvr(wire::CS_HeroBack{.heroId = heroId});
}

void HeroTrainManager::PayRansom(int heroId) {
    ServerConnector::SendToGameSvr(wire::CS_PayRansom{.heroId = heroId});
}

Task<bool> HeroTrainManager::Revenge(int heroId, int armyId) {
    return UIUtils::NormalRequest(wire::CS_Revenge{.heroId = heroId, .armyId = armyId});
}

}  // namespace r47
