// Gear on the server's side: dressing heroes, levels, strengthening, enchantments and sockets. A
// piece's attributes are those of its level and strengthening rows, its enchantments and its gems,
// and a hero who wears it has them added to his own.
#include "sandbox/features/forge/forge.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/equipment.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/items/items.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToItemDefine;
using wire::EquipCellBean;
using wire::SC_ItemAddUpdate;

// The codes of a refusal.
constexpr int Unknown = 2;
// Sent when Spend does not go through. The handlers run their other checks first, so a request
// refused for those reasons costs nothing.
constexpr int Short = 3;
// For a piece or treasure that has no next row in its table, and for strengthening beyond what the
// piece's grade allows.
constexpr int AtTop = 4;
constexpr int AboveWearer = 5;

// What the sample account's heroes wear, and the gear and materials in its bag.
struct Worn {
    // 0 leaves the piece in the bag.
    int heroId;
    int modelId;
    int level;
    int qhLevel;
    List<IntPair> gems;   // Socket and gem; gem 0 is open and empty.
    List<IntPair> fumos;  // Slot and enchantment.
};

// A timed job of the blacksmith. `end` is the time that counts; the endTime inside `data` is only
// what the client is shown, and PushJobs rewrites it as seconds left.
struct Job {
    Ref<wire::ItemMakeData> data;
    std::int64_t end = 0;  // Unix seconds.
    // The timer that calls FinishJob, kept so that a job finished early can cancel it.
    Ref<Scheduled> done;
};

struct Forge {
    // Set once the sample gear is in the bag, so that entering again in the same session does not
    // add it twice.
    bool stocked = false;
    std::int64_t nextJob = 1;
    // Holds one job at most, since CS_ItemMake starts a timed job only while the list is empty. A
    // finished job stays here until it is collected.
    List<Job> jobs;
    // The enchantment that a slot got last, so that the next is another.
    int lastFumo = 0;
};

// Null when the item table has no row for the model.
Ref<ItemDefine> RowOf(const Ref<SC_ItemAddUpdate>& record) {
    return ToItemDefine.Find(record->modelId);
}

// Takes a null record too. A piece that passes has both a row in the item table and its equip
// data, so code that comes after this test may dereference either.
bool IsGear(const Ref<SC_ItemAddUpdate>& record) {
    const Ref<ItemDefine> row = record ? RowOf(record) : nullptr;
    return row && row->kind == static_cast<int>(wire::ItemType::ItemOutfit) && record->equip;
}

// The row's data is a comma list whose first field is the type. With "7,40207" this gives 7, and
// the second field is the model that CS_EquipUpLv may turn the piece into. A field that is no
// number gives 0.
int TypeOf(const Ref<ItemDefine>& row) {
    return TryParseInt(Split(row->data, ',').First()).value_or(0);
}

// Level rows are keyed by position, type and level together. Null means that the table has no such
// level, which CS_EquipUpLv takes for the top.
Ref<EquipUpDefine> LevelRow(const Ref<ItemDefine>& row, int lv) {
    return TabtoyLoader::Config().EquipUp.Find([&](const Ref<EquipUpDefine>& level) {
        return level->pos == row->position && level->type == TypeOf(row) && level->lv == lv;
    });
}

// Unlike the level rows, these depend on the position and the strengthening level alone, whatever
// the type of the piece.
Ref<EquipQHDefine> StrengthRow(const Ref<ItemDefine>& row, int lv) {
    return TabtoyLoader::Config().EquipQH.Find([&](const Ref<EquipQHDefine>& level) {
        return level->pos == row->position && level->lvevl == lv;
    });
}

// The highest strengthening open to the piece's position and grade, never above 9. Fitting rows
// for levels 5, 8 and 12 give 12, cut down to 9. With no fitting row the cap is 0 and even the
// first strengthening is refused.
int StrengthCap(const Ref<ItemDefine>& row) {
    int cap = 0;
    for (const Ref<EquipQHDefine>& level : TabtoyLoader::Config().EquipQH) {
        if (level->pos == row->position && level->qual <= row->grade) {
            cap = std::max(cap, level->lvevl);
        }
    }
    return std::min(cap, 9);
}

// Adds to what `to` already holds, so an attribute named by several sources ends as their sum: 20
// from the level row and 5 from a gem make 25.
void AddProps(Dict<int, float>& to, std::string_view list) {
    for (const ParseExcelStringTool::Paras& entry :
         ParseExcelStringTool::ParseItemStrToListParas(list)) {
        to.GetOrAdd(entry.key) += entry.val;
    }
}

// The piece's attributes and power as its state gives them.
void Recompute(const Ref<SC_ItemAddUpdate>& record) {
    // Reads the row of the model the piece has now, so a change of modelId has to come before this
    // call. The record must be gear with a row and equip data.
    const Ref<ItemDefine> row = RowOf(record);
    const Ref<wire::EquipInfo>& equip = record->equip;
    // Gathered by key first, so that the finished list has one entry for an attribute however many
    // sources give it.
    Dict<int, float> props;
    if (const Ref<EquipUpDefine> level = LevelRow(row, equip->level)) {
        AddProps(props, level->prop);
    }
    if (const Ref<EquipQHDefine> strength = StrengthRow(row, equip->qhLevel)) {
        AddProps(props, strength->prop);
    }
    for (const Ref<EquipCellBean>& fumo : equip->fumos) {
        if (const Ref<EquipFMDefine> enchantment =
                TabtoyLoaderExtension::ToEquipFMDefine.Find(fumo->valId)) {
            AddProps(props, enchantment->prop);
        }
    }
    // A socket with gem 0 is open but empty and adds nothing.
    for (const Ref<EquipCellBean>& gem : equip->gems) {
        const Ref<ItemDefine> gemRow = gem->valId > 0 ? ToItemDefine.Find(gem->valId) : nullptr;
        // A gem's data has two parts around '#': the positions it fits, which GemFits reads, and
        // the attributes it gives, which are used here.
        const List<std::string> parts = gemRow ? Split(gemRow->data, '#') : List<std::string>();
        if (parts.Count() > 1) {
            AddProps(props, parts[1]);
        }
    }
    // The list is rebuilt from nothing, so computing the same piece twice does not double its
    // attributes.
    equip->props.Clear();
    float power = 0;
    for (const auto& [key, value] : props) {
        equip->props.Add(Share(wire::Propertys{.key = key, .value = value}));
        // A point of any attribute is worth three of power, and the fraction is dropped once,
        // after the sum: values 10 and 2.5 make 37.5, stored as 37.
        power += value * 3;
    }
    equip->power = static_cast<int>(power);
}

// Adds the piece's attributes to its hero's, or takes them away.
void ApplyToHero(Session& session, const Ref<SC_ItemAddUpdate>& record, float sign) {
    // The hero is looked up through the record's own heroId, so the id must still be the old one
    // when attributes are taken away and already the new one when they are added.
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(record->heroId);
    if (!hero) {
        return;
    }
    for (const Ref<wire::Propertys>& prop : record->equip->props) {
        Ref<wire::Propertys> own =
            hero->props.Find([&](const Ref<wire::Propertys>& p) { return p->key == prop->key; });
        // A hero without this attribute gets an entry for it, which the sum below then moves by
        // the piece's value.
        if (!own) {
            own = Share(wire::Propertys{.key = prop->key});
            hero->props.Add(own);
        }
        own->value += sign * prop->value;
    }
    // Combat power is moved by the piece's own power figure. A hero without that entry is left
    // without it, unlike the attributes above.
    const Ref<wire::Propertys> power = hero->props.Find([](const Ref<wire::Propertys>& p) {
        return p->key == static_cast<int>(wire::propKey::CombatPower);
    });
    if (power) {
        power->value += sign * static_cast<float>(record->equip->power);
    }
}

// Changes a piece through `change`, keeping its hero's attributes in step, and pushes both.
void Change(Session& session, const Ref<SC_ItemAddUpdate>& record, FunctionRef<void()> change) {
    // The old attributes must come off before `change` runs, because Recompute replaces them and
    // the amount to take away would be lost. A hero at 100 with a piece of 20 that rises to 26
    // goes to 80 and then to 106.
    ApplyToHero(session, record, -1);
    change();
    Recompute(record);
    ApplyToHero(session, record, 1);
    session.Push(*record);
    // For a piece that no hero wears there is no hero to find, and only the piece is pushed.
    if (const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(record->heroId)) {
        PushHero(session, hero);
    }
}

// Moves a piece to a hero, or to the bag when heroId is 0, and keeps to one piece per position on
// a hero.
void PutOn(Session& session, const Ref<SC_ItemAddUpdate>& record, int heroId) {
    const int was = record->heroId;
    // Without this, a piece put on its own wearer would be taken off and added again for nothing,
    // with needless pushes.
    if (was == heroId) {
        return;
    }
    if (heroId != 0) {
        // What the hero wears in that slot goes back to the bag.
        const int position = RowOf(record)->position;
        // Looks for a different piece of the same position on this hero. The record itself is left
        // out, and worn items that are not gear are passed over.
        for (const auto& [uuid, other] : session.State<Bag>().items) {
            if (other != record && other->heroId == heroId && IsGear(other) &&
                RowOf(other)->position == position) {
                // The inner call has hero 0 and so skips this block: the recursion goes one step
                // deep. It changes the other record but not the bag's dictionary, so the loop is
                // not disturbed.
                PutOn(session, other, 0);
                break;
            }
        }
    }
    // While the record still names its old wearer, the attributes leave him; once heroId is
    // changed they go to the new one. Changing the id first would take them from the wrong hero.
    ApplyToHero(session, record, -1);
    if (const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(was)) {
        PushHero(session, hero);
    }
    record->heroId = heroId;
    ApplyToHero(session, record, 1);
    session.Push(*record);
    if (const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(heroId)) {
        PushHero(session, hero);
    }
}

// Adds one piece under a fresh uuid and returns it unfinished: its attributes stay empty until the
// caller has set strengthening, gems and enchantments and called Recompute.
Ref<SC_ItemAddUpdate> Stock(Bag& bag, int modelId, int level) {
    const auto record =
        Share(SC_ItemAddUpdate{.id = bag.nextUuid++, .modelId = modelId, .count = 1});
    record->equip = Share(wire::EquipInfo{.level = level});
    bag.items.Add(record->id, record);
    return record;
}

// Before the bag and the heroes are pushed.
R47_SANDBOX_ON_ENTER(19) {
    Forge& forge = session.State<Forge>();
    if (!session.account->IsDemo() || forge.stocked) {
        return;
    }
    // Set before the stocking begins; from here on the sample goods count as given.
    forge.stocked = true;
    Bag& bag = session.State<Bag>();
    // The first row reads: hero 1003 wears model 40107 at level 10, strengthened to 4, with gem
    // 4211 in socket 1, socket 2 open and empty, and enchantment 2 in slot 1.
    const Worn worn[] = {
        {1003, 40107, 10, 4, {{1, 4211}, {2, 0}}, {{1, 2}}},
        {1003, 40205, 7, 2, {{1, 0}}, {}},
        {1003, 40309, 13, 7, {{1, 4221}}, {{1, 3}, {3, 6}}},
        {0, 40207, 10, 0, {}, {}},
        {0, 40505, 7, 1, {}, {}},
        {0, 40403, 4, 0, {}, {}},
        {0, 40611, 16, 0, {}, {}},
        {0, 40103, 4, 0, {}, {}},
        {0, 40409, 13, 0, {}, {}},
        {0, 40601, 1, 0, {}, {}},
        {0, 40513, 19, 0, {}, {}},
    };
    for (const Worn& piece : worn) {
        const Ref<SC_ItemAddUpdate> record = Stock(bag, piece.modelId, piece.level);
        // Strengthening, gems and enchantments all have to be in place before Recompute, which
        // reads them.
        record->equip->qhLevel = piece.qhLevel;
        for (const IntPair& gem : piece.gems) {
            record->equip->gems.Add(Share(EquipCellBean{.pos = gem.x, .valId = gem.y}));
        }
        for (const IntPair& fumo : piece.fumos) {
            record->equip->fumos.Add(Share(EquipCellBean{.pos = fumo.x, .valId = fumo.y}));
        }
        Recompute(record);
        // The sample heroes keep the attributes of their rows; changes of gear move them on.
        record->heroId = piece.heroId;
    }
    // The bag's own gear is of level 1, with the attributes of that level.
    for (const auto& [uuid, record] : bag.items) {
        // Empty attributes mark the gear not computed yet; the pieces stocked above normally have
        // theirs already.
        if (IsGear(record) && record->equip->props.IsEmpty()) {
            Recompute(record);
        }
    }
    const std::pair<int, int> materials[] = {{4401, 40}, {4402, 12}, {4403, 6},  {4211, 5},
                                             {4221, 3},  {4231, 2},  {4701, 10}, {4702, 4}};
    for (const auto& [modelId, count] : materials) {
        // The dictionary key and the record's id must be the same number, as RemovePiece removes
        // by the record's id. The counter is therefore read twice and raised only afterwards: the
        // order in which arguments are evaluated is not fixed, so raising it within the call could
        // part the two.
        bag.items.Add(bag.nextUuid, Share(SC_ItemAddUpdate{
                                        .id = bag.nextUuid, .modelId = modelId, .count = count}));
        ++bag.nextUuid;
    }
}

// One null answer covers both an unknown uuid and an item that is not gear.
Ref<SC_ItemAddUpdate> GearOf(Session& session, std::int64_t uuid) {
    const Ref<SC_ItemAddUpdate> record = session.State<Bag>().Find(uuid);
    return IsGear(record) ? record : nullptr;
}

R47_SANDBOX_ANSWER(CS_ItemDress) {
    // The lord's treasures get the first look at the request. When this returns true nothing more
    // is done or replied here.
    if (DressTreasure(session, request.id, request.heroId)) {
        return;
    }
    const Ref<SC_ItemAddUpdate> record = GearOf(session, request.id);
    if (!record) {
        session.ReplyState(Unknown);
        return;
    }
    // Hero 0 takes the piece off.
    PutOn(session, record, request.heroId);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ItemDressAll) {
    // Pieces are gathered and checked first and moved only afterwards, so one bad uuid refuses the
    // whole request with nothing changed.
    List<Ref<SC_ItemAddUpdate>> pieces;
    for (const std::int64_t uuid : request.ids) {
        const Ref<SC_ItemAddUpdate> record = GearOf(session, uuid);
        // Taking off a piece that is in the bag already counts as a bad request.
        if (!record || (request.heroId == 0 && record->heroId == 0)) {
            session.ReplyState(Unknown);
            return;
        }
        pieces.Add(record);
    }
    if (pieces.IsEmpty()) {
        session.ReplyState(Unknown);
        return;
    }
    for (const Ref<SC_ItemAddUpdate>& record : pieces) {
        // When two pieces share a position the later one stays on, since PutOn sends the earlier
        // back to the bag.
        PutOn(session, record, request.heroId);
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_EquipUpLv) {
    const Ref<SC_ItemAddUpdate> record = GearOf(session, request.itemId);
    if (!record) {
        session.ReplyState(Unknown);
        return;
    }
    const Ref<ItemDefine> row = RowOf(record);
    // The present row gives the price and the quality to compare with; the next row gives the
    // level to reach.
    const Ref<EquipUpDefine> now = LevelRow(row, record->equip->level);
    const Ref<EquipUpDefine> next = LevelRow(row, record->equip->level + 1);
    if (!now || !next) {
        session.ReplyState(AtTop);
        return;
    }
    // A worn piece rises no higher than its wearer.
    if (const Ref<wire::HeroInfoOne> wearer = session.State<Heroes>().Find(record->heroId);
        wearer && next->lv > wearer->level) {
        session.ReplyState(AboveWearer);
        return;
    }
    // The price of going from level 7 to 8 stands in the row of level 7. Strengthening does it the
    // other way round and reads the row of the level to be reached.
    if (!Spend(session, ParseExcelStringTool::GetIntVec2(now->consume))) {
        session.ReplyState(Short);
        return;
    }
    Change(session, record, [&] {
        record->equip->level = next->lv;
        // When the new level is of a higher quality, the piece may become another model, named by
        // the second field of the row's data: "1,40207" turns it into 40207. A missing or
        // unreadable field counts as 0 and keeps the model.
        const int advance = next->quality > now->quality
                                ? TryParseInt(Split(row->data, ',').GetOr(1, "0")).value_or(0)
                                : 0;
        if (advance > 0 && ToItemDefine.Find(advance)) {
            // Done inside the change, so that Recompute already works from the new model's row.
            record->modelId = advance;
        }
    });
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_EquipQHLv) {
    const Ref<SC_ItemAddUpdate> record = GearOf(session, request.itemId);
    if (!record) {
        session.ReplyState(Unknown);
        return;
    }
    const Ref<ItemDefine> row = RowOf(record);
    const int next = record->equip->qhLevel + 1;
    const Ref<EquipQHDefine> level = StrengthRow(row, next);
    // Two limits apply: the table must have a row for the next level, and the piece's grade must
    // allow it.
    if (!level || next > StrengthCap(row)) {
        session.ReplyState(AtTop);
        return;
    }
    // The price is in the row of the level to be reached: going from 3 to 4 costs what row 4 says.
    if (!Spend(session, ParseExcelStringTool::GetIntVec2(level->consume))) {
        session.ReplyState(Short);
        return;
    }
    Change(session, record, [&] { record->equip->qhLevel = next; });
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_EquipFumo) {
    const Ref<SC_ItemAddUpdate> record = GearOf(session, request.itemId);
    const Ref<ItemDefine> row = record ? RowOf(record) : nullptr;
    // The piece's grade decides how many enchantment slots it has and what enchanting costs. No
    // row for the grade means no slots.
    const Ref<EquipFMExtDefine> slots =
        row ? TabtoyLoader::Config().EquipFMExt.Find(
                  [&](const Ref<EquipFMExtDefine>& ext) { return ext->quality == row->grade; })
            : nullptr;
    // Slots count from 1: with a count of 2, positions 1 and 2 are accepted, 0 and 3 refused.
    if (!slots || request.pos < 1 || request.pos > slots->count) {
        session.ReplyState(Unknown);
        return;
    }
    const List<Ref<EquipFMDefine>> fitting =
        TabtoyLoader::Config().EquipFM.Where([&](const Ref<EquipFMDefine>& fm) {
            return fm->pos.Contains(row->position) && fm->quality.Contains(row->grade);
        });
    // Settled before Spend, so nothing is paid when no enchantment fits. It also keeps the
    // remainder below from dividing by zero.
    if (fitting.IsEmpty()) {
        session.ReplyState(Unknown);
        return;
    }
    if (!Spend(session, ParseExcelStringTool::GetIntVec2(slots->consume))) {
        session.ReplyState(Short);
        return;
    }
    Forge& forge = session.State<Forge>();
    // Steps through the fitting enchantments in turn. The index is shared by all pieces, and the
    // remainder brings it into range for a shorter list: after index 5, a piece with four fitting
    // ones gets (5 + 1) % 4 = 2. Where only one fits, it is chosen again.
    forge.lastFumo = (forge.lastFumo + 1) % fitting.Count();
    const int chosen = fitting[forge.lastFumo]->id;
    Change(session, record, [&] {
        List<Ref<EquipCellBean>>& fumos = record->equip->fumos;
        // A slot enchanted before keeps its entry and gets the new id, so a position appears once
        // in the list and Recompute counts it once.
        if (const Ref<EquipCellBean> slot = fumos.Find(
                [&](const Ref<EquipCellBean>& bean) { return bean->pos == request.pos; })) {
            slot->valId = chosen;
        } else {
            fumos.Add(Share(EquipCellBean{.pos = request.pos, .valId = chosen}));
        }
    });
    session.ReplyState();
}

// Null means that the socket has not been opened; an open and empty one is an entry with gem 0.
Ref<EquipCellBean> SocketOf(const Ref<SC_ItemAddUpdate>& record, int pos) {
    return record->equip->gems.Find(
        [&](const Ref<EquipCellBean>& bean) { return bean->pos == pos; });
}

// A grade without a row has no sockets, so every request to open one is refused.
int HolesOf(const Ref<ItemDefine>& row) {
    const Ref<EquipGemDefine> gem = TabtoyLoaderExtension::EquipGemByQuality.Find(row->grade);
    return gem ? gem->max : 0;
}

R47_SANDBOX_ANSWER(CS_EquipGemHole) {
    const Ref<SC_ItemAddUpdate> record = GearOf(session, request.itemId);
    // The record is tested first because the later conditions read it. A socket that is already
    // open is refused, which keeps one entry per position.
    if (!record || request.pos < 1 || request.pos > HolesOf(RowOf(record)) ||
        SocketOf(record, request.pos)) {
        session.ReplyState(Unknown);
        return;
    }
    // The price depends on the socket's number, not on the piece.
    const Ref<EquipGemXHDefine> hole = TabtoyLoader::Config().EquipGemXH.Find(
        [&](const Ref<EquipGemXHDefine>& xh) { return xh->pos == request.pos; });
    if (!hole || !Spend(session, ParseExcelStringTool::GetIntVec2(hole->consume))) {
        session.ReplyState(Short);
        return;
    }
    Change(session, record,
           [&] { record->equip->gems.Add(Share(EquipCellBean{.pos = request.pos, .valId = 0})); });
    session.ReplyState();
}

bool GemFits(const Ref<ItemDefine>& gem, int position) {
    const List<std::string> parts = Split(gem->data, '#');
    return ParseExcelStringTool::ToIntList(parts.First()).Contains(position);
}

R47_SANDBOX_ANSWER(CS_EquipGem) {
    const Ref<SC_ItemAddUpdate> record = GearOf(session, request.itemId);
    // Gems go only into sockets opened before by CS_EquipGemHole.
    const Ref<EquipCellBean> socket = record ? SocketOf(record, request.pos) : nullptr;
    if (!socket) {
        session.ReplyState(Unknown);
        return;
    }
    // Stays 0 when the request names no gem, which means taking out the one in the socket.
    int gemId = 0;
    if (request.itemIdGem != 0) {
        // The request names the gem by its uuid in the bag, while the socket keeps its model id,
        // taken from the row below.
        const Ref<SC_ItemAddUpdate> gem = session.State<Bag>().Find(request.itemIdGem);
        const Ref<ItemDefine> gemRow = gem ? RowOf(gem) : nullptr;
        if (!gemRow || gemRow->kind != static_cast<int>(wire::ItemType::ItemGem) ||
            !GemFits(gemRow, RowOf(record)->position) || gem->count < 1) {
            session.ReplyState(Unknown);
            return;
        }
        gemId = gemRow->id;
    } else if (socket->valId <= 0) {
        session.ReplyState(Unknown);
        return;
    }
    // Kept now because the change overwrites the socket, and the old gem has to go back to the
    // bag.
    const int old = socket->valId;
    // The new gem leaves the bag and the old one returns to it, so a swap neither makes nor loses
    // a gem. Taking out only returns the old one.
    if (gemId != 0) {
        ChangeBag(session, gemId, -1);
    }
    if (old > 0) {
        ChangeBag(session, old, 1);
    }
    Change(session, record, [&] { socket->valId = gemId; });
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_EquipGemUp) {
    const Ref<SC_ItemAddUpdate> record = GearOf(session, request.itemId);
    const Ref<EquipCellBean> socket = record ? SocketOf(record, request.pos) : nullptr;
    // The recipe is found by the gem now in the socket; without one there is nothing to raise.
    const Ref<GemMakeDefine> make =
        socket ? TabtoyLoaderExtension::ToGemMakeDefine.Find(socket->valId) : nullptr;
    if (!make) {
        session.ReplyState(Unknown);
        return;
    }
    // The gem in the socket counts as one of those needed: a recipe of 3 takes 2 more from the
    // bag.
    if (!Spend(session, {{make->lowId, make->num - 1}})) {
        session.ReplyState(Short);
        return;
    }
    Change(session, record, [&] { socket->valId = make->highId; });
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GemMake) {
    // This lowId is looked up as a uuid in the bag, and the recipe is then found by the model of
    // that stack.
    const Ref<SC_ItemAddUpdate> low = session.State<Bag>().Find(request.lowId);
    const Ref<GemMakeDefine> make =
        low ? TabtoyLoaderExtension::ToGemMakeDefine.Find(low->modelId) : nullptr;
    if (!make || request.num < 1) {
        session.ReplyState(Unknown);
        return;
    }
    // `num` is the count of gems to be made: 4 of a recipe that needs 3 cost 12 low gems. The bag
    // may hold them in any way that Spend can draw on.
    if (!Spend(session, {{make->lowId, make->num * request.num}})) {
        session.ReplyState(Short);
        return;
    }
    Grant(session, {{make->highId, request.num}});
    session.ReplyState();
}

// --- the blacksmith ---------------------------------------------------------------------------

constexpr int BlacksmithLand = 123;

void PushJobs(Session& session) {
    wire::SC_ItemMakeInfo info;
    const std::int64_t now = NowSeconds();
    for (const Job& job : session.State<Forge>().jobs) {
        // Turned into seconds left at the time of the push: an end of 1000 at 940 gives 60, and a
        // job that is past its end gives 0.
        job.data->endTime = static_cast<int>(std::max<std::int64_t>(0, job.end - now));
        // A copy goes into the message, so later rewrites of the job's data do not reach it.
        info.data.Add(Share(*job.data));
    }
    session.Push(info);
}

void MarkMaking(Session& session, bool making) {
    const Ref<wire::BuildingData> smithy = session.State<City>().Building(BlacksmithLand);
    if (!smithy) {
        return;
    }
    // Taken away first in either case, so that marking a smithy that is already marked does not
    // add the state twice.
    smithy->state.Remove(wire::BuildingState::BdstMake);
    if (making) {
        smithy->state.Add(wire::BuildingState::BdstMake);
    }
    PushBuilding(session, smithy);
}

// The job is done: it waits to be collected.
void FinishJob(Session& session, std::int64_t generateId) {
    // Reached from the job's own timer and from CS_ItemMakeSpeed. The job stays in the list;
    // CS_GetMakeItem removes it and hands out the item.
    Forge& forge = session.State<Forge>();
    const int at =
        forge.jobs.FindIndex([&](const Job& job) { return job.data->generateId == generateId; });
    if (at < 0) {
        return;
    }
    // After a paid speed-up the timer is still pending and would otherwise finish the job a second
    // time.
    if (forge.jobs[at].done) {
        forge.jobs[at].done->Cancel();
    }
    // Brings the end forward to now but never back: an end of 1000 at 940 becomes 940.
    // CS_GetMakeItem refuses a job whose end is still ahead, so without this a sped-up job could
    // not be collected.
    forge.jobs[at].end = std::min<std::int64_t>(forge.jobs[at].end, NowSeconds());
    PushJobs(session);
    MarkMaking(session, false);
}

R47_SANDBOX_ON_ENTER(21) { PushJobs(session); }

// An attribute without a row in the worth table adds nothing. The sum keeps its fraction, and the
// callers cut it to a whole number.
float WorthOf(const Ref<SC_ItemAddUpdate>& record) {
    float worth = 0;
    for (const Ref<wire::Propertys>& prop : record->equip->props) {
        const Ref<EquipWorthDefine> row = TabtoyLoaderExtension::ToEquipWorthDefine.Find(prop->key);
        worth += (row ? row->value : 0) * prop->value;
    }
    return worth;
}

// What recycling a piece gives back: copper for its levels, whetstones for its strengthening.
Goods RecoveryOf(const Ref<SC_ItemAddUpdate>& record) {
    Goods goods;
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    goods.Add(
        {IdOf(wire::ItemResType::Copper), record->equip->level * global->equipRecoveryCopper * 10});
    // Sums the levels gone through: strengthening 4 gives 1 + 2 + 3 + 4 = 10.
    int whetstones = 0;
    for (int level = 1; level <= record->equip->qhLevel; ++level) {
        whetstones += level;
    }
    // A percentage in whole numbers, rounded down: 10 at 70 per cent gives 7, while 1 gives 0 and
    // then no entry is added.
    if (whetstones * global->equipRecoveryQH / 100 > 0) {
        goods.Add({4401, whetstones * global->equipRecoveryQH / 100});
    }
    return goods;
}

// Callers must hold a Ref of their own to the record, because its id is read again after the bag
// has let go of it.
void RemovePiece(Session& session, const Ref<SC_ItemAddUpdate>& record) {
    session.State<Bag>().items.Remove(record->id);
    session.Push(wire::SC_ItemDelete{.itemId = record->id});
}

// Worn gear counts as not found here. A piece destroyed while worn would leave its attributes on
// the hero.
Ref<SC_ItemAddUpdate> FreePiece(Session& session, std::int64_t uuid) {
    const Ref<SC_ItemAddUpdate> record = GearOf(session, uuid);
    return record && record->heroId == 0 ? record : nullptr;
}

R47_SANDBOX_ANSWER(CS_ItemMake) {
    Forge& forge = session.State<Forge>();
    // The index is tried as a recipe first. Only when no recipe has it is it read as the item id
    // of a fragment, further down.
    if (const Ref<ItemMakeDefine> recipe =
            TabtoyLoaderExtension::ItemMakeById.Find(request.index)) {
        const Goods materials = ParseExcelStringTool::GetIntVec2(recipe->items);
        // Made on the spot, either because the request pays for haste or because the recipe takes
        // no time. This way does not touch the job list, so it works while a job is running.
        if (request.mode == 1 || recipe->rightNow == 1) {
            Goods cost = materials;
            // Gold is added only when haste saves time; a recipe that is made at once anyway costs
            // its materials alone.
            if (request.mode == 1 && recipe->rightNow == 0) {
                const float worth = ToItemDefine.Find(IdOf(wire::ItemResType::Gold))->cost;
                // The time is priced in gold, cut to a whole number and raised by one: with a
                // timeToWorth of 0.5, 600 seconds and a worth of 20 the quotient is 15 and the
                // price 16.
                cost.Add({IdOf(wire::ItemResType::Gold),
                          static_cast<int>(TabtoyLoader::GlobalConfig()->timeToWorth *
                                           static_cast<float>(recipe->time) / worth) +
                              1});
            }
            if (!Spend(session, cost)) {
                session.ReplyState(Short);
                return;
            }
            // A lord's treasure is offered to GrantTreasure first; an item that it does not take
            // goes out as ordinary goods.
            if (!GrantTreasure(session, recipe->itemId)) {
                Grant(session, {{recipe->itemId, 1}});
            }
            session.ReplyState();
            return;
        }
        // A finished job that has not been collected also holds the place.
        if (!forge.jobs.IsEmpty()) {
            session.ReplyState(Unknown);
            return;
        }
        if (!Spend(session, materials)) {
            session.ReplyState(Short);
            return;
        }
        Job job{
            .data = Share(wire::ItemMakeData{.generateId = forge.nextJob++, .index = recipe->id}),
            .end = NowSeconds() + recipe->time};
        // The timer keeps the id rather than the job, since the list holds a copy of its own and
        // FinishJob has to find that one, if it is still there.
        const std::int64_t id = job.data->generateId;
        job.done =
            session.After(recipe->time, Unowned([id](Session& later) { FinishJob(later, id); }));
        // Added only after `done` is set: the list gets a copy, which would otherwise lack the
        // timer that a speed-up has to cancel.
        forge.jobs.Add(job);
        PushJobs(session);
        MarkMaking(session, true);
        session.ReplyState();
        return;
    }
    // Composing gear from fragments.
    const Ref<ItemDefine> fragment = ToItemDefine.Find(request.index);
    // A fragment's data gives two pairs: the item made with the fragments it takes, and a further
    // cost with its amount.
    const List<IntPair> parts =
        fragment ? ParseExcelStringTool::GetIntVec2(fragment->data, '#', ':') : List<IntPair>();
    // The demand for at least one fragment also protects the division below from zero.
    if (!fragment || fragment->kind != static_cast<int>(wire::ItemType::ItemFrag) ||
        parts.Count() < 2 || parts[0].y < 1) {
        session.ReplyState(Unknown);
        return;
    }
    const int held = session.State<Bag>().Count(fragment->id);
    // Mode 1 makes one piece, any other mode as many as the fragments allow. Holding 45 with 20
    // needed gives 2 pieces for 40 fragments and twice the further cost, and 5 fragments are left.
    const int pieces = request.mode == 1 ? 1 : held / parts[0].y;
    // In mode 1 the count is 1 even with too few fragments, so it is Spend that refuses then.
    if (pieces < 1 ||
        !Spend(session, {{fragment->id, pieces * parts[0].y}, {parts[1].x, pieces * parts[1].y}})) {
        session.ReplyState(Short);
        return;
    }
    Grant(session, {{parts[0].x, pieces}});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ItemMakeSpeed) {
    Forge& forge = session.State<Forge>();
    const int at = forge.jobs.FindIndex(
        [&](const Job& job) { return job.data->generateId == request.generateId; });
    if (at < 0) {
        session.ReplyState(Unknown);
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(0, forge.jobs[at].end - NowSeconds());
    const float worth = ToItemDefine.Find(IdOf(wire::ItemResType::Gold))->cost;
    // Rounded up, so a started unit costs a whole gold: 90 seconds at a timeToWorth of 0.5 and a
    // worth of 20 come to 2.25 and cost 3.
    const int gold = static_cast<int>(
        std::ceil(TabtoyLoader::GlobalConfig()->timeToWorth * static_cast<float>(left) / worth));
    if (!Spend(session, {{IdOf(wire::ItemResType::Gold), gold}})) {
        session.ReplyState(Short);
        return;
    }
    // Ends the job without handing out the item, which the lord still collects with
    // CS_GetMakeItem.
    FinishJob(session, request.generateId);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GetMakeItem) {
    Forge& forge = session.State<Forge>();
    const int at = forge.jobs.FindIndex(
        [&](const Job& job) { return job.data->generateId == request.generateId; });
    if (at < 0 || forge.jobs[at].end > NowSeconds()) {
        session.ReplyState(Unknown);
        return;
    }
    // Looked up before the job is removed, because `at` no longer points to it afterwards.
    const Ref<ItemMakeDefine> recipe =
        TabtoyLoaderExtension::ItemMakeById.Find(forge.jobs[at].data->index);
    forge.jobs.RemoveAt(at);
    if (recipe) {
        Grant(session, {{recipe->itemId, 1}});
    }
    PushJobs(session);
    session.ReplyState();
}

// Shows what recycling would give and changes nothing. It uses the same RecoveryOf as
// CS_EquipRecovery, so the two agree. A worn or unknown piece gives an empty result.
R47_SANDBOX_ANSWER(CS_GetCutResult) {
    wire::SC_GetCutResult result{.type = request.type};
    if (const Ref<SC_ItemAddUpdate> record = FreePiece(session, request.itemId)) {
        for (const IntPair& entry : RecoveryOf(record)) {
            result.data.Add(Share(wire::CutResultData{.itemModelId = entry.x, .itemNum = entry.y}));
        }
    }
    session.Push(result);
}

R47_SANDBOX_ANSWER(CS_EquipRecovery) {
    // A list of grades means recycling in bulk, and the single itemId is then ignored.
    if (!request.grade.IsEmpty()) {
        Goods gives;
        // A list of its own, because RemovePiece takes entries out of the bag while the loop below
        // runs.
        const List<Ref<SC_ItemAddUpdate>> chosen =
            session.State<Bag>().items.Values().Where([&](const Ref<SC_ItemAddUpdate>& record) {
                return IsGear(record) && record->heroId == 0 &&
                       request.grade.Contains(RowOf(record)->grade);
            });
        for (const Ref<SC_ItemAddUpdate>& record : chosen) {
            gives.AddRange(RecoveryOf(record));
            RemovePiece(session, record);
        }
        if (chosen.IsEmpty()) {
            session.ReplyState(Unknown);
            return;
        }
        Grant(session, gives);
        session.ReplyState();
        return;
    }
    const Ref<SC_ItemAddUpdate> record = FreePiece(session, request.itemId);
    if (!record) {
        session.ReplyState(Unknown);
        return;
    }
    const Goods goods = RecoveryOf(record);
    RemovePiece(session, record);
    Grant(session, goods);
    session.ReplyState();
}

// Every free piece of gear, or every hero fragment, of the grades.
void CutGrades(Session& session, const wire::CS_ItemCut& request) {
    Bag& bag = session.State<Bag>();
    const List<Ref<SC_ItemAddUpdate>> chosen =
        bag.items.Values().Where([&](const Ref<SC_ItemAddUpdate>& record) {
            const Ref<ItemDefine> row = RowOf(record);
            // Type 1 takes gear and any other type hero fragments; worn items and those without a
            // row are left alone.
            return record->heroId == 0 && row && request.grade.Contains(row->grade) &&
                   row->kind == static_cast<int>(request.type == 1 ? wire::ItemType::ItemOutfit
                                                                   : wire::ItemType::ItemHerosp);
        });
    if (chosen.IsEmpty()) {
        session.ReplyState(Unknown);
        return;
    }
    Goods gives;
    for (const Ref<SC_ItemAddUpdate>& record : chosen) {
        if (request.type == 1) {
            // Each piece is cut to a whole number by itself: two pieces worth 3.6 give 3 + 3 = 6,
            // not 7.
            gives.Add(
                {TabtoyLoader::GlobalConfig()->equipCutGet, static_cast<int>(WorthOf(record))});
        } else {
            const Ref<ItemQuatityDefine> quality =
                TabtoyLoaderExtension::ToItemQuatityDefine(RowOf(record)->grade);
            // Paid for the whole stack: 5 fragments of a quality that gives 10 yield 50. A grade
            // without a quality row gives one each.
            gives.Add({3010, record->count * (quality ? quality->heroSoulNumber : 1)});
        }
        RemovePiece(session, record);
    }
    // Pieces worth less than one unit give an entry of 0, which is dropped here; the pieces
    // themselves are gone all the same.
    Grant(session, gives.Where([](const IntPair& give) { return give.y > 0; }));
    session.ReplyState();
}

}  // namespace

void CutGear(Session& session, const wire::CS_ItemCut& request) {
    if (!request.grade.IsEmpty()) {
        CutGrades(session, request);
        return;
    }
    // With no grades in the request a single free piece of gear is cut, and the request's type
    // plays no part.
    const Ref<SC_ItemAddUpdate> record = FreePiece(session, request.itemId);
    if (!record) {
        session.ReplyState(Unknown);
        return;
    }
    const int scrap = static_cast<int>(WorthOf(record));
    RemovePiece(session, record);
    if (scrap > 0) {
        Grant(session, {{TabtoyLoader::GlobalConfig()->equipCutGet, scrap}});
    }
    session.ReplyState();
}

}  // namespace r47::sandbox

// --- the lord's treasures -----------------------------------------------------------------------

namespace r47::sandbox {
namespace {

// What the lord owns, wears and is forging. A treasure's `time` is 0 while it rests and otherwise
// the end of its forging in milliseconds, so `time` and `forging` have to be changed together.
struct Treasures {
    explicit Treasures(const Account& account) {
        for (const int id : {1, 2, 3}) {
            owned.Add(Share(wire::PlayerTreasure{.id = id}));
        }
        for (const Ref<PlayerTreasurePosDefine>& row : TabtoyLoader::Config().PlayerTreasurePos) {
            // The table's lock and the client's state run opposite ways: a lock of 1 becomes state
            // 0, a closed slot that CS_PlayerTreasureDress refuses.
            slots.Add(
                Share(wire::PlayerTreasurePos{.pos = row->id, .state = row->lock == 1 ? 0 : 1}));
        }
        if (account.IsDemo()) {
            // The tally is forged to blue and worn; the seal waits to be made.
            owned[0]->grade = 3;
            slots[0]->id = 1;
            buffs.Add(Share(wire::PlayerTreasureBuff{.id = 1}));
        }
    }

    Ref<wire::PlayerTreasure> Find(int id) const {
        return owned.Find(
            [&](const Ref<wire::PlayerTreasure>& treasure) { return treasure->id == id; });
    }

    List<Ref<wire::PlayerTreasure>> owned;
    List<Ref<wire::PlayerTreasurePos>> slots;
    List<Ref<wire::PlayerTreasureBuff>> buffs;
    // Pending timers by treasure id, so that a forging can be cancelled or finished early.
    Dict<int, Ref<Scheduled>> forging;
};

Ref<PlayerTreasureDefine> TreasureRow(int id, int grade) {
    return TabtoyLoader::Config().PlayerTreasure.Find(
        [&](const Ref<PlayerTreasureDefine>& row) { return row->id == id && row->grade == grade; });
}

// The grade after this one on the quality ladder; the lowest is skipped.
int NextGrade(int grade) {
    // Goes by the order of the table's rows, not by adding one. With levels 1, 2, 3 and 4, grade 0
    // leads to 2, grade 3 to 4, and grade 4 to -1. An unknown grade also gives -1.
    const List<Ref<ItemQuatityDefine>>& levels = TabtoyLoader::Config().ItemQuatity;
    if (grade == 0) {
        return levels.HasIndex(1) ? levels[1]->level : -1;
    }
    const int at = levels.FindIndex(
        [&](const Ref<ItemQuatityDefine>& level) { return level->level == grade; });
    return at >= 0 && levels.HasIndex(at + 1) ? levels[at + 1]->level : -1;
}

// The three columns are joined as they stand; an item named in two of them stays as two entries.
Goods CostOf(const Ref<PlayerTreasureDefine>& row) {
    Goods cost = ParseExcelStringTool::GetIntVec2(row->consume1);
    cost.AddRange(ParseExcelStringTool::GetIntVec2(row->consume2));
    cost.AddRange(ParseExcelStringTool::GetIntVec2(row->consume3));
    return cost;
}

void Forged(Session& session, int id) {
    Treasures& treasures = session.State<Treasures>();
    const Ref<wire::PlayerTreasure> treasure = treasures.Find(id);
    // Time 0 means that no forging is under way, so a call after a cancelled or finished one does
    // not raise the grade again.
    if (!treasure || treasure->time == 0) {
        return;
    }
    treasure->grade = NextGrade(treasure->grade);
    treasure->time = 0;
    treasures.forging.Remove(id);
    session.Push(wire::SC_PlayerTreasure{.treasure = Share(*treasure)});
}

R47_SANDBOX_ANSWER(CS_PlayerTreasurePanel) {
    const Treasures& treasures = session.State<Treasures>();
    wire::SC_PlayerTreasurePanel panel;
    for (const auto& treasure : treasures.owned) {
        // Copies go into the panel, so the message does not share its entries with the state kept
        // here.
        panel.treasure.Add(Share(*treasure));
    }
    for (const auto& slot : treasures.slots) {
        panel.pos.Add(Share(*slot));
    }
    for (const auto& buff : treasures.buffs) {
        panel.buff.Add(Share(*buff));
    }
    session.Push(panel);
}

R47_SANDBOX_ANSWER(CS_PlayerTreasureDress) {
    Treasures& treasures = session.State<Treasures>();
    const Ref<wire::PlayerTreasure> treasure = treasures.Find(request.id);
    // The row for the treasure's present grade names its slot. A treasure whose grade has no row
    // cannot be worn.
    const Ref<PlayerTreasureDefine> row =
        treasure ? TreasureRow(treasure->id, treasure->grade) : nullptr;
    if (!row) {
        session.ReplyState(Unknown);
        return;
    }
    const Ref<wire::PlayerTreasurePos> slot = treasures.slots.Find(
        [&](const Ref<wire::PlayerTreasurePos>& pos) { return pos->pos == row->pos; });
    if (!slot || slot->state == 0) {
        session.ReplyState(Unknown);
        return;
    }
    // One request both puts on and takes off: asking for the treasure already in the slot empties
    // it, and asking for another replaces what was there.
    slot->id = slot->id == request.id ? 0 : request.id;
    session.Push(wire::SC_PlayerTreasurePos{.pos = Share(*slot)});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_PlayerTreasureUp) {
    Treasures& treasures = session.State<Treasures>();
    const Ref<wire::PlayerTreasure> treasure = treasures.Find(request.id);
    // The row of the grade to be reached holds the materials and the making time. At the top of
    // the ladder NextGrade gives -1, no row matches, and the answer is AtTop.
    const Ref<PlayerTreasureDefine> next =
        treasure ? TreasureRow(treasure->id, NextGrade(treasure->grade)) : nullptr;
    if (!next) {
        session.ReplyState(AtTop);
        return;
    }
    if (request.type == 1) {
        // Finished at once for gold: a gold a minute left.
        const std::int64_t left =
            treasure->time > 0 ? (treasure->time - NowMilliseconds()) / 1000 : next->makeTime;
        // Whole minutes, but at least one gold: 150 seconds left cost 2 and 30 seconds cost 1.
        if (!Spend(session, {{IdOf(wire::ItemResType::Gold),
                              static_cast<int>(std::max<std::int64_t>(1, left / 60))}})) {
            session.ReplyState(Short);
            return;
        }
        if (treasure->time == 0 && !Spend(session, CostOf(next))) {
            session.ReplyState(Short);
            return;
        }
        // Otherwise the old timer would still fire and could cut short a later forging of the same
        // treasure.
        if (const Ref<Scheduled>* pending = treasures.forging.Find(request.id)) {
            (*pending)->Cancel();
        }
        // Any value but 0 will do: Forged does nothing for a treasure at rest, and this one may
        // not have been forging at all.
        treasure->time = 1;
        Forged(session, request.id);
        session.ReplyState();
        return;
    }
    if (treasure->time != 0) {
        // A second tap cancels the forging, and the materials come back.
        if (const Ref<Scheduled>* pending = treasures.forging.Find(request.id)) {
            (*pending)->Cancel();
        }
        treasures.forging.Remove(request.id);
        treasure->time = 0;
        // The same row that was charged at the start, since the grade does not change while the
        // forging runs, so the refund equals the price.
        Grant(session, CostOf(next));
        session.Push(wire::SC_PlayerTreasure{.treasure = Share(*treasure)});
        session.ReplyState();
        return;
    }
    if (!Spend(session, CostOf(next))) {
        session.ReplyState(Short);
        return;
    }
    // The end is kept in milliseconds while makeTime is in seconds. The LL makes the product 64
    // bits wide, so a long time cannot overflow an int.
    treasure->time = NowMilliseconds() + next->makeTime * 1000LL;
    // Copied out because the timer runs long after this request has been answered.
    const int id = request.id;
    treasures.forging.Set(
        id, session.After(next->makeTime, Unowned([id](Session& later) { Forged(later, id); })));
    session.Push(wire::SC_PlayerTreasure{.treasure = Share(*treasure)});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_PlayerTreasureMake) {
    const Ref<PlayerTreasureItemDefine> row = TabtoyLoader::Config().PlayerTreasureItem.Find(
        [&](const Ref<PlayerTreasureItemDefine>& item) { return item->id == request.itemId; });
    // Type 0 composes the item into its higher form, and any other type cuts it up.
    const bool compose = request.type == 0;
    // A 0 in the table's make or cut column means that the item cannot be turned that way.
    if (!row || request.num < 1 || (compose ? row->make == 0 : row->cut == 0)) {
        session.ReplyState(Unknown);
        return;
    }
    // `num` counts results when composing and items used when cutting. With num 2, a makeConsume
    // of 3 uses 6 to give 2, while a cutNum of 3 uses 2 to give 6.
    const int used = compose ? request.num * row->makeConsume : request.num;
    if (!Spend(session, {{row->id, used}})) {
        session.ReplyState(Short);
        return;
    }
    Grant(session,
          {{compose ? row->make : row->cut, compose ? request.num : request.num * row->cutNum}});
    session.ReplyState();
}

void PushBuffs(Session& session) {
    wire::SC_PlayerTreasureBuff push;
    for (const auto& buff : session.State<Treasures>().buffs) {
        push.buff.Add(Share(*buff));
    }
    session.Push(push);
}

R47_SANDBOX_ANSWER(CS_PlayerTreasureProtect) {
    Treasures& treasures = session.State<Treasures>();
    const Ref<PlayerTreasureBuffDefine> row = TabtoyLoader::Config().PlayerTreasureBuff.Find(
        [&](const Ref<PlayerTreasureBuffDefine>& buff) { return buff->id == request.id; });
    const Ref<wire::PlayerTreasureBuff> buff = treasures.buffs.Find(
        [&](const Ref<wire::PlayerTreasureBuff>& known) { return known->id == request.id; });
    // Refused while any buff has a time set, the requested one included; changing from one to
    // another is the work of CS_TreasureProtectChange.
    if (!row || !buff ||
        treasures.buffs.Exists([](const auto& known) { return known->time != 0; })) {
        session.ReplyState(Unknown);
        return;
    }
    buff->use = 1;
    buff->time = NowMilliseconds() + row->protectTime * 1000LL;
    PushBuffs(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_TreasureProtectChange) {
    Treasures& treasures = session.State<Treasures>();
    const Ref<PlayerTreasureBuffDefine> row = TabtoyLoader::Config().PlayerTreasureBuff.Find(
        [&](const Ref<PlayerTreasureBuffDefine>& buff) { return buff->id == request.id; });
    const Ref<wire::PlayerTreasureBuff> buff = treasures.buffs.Find(
        [&](const Ref<wire::PlayerTreasureBuff>& known) { return known->id == request.id; });
    if (!row || !buff) {
        session.ReplyState(Unknown);
        return;
    }
    // Every buff is cleared before the chosen one is set, so one at most is in use. Choosing the
    // buff that is already running starts its time afresh.
    for (const auto& known : treasures.buffs) {
        known->use = 0;
        known->time = 0;
    }
    buff->use = 1;
    buff->time = NowMilliseconds() + row->protectTime * 1000LL;
    PushBuffs(session);
    session.ReplyState();
}

}  // namespace
}  // namespace r47::sandbox
