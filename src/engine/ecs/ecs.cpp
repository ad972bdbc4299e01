/*
 * Keeps components in paged columns, one column for each kind and one row for each entity, and
 * keeps groups of the entities whose components fit a matcher. A change made through an entity
 * writes the column and the entity's bit mask, and then the context passes it to the groups that
 * name that component. Those groups test the mask again, take the entity in or drop it, and tell
 * their observers, such as a collector that gathers entities until it is cleared. Small entities
 * take their memory from shared blocks.
 */
#include "engine/ecs/ecs.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <new>

#include "base/format.h"

namespace r47::ecs {
namespace {

// Index 70 sets bit 6 of word 1, as 70 >> 6 is 1 and 70 & 63 is 6. The range isn't checked here:
// callers do that first.
void SetBit(ComponentMask& mask, int index) {
    mask[index >> 6] |= std::uint64_t{1} << (index & 63);
}

bool Intersects(const ComponentMask& a, const ComponentMask& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] & b[i]) {
            return true;
        }
    }
    return false;
}

bool Contains(const ComponentMask& all, const ComponentMask& part) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        if ((all[i] & part[i]) != part[i]) {
            return false;
        }
    }
    return true;
}

bool IsEmpty(const ComponentMask& mask) {
    return std::all_of(mask.begin(), mask.end(), [](std::uint64_t word) { return word == 0; });
}

// std::unique drops only equal neighbours, hence the sort: {3, 1, 3} becomes {1, 3}. Lists naming
// the same components in another order come out equal, which Matcher::Key relies on.
std::vector<int> Sorted(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

std::string NameOf(const std::vector<std::string>* names, int index) {
    if (names && index >= 0 && index < static_cast<int>(names->size())) {
        return (*names)[index];
    }
    return std::to_string(index);
}

}  // namespace

EcsError::EcsError(const std::string& message, const std::string& hint)
    : Error(message + "\n" + hint) {}

// Column

Column::~Column() {
    // Pages are made in runs and must be given back by run: a pointer in pages_ may point into the
    // middle of one.
    for (const Made& made : made_) {
        deletePages_(made.pages, made.count);
    }
}

// Makes the page that holds the row when it is missing. Pages that exist stay where they are, so
// growth doesn't move the components already stored.
void Column::Put(int row, EntityComponent& component) {
    const std::size_t page = static_cast<std::size_t>(row) >> shift_;
    if (page >= pages_.size()) {
        pages_.resize(page + 1, nullptr);
    }
    if (!pages_[page]) {
        // As many as there are, up to the next page that exists.
        std::size_t count = 1;
        // A run may be as long as all pages made so far, so filling rows in order makes runs of 1,
        // 1, 2, 4 and 8 pages, and allocations become rare. It ends early at a page that exists,
        // which must not be replaced because its rows may hold components.
        while (count < std::max<std::size_t>(madePages_, 1) &&
               (page + count >= pages_.size() || !pages_[page + count])) {
            ++count;
        }
        std::byte* pages = newPages_(count);
        made_.push_back({pages, count});
        madePages_ += count;
        if (page + count > pages_.size()) {
            pages_.resize(page + count, nullptr);
        }
        for (std::size_t i = 0; i < count; ++i) {
            pages_[page + i] = pages + (i << shift_) * size_;
        }
    }
    move_(pages_[page] + (row & (PageRows() - 1)) * size_, component);
}

void Column::Clear() {
    for (const Made& made : made_) {
        deletePages_(made.pages, made.count);
    }
    made_.clear();
    madePages_ = 0;
    pages_.clear();
}

// Entity

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Under the address sanitizer each entity is a heap allocation of its own, so that the use of a
// deleted one is noticed; a place in a shared block would hide it.
#define R47_ECS_PLAIN_ENTITIES 1
#endif
#endif

// The places of entities, in blocks. The first place of a block holds its record; a place too
// small for an entity leaves it to the heap. Of the empty blocks at the end of the list, a few are
// kept for the next battle and the rest go back to the heap, so that a large battle's entities
// leave little room behind once they are gone; an empty block among blocks in use waits until
// those after it are empty too.
class EntityPlaces {
public:
    static constexpr std::size_t PlaceBytes = 128;

    static EntityPlaces& Instance() {
        // Entities may end after everything static: the places stay to the process's end.
        static EntityPlaces* places = new EntityPlaces;
        return *places;
    }

    // Gives out the lowest free place of the first block with room, which packs entities towards
    // the front and lets the blocks at the end run empty. No block before firstWithRoom_ has room,
    // so the search can start there.
    void* Take() {
        const std::lock_guard lock(mutex_);
        for (; firstWithRoom_ < blocks_.size(); ++firstWithRoom_) {
            Block& block = *blocks_[firstWithRoom_];
            if (block.free != 0) {
                const int place = std::countr_zero(block.free);
                block.free &= block.free - 1;
                return reinterpret_cast<std::byte*>(&block) + place * PlaceBytes;
            }
        }
        // The block is aligned to its own size, 8192 bytes, which lets Give find it from the
        // address of a place. Its index equals firstWithRoom_ by now, so the next Take looks in
        // it.
        auto* block = new (::operator new(BlockBytes, std::align_val_t(BlockBytes)))
            Block{.free = ~std::uint64_t{1}, .index = blocks_.size()};
        blocks_.push_back(block);
        block->free &= block->free - 1;
        return reinterpret_cast<std::byte*>(block) + PlaceBytes;
    }

    void Give(void* place) {
        const std::lock_guard lock(mutex_);
        const auto address = reinterpret_cast<std::uintptr_t>(place);
        // Clearing the low 13 bits leads from the place to its block's record, and those bits
        // divided by 128 give the place's number: offset 640 is place 5.
        Block& block = *reinterpret_cast<Block*>(address & ~(BlockBytes - 1));
        block.free |= std::uint64_t{1} << ((address & (BlockBytes - 1)) / PlaceBytes);
        firstWithRoom_ = std::min(firstWithRoom_, block.index);
        if (block.free != AllFree) {
            return;
        }
        std::size_t emptyAtEnd = 0;
        while (emptyAtEnd < blocks_.size() &&
               blocks_[blocks_.size() - 1 - emptyAtEnd]->free == AllFree) {
            ++emptyAtEnd;
        }
        for (; emptyAtEnd > KeptEmpty; --emptyAtEnd) {
            Block* last = blocks_.back();
            blocks_.pop_back();
            last->~Block();
            ::operator delete(last, BlockBytes, std::align_val_t(BlockBytes));
        }
        // The mark may now lie past the end. Left there, Take would make new blocks and pass over
        // the room in them until the list had grown up to the mark.
        firstWithRoom_ = std::min(firstWithRoom_, blocks_.size());
    }

    std::size_t BlockCount() {
        const std::lock_guard lock(mutex_);
        return blocks_.size();
    }

private:
    static constexpr std::size_t BlockBytes = 64 * PlaceBytes;
    // Every place but the record's.
    static constexpr std::uint64_t AllFree = ~std::uint64_t{1};
    // Empty blocks kept at the end for the next battle's entities: 512 KB.
    static constexpr std::size_t KeptEmpty = 64;

    struct Block {
        // A bit for each free place.
        std::uint64_t free;
        std::size_t index;
    };

    std::mutex mutex_;
    std::vector<Block*> blocks_;
    std::size_t firstWithRoom_ = 0;
};

}  // namespace

// A class derived from Entity may be larger than a place and then comes from the heap. operator
// delete chooses by size as well, so it must be given the same size, or a heap pointer would be
// taken for a place in a block.
void* Entity::operator new(std::size_t size) {
#ifndef R47_ECS_PLAIN_ENTITIES
    if (size <= EntityPlaces::PlaceBytes) {
        return EntityPlaces::Instance().Take();
    }
#endif
    return ::operator new(size);
}

void Entity::operator delete(void* place, std::size_t size) {
#ifndef R47_ECS_PLAIN_ENTITIES
    if (size <= EntityPlaces::PlaceBytes) {
        return EntityPlaces::Instance().Give(place);
    }
#endif
    ::operator delete(place, size);
}

std::size_t Entity::BlocksOfPlaces() {
#ifndef R47_ECS_PLAIN_ENTITIES
    return EntityPlaces::Instance().BlockCount();
#else
    return 0;
#endif
}

Entity::~Entity() = default;

void Entity::CheckIndex(int index) const {
    if (index < 0 || index >= totalComponents()) {
        throw EcsError(Format("Index {0} lies outside the {1} components of {2}!", index,
                              totalComponents(), ToString()),
                       "The component index must come from the context's lookup.");
    }
}

const std::vector<std::string>* Entity::Names() const {
    return context_ ? &context_->info().componentNames : nullptr;
}

void Entity::ThrowMissing(int index, const char* action) const {
    CheckIndex(index);
    const std::string name = NameOf(Names(), index);
    throw EcsError(Format("Cannot {0} component '{1}' from {2}!", action, name, ToString()),
                   Format("You should check if an entity has the component before {0} it.",
                          std::string(action) == "get" ? "getting" : "removing"));
}

void Entity::ThrowDestroyed(int index, const char* action) const {
    const std::string name = NameOf(Names(), index);
    throw EcsError(Format("Cannot {0} component '{1}' to {2}!", action, name, ToString()),
                   "The entity was destroyed, and can no longer be changed.");
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> indices;
    for (int index = 0; index < totalComponents(); ++index) {
        if (Has(index)) {
            indices.push_back(index);
        }
    }
    return indices;
}

// Stores the component without telling any group: the callers do that afterwards. The object
// passed in must not be null, and goes to the pool once the column has its contents, so the caller
// must not go on using it.
void Entity::Put(int index, EntityComponent* component) {
    context_->ColumnOf(index).Put(id_, *component);
    context_->ReturnToPool(index, component);
    SetBit(mask_, index);
}

void Entity::AddComponent(int index, EntityComponent* component) {
    CheckIndex(index);
    if (!enabled_) {
        context_->ReturnToPool(index, component);
        ThrowDestroyed(index, "add");
    }
    if (Has(index)) {
        context_->ReturnToPool(index, component);
        const std::string name = NameOf(Names(), index);
        throw EcsError(Format("Cannot add component '{0}' to {1}!", name, ToString()),
                       "You should check if an entity already has the component before adding it "
                       "or use entity.ReplaceComponent().");
    }
    Put(index, component);
    context_->OnComponentAdded(*this, index);
}

void Entity::ReplaceComponent(int index, EntityComponent* component) {
    CheckIndex(index);
    if (!enabled_) {
        context_->ReturnToPool(index, component);
        ThrowDestroyed(index, "replace");
    }
    // Asked before Put, which sets the bit. A component that was missing counts as added, since
    // the groups may then gain or lose the entity.
    const bool had = Has(index);
    Put(index, component);
    if (had) {
        context_->OnComponentReplaced(*this, index);
    } else {
        context_->OnComponentAdded(*this, index);
    }
}

void Entity::Replaced(int index) { context_->OnComponentReplaced(*this, index); }

void Entity::RemoveComponent(int index) {
    CheckIndex(index);
    if (!enabled_) {
        ThrowDestroyed(index, "remove");
    }
    if (!Has(index)) {
        ThrowMissing(index, "remove");
    }
    // The groups test the mask, so the bit must be gone before they are told.
    mask_[index >> 6] &= ~(std::uint64_t{1} << (index & 63));
    context_->OnComponentRemoved(*this, index);
}

// Removes the lowest set bit each time: bit 6 of word 1 is component 70. The word is read anew
// every turn because observers told of a removal may change the entity's other components.
void Entity::RemoveAllComponents() {
    for (std::size_t word = 0; word < mask_.size(); ++word) {
        while (mask_[word] != 0) {
            RemoveComponent(static_cast<int>(word * 64) + std::countr_zero(mask_[word]));
        }
    }
}

void Entity::Destroy() {
    if (!enabled_) {
        throw EcsError(Format("Cannot destroy {0}!", ToString()),
                       "The entity was destroyed already.");
    }
    context_->DestroyEntity(*this);
}

void Entity::AddDestroyCallback(std::function<void(Entity&)> callback) {
    onDestroy_.push_back(std::move(callback));
}

std::string Entity::ToString() const {
    std::string text = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    for (int index = 0; index < totalComponents(); ++index) {
        if (Has(index)) {
            text += (first ? "" : ", ") + NameOf(Names(), index);
            first = false;
        }
    }
    return text + ")";
}

// Matcher

Matcher Matcher::AllOf(std::span<const int> indices) {
    Matcher matcher;
    matcher.allOf_.assign(indices.begin(), indices.end());
    matcher.Finish();
    return matcher;
}

Matcher Matcher::AnyOf(std::span<const int> indices) {
    Matcher matcher;
    matcher.anyOf_.assign(indices.begin(), indices.end());
    matcher.Finish();
    return matcher;
}

// Takes what each part names, from whichever of its lists: AllOf over AnyOf {1, 2} and AllOf {3}
// requires 1, 2 and 3. The first names found among the parts are used.
Matcher Matcher::AllOf(std::span<const Matcher> matchers) {
    Matcher matcher;
    for (const Matcher& part : matchers) {
        matcher.allOf_.insert(matcher.allOf_.end(), part.indices_.begin(), part.indices_.end());
        matcher.names_ = matcher.names_ ? matcher.names_ : part.names_;
    }
    matcher.Finish();
    return matcher;
}

Matcher Matcher::AnyOf(std::span<const Matcher> matchers) {
    Matcher matcher;
    for (const Matcher& part : matchers) {
        matcher.anyOf_.insert(matcher.anyOf_.end(), part.indices_.begin(), part.indices_.end());
        matcher.names_ = matcher.names_ ? matcher.names_ : part.names_;
    }
    matcher.Finish();
    return matcher;
}

Matcher Matcher::NoneOf(std::span<const int> indices) const {
    Matcher matcher = *this;
    matcher.noneOf_.insert(matcher.noneOf_.end(), indices.begin(), indices.end());
    matcher.Finish();
    return matcher;
}

// Derives the masks and indices_ from the three lists, so it must follow every change to them. For
// AllOf {3, 1, 3}, allOf_ becomes {1, 3} and the first word of allMask_ is 2 + 8 = 10.
void Matcher::Finish() {
    allOf_ = Sorted(allOf_);
    anyOf_ = Sorted(anyOf_);
    noneOf_ = Sorted(noneOf_);
    std::vector<int> all = allOf_;
    all.insert(all.end(), anyOf_.begin(), anyOf_.end());
    all.insert(all.end(), noneOf_.begin(), noneOf_.end());
    indices_ = Sorted(all);
    allMask_ = anyMask_ = noneMask_ = {};
    for (const auto& [indices, mask] :
         {std::pair{&allOf_, &allMask_}, {&anyOf_, &anyMask_}, {&noneOf_, &noneMask_}}) {
        for (const int index : *indices) {
            if (index < 0 || index >= MaxComponents) {
                throw EcsError(Format("A matcher names component {0}!", index),
                               "Component indices come from the context's lookup.");
            }
            SetBit(*mask, index);
        }
    }
}

// An empty anyMask_ has to be let through on its own: it intersects nothing, and a matcher made by
// AllOf alone would otherwise match no entity.
bool Matcher::Matches(const Entity& entity) const {
    const ComponentMask& mask = entity.mask();
    return Contains(mask, allMask_) && (IsEmpty(anyMask_) || Intersects(mask, anyMask_)) &&
           !Intersects(mask, noneMask_);
}

// Context::GetGroup shares one group among matchers with equal keys. The comma after each number
// keeps {1, 12} apart from {11, 2}, and the bars keep the lists apart: AllOf {1, 3} gives
// "1,3,|||".
std::string Matcher::Key() const {
    std::string key;
    for (const std::vector<int>* part : {&allOf_, &anyOf_, &noneOf_}) {
        for (const int index : *part) {
            key += std::to_string(index) + ",";
        }
        key += "|";
    }
    return key;
}

std::string Matcher::ToString() const {
    std::string text;
    for (const auto& [word, part] :
         {std::pair{"AllOf", &allOf_}, {"AnyOf", &anyOf_}, {"NoneOf", &noneOf_}}) {
        if (part->empty()) {
            continue;
        }
        text += (text.empty() ? "" : ".") + std::string(word) + "(";
        for (std::size_t i = 0; i < part->size(); ++i) {
            text += (i ? ", " : "") + NameOf(names_, (*part)[i]);
        }
        text += ")";
    }
    return text;
}

// Group

Entity* Group::GetSingleEntity() const {
    if (entities_.empty()) {
        return nullptr;
    }
    if (entities_.size() > 1) {
        throw EcsError(Format("Cannot get the single entity from Group({0})!", matcher_.ToString()),
                       Format("Group had {0} entities: it must hold at most one.", count()));
    }
    return entities_.front();
}

void Group::AddObserver(IGroupObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void Group::RemoveObserver(IGroupObserver* observer) {
    const auto found = std::find(observers_.begin(), observers_.end(), observer);
    if (found == observers_.end()) {
        return;
    }
    // Erasing during a notification would shift the later observers down by one, and the loop in
    // Notify would skip the next of them.
    if (notifying_ > 0) {
        *found = nullptr;
        compact_ = true;
    } else {
        observers_.erase(found);
    }
}

void Group::Notify(bool added, Entity& entity, int index) {
    // An observer may leave while it is told: its place is then empty, and the list is
    // compacted when no notification runs.
    ++notifying_;
    // Goes by index and reads the size each turn, since an observer may add another and the list
    // may then reallocate. One added meanwhile is told of this same change.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        if (IGroupObserver* observer = observers_[i]) {
            if (added) {
                observer->OnEntityAdded(*this, entity, index);
            } else {
                observer->OnEntityRemoved(*this, entity, index);
            }
        }
    }
    // Notifications nest when an observer changes an entity of this group, so only the outermost
    // one compacts the list.
    if (--notifying_ == 0 && compact_) {
        std::erase(observers_, nullptr);
        compact_ = false;
    }
}

// places_ maps a row to a place in entities_, or to -1. The entity is compared too, because one
// from another context can have the same row.
bool Group::ContainsEntity(const Entity& entity) const {
    const int row = entity.row();
    if (row < 0 || static_cast<std::size_t>(row) >= places_.size()) {
        return false;
    }
    const int place = places_[row];
    return place >= 0 && entities_[place] == &entity;
}

// The entity must not be in the group yet. breaks_ counts the places below the last for which
// BreaksAt holds; a new last entity leaves just one more to look at, count() - 2.
void Group::Add(Entity& entity) {
    const int row = entity.row();
    if (static_cast<std::size_t>(row) >= places_.size()) {
        places_.resize(std::max<std::size_t>(row + 1, places_.size() * 2), -1);
    }
    places_[row] = count();
    entities_.push_back(&entity);
    rows_.push_back(row);
    if (count() > 1 && BreaksAt(count() - 2)) {
        ++breaks_;
    }
}

void Group::Remove(Entity& entity) {
    const int row = entity.row();
    const int place = places_[row];
    // The last one takes the leaving one's place: only the neighbours of that place and of the
    // end change.
    const int touched[] = {place - 1, place, count() - 2};
    // Runs before and after the change over the same places, so breaks_ is kept up without a walk
    // through the group. When place 1 of five leaves, it looks at 0, 1 and 3; afterwards 3 is out
    // of range, with four left. A repeated place counts once: when place 4 leaves, the places are
    // 3, 4 and 3.
    const auto countBreaks = [&](int sign) {
        for (std::size_t i = 0; i < std::size(touched); ++i) {
            const int at = touched[i];
            const bool repeated = std::find(touched, touched + i, at) != touched + i;
            if (!repeated && at >= 0 && at < count() - 1 && BreaksAt(at)) {
                breaks_ += sign;
            }
        }
    };
    countBreaks(-1);
    places_[row] = -1;
    Entity* last = entities_.back();
    entities_.pop_back();
    // rows_ runs parallel to entities_, so both must change together.
    const int lastRow = rows_.back();
    rows_.pop_back();
    if (last != &entity) {
        entities_[place] = last;
        rows_[place] = lastRow;
        places_[lastRow] = place;
    }
    countBreaks(1);
}

// Membership changes before the observers are told, so they find the group as it is after the
// change. A disabled entity doesn't match, whatever its mask.
void Group::HandleEntity(Entity& entity, int index) {
    const bool matches = entity.isEnabled() && matcher_.Matches(entity);
    const bool contained = ContainsEntity(entity);
    if (matches && !contained) {
        Add(entity);
        if (!observers_.empty()) {
            Notify(true, entity, index);
        }
    } else if (!matches && contained) {
        Remove(entity);
        if (!observers_.empty()) {
            Notify(false, entity, index);
        }
    }
}

// A replacement leaves membership as it is. Observers hear of it as a removal and then an
// addition, so a collector takes the entity whichever event it watches.
void Group::UpdateEntity(Entity& entity, int index) {
    if (!observers_.empty() && ContainsEntity(entity)) {
        Notify(false, entity, index);
        Notify(true, entity, index);
    }
}

void Group::HandleEntitySilently(Entity& entity) {
    const bool matches = entity.isEnabled() && matcher_.Matches(entity);
    const bool contained = ContainsEntity(entity);
    if (matches && !contained) {
        Add(entity);
    } else if (!matches && contained) {
        Remove(entity);
    }
}

Group::~Group() {
    const std::vector<IGroupObserver*> observers = observers_;
    for (IGroupObserver* observer : observers) {
        if (observer) {
            observer->OnGroupDestroyed(*this);
        }
    }
}

void Group::RemoveAllSilently() {
    entities_.clear();
    rows_.clear();
    breaks_ = 0;
    std::fill(places_.begin(), places_.end(), -1);
}

// Collector

Collector::Collector(Group& group, GroupEvent event) : group_(&group), event_(event) { Activate(); }

// The group holds a plain pointer to the collector, which must therefore leave the group before it
// ends.
Collector::~Collector() { Deactivate(); }

void Collector::Activate() {
    if (!active_ && group_) {
        group_->AddObserver(this);
        active_ = true;
    }
}

void Collector::Deactivate() {
    if (active_ && group_) {
        group_->RemoveObserver(this);
    }
    active_ = false;
    Clear();
}

void Collector::OnGroupDestroyed(Group& group) {
    if (&group == group_) {
        group_ = nullptr;
        active_ = false;
    }
}

// A new generation makes the marks in seen_ stale at once, without a walk through them.
void Collector::Clear() {
    collected_.clear();
    ++generation_;
}

void Collector::Collect(Entity& entity) {
    const int row = entity.row();
    if (row < 0) {
        return;
    }
    if (static_cast<std::size_t>(row) >= seen_.size()) {
        seen_.resize(std::max<std::size_t>(row + 1, seen_.size() * 2));
    }
    // A row is taken by one entity at a time; one that a destroyed entity left may have a new one.
    Mark& mark = seen_[row];
    // The generation is tested first, since a stale mark's place may lie beyond collected_. Say A,
    // at row 4, was collected at place 2 and destroyed, and B took the row: place 2 still holds A,
    // so B is collected as well and the mark turns to it.
    if (mark.generation == generation_ && collected_[mark.at].Get() == &entity) {
        return;
    }
    mark = {generation_, static_cast<int>(collected_.size())};
    collected_.emplace_back(&entity);
}

void Collector::OnEntityAdded(Group&, Entity& entity, int) {
    if (event_ != GroupEvent::Removed) {
        Collect(entity);
    }
}

void Collector::OnEntityRemoved(Group&, Entity& entity, int) {
    if (event_ != GroupEvent::Added) {
        Collect(entity);
    }
}

// Context

Context::Context(ContextInfo info, int startCreationIndex, EntityFactory factory)
    : info_(std::move(info)),
      startCreationIndex_(startCreationIndex),
      nextCreationIndex_(startCreationIndex),
      factory_(factory) {
    if (totalComponents() > MaxComponents ||
        info_.componentTypes.size() != info_.componentNames.size()) {
        throw EcsError(Format("Context {0} has {1} names and {2} types of components!", info_.name,
                              info_.componentNames.size(), info_.componentTypes.size()),
                       Format("A context holds at most {0} kinds, each with a name and a type.",
                              MaxComponents));
    }
    groupsForIndex_.resize(totalComponents());
    pools_.resize(totalComponents());
    columns_ = std::make_unique<Column[]>(totalComponents());
}

Context::~Context() {
    // Groups hold plain pointers to entities, so they are emptied first. Entities can outlive the
    // context through references held elsewhere and are cut off from it below, without running
    // their destroy callbacks.
    for (const std::unique_ptr<Group>& group : groups_) {
        group->RemoveAllSilently();
    }
    for (const Ref<Entity>& entity : entities_) {
        // The components end with the columns.
        entity->mask_ = {};
        entity->enabled_ = false;
        entity->id_ = -1;
        entity->context_ = nullptr;
        entity->MarkDestroyed();
    }
    entities_.clear();
}

Ref<Entity> Context::CreateEntity() {
    Ref<Entity> entity = factory_();
    if (entity->totalComponents() != totalComponents()) {
        throw EcsError(Format("An entity of {0} slots cannot join {1}!", entity->totalComponents(),
                              info_.name),
                       "The context's factory must make its own kind of entity.");
    }
    entity->context_ = this;
    // Ids of destroyed entities are used again, the latest first, so that the columns fill rows
    // they already have before they grow.
    if (freeIds_.empty()) {
        entity->id_ = nextId_++;
    } else {
        entity->id_ = freeIds_.back();
        freeIds_.pop_back();
    }
    entity->creationIndex_ = nextCreationIndex_++;
    entity->enabled_ = true;
    entity->place_ = count();
    entities_.push_back(entity);
    return entity;
}

// The order matters. Callbacks run while the entity still has its components; these go while it is
// still enabled, since RemoveComponent throws otherwise; and its id is freed only after that, so
// that no new entity shares it while groups let this one go.
void Context::DestroyEntity(Entity& entity) {
    const Ref<Entity> held(&entity);
    std::vector<std::function<void(Entity&)>> callbacks = std::move(entity.onDestroy_);
    entity.onDestroy_.clear();
    for (const std::function<void(Entity&)>& callback : callbacks) {
        callback(entity);
    }
    entity.RemoveAllComponents();
    entity.enabled_ = false;
    freeIds_.push_back(entity.id_);
    entity.id_ = -1;
    // Read only now, because a callback or an observer may have destroyed another entity and so
    // moved this one to a new place.
    const int place = entity.place_;
    entity.place_ = -1;
    Ref<Entity> kept = std::move(entities_[place]);
    if (place != count() - 1) {
        entities_[place] = std::move(entities_.back());
        entities_[place]->place_ = place;
    }
    entities_.pop_back();
    kept->MarkDestroyed();
}

void Context::DestroyAllEntities() {
    while (!entities_.empty()) {
        entities_.back()->Destroy();
    }
}

void Context::Reset() {
    DestroyAllEntities();
    // A removed component stays in its row until another takes the place, and with it whatever it
    // holds: a battle's ticks, its views. With no entity left, the rows go.
    for (int index = 0; index < totalComponents(); ++index) {
        columns_[index].Clear();
    }
    // The list and the counter start over together: with the old list kept, id 0 could come from
    // the list and again from the counter, and two entities would share a row. Groups, their
    // observers and the pools stay.
    freeIds_.clear();
    nextId_ = 0;
    nextCreationIndex_ = startCreationIndex_;
}

Group& Context::GetGroup(const Matcher& matcher) {
    const std::string key = matcher.Key();
    if (const auto found = groupsByKey_.find(key); found != groupsByKey_.end()) {
        return *found->second;
    }
    // Checked before the group is made, so that a refused matcher leaves nothing behind.
    // Matcher::Finish has already turned away negative indices.
    for (const int index : matcher.indices()) {
        if (index >= totalComponents()) {
            throw EcsError(Format("Context {0} has no component {1}!", info_.name, index),
                           "Matchers of a context name its own components.");
        }
    }
    Matcher named = matcher;
    named.SetComponentNames(&info_.componentNames);
    Group& group = *groups_.emplace_back(std::make_unique<Group>(std::move(named)));
    groupsByKey_.emplace(key, &group);
    for (const Ref<Entity>& entity : entities_) {
        group.HandleEntitySilently(*entity);
    }
    // Excluded components count here too, since losing one can bring an entity into the group. A
    // change to a component that the matcher doesn't name can't alter the result, so such groups
    // aren't asked.
    for (const int index : matcher.indices()) {
        groupsForIndex_[index].push_back(&group);
    }
    return group;
}

int Context::PooledCount(int index) const {
    return index >= 0 && index < totalComponents() ? static_cast<int>(pools_[index].size()) : 0;
}

// An added component can also take an entity out of a group whose matcher excludes it, so
// additions and removals run the same test.
void Context::OnComponentAdded(Entity& entity, int index) {
    for (Group* group : groupsForIndex_[index]) {
        group->HandleEntity(entity, index);
    }
}

void Context::OnComponentRemoved(Entity& entity, int index) {
    for (Group* group : groupsForIndex_[index]) {
        group->HandleEntity(entity, index);
    }
}

void Context::OnComponentReplaced(Entity& entity, int index) {
    for (Group* group : groupsForIndex_[index]) {
        group->UpdateEntity(entity, index);
    }
}

// Null when the pool is empty. A component comes out as it was returned, without being reset here.
EntityComponent* Context::TakeFromPool(int index) {
    std::vector<EntityComponent*>& pool = pools_[index];
    if (pool.empty()) {
        return nullptr;
    }
    EntityComponent* component = pool.back();
    pool.pop_back();
    return component;
}

void Context::ReturnToPool(int index, EntityComponent* component) {
    if (component) {
        pools_[index].emplace_back(component);
    }
}

// Compares exact classes, so one derived from the expected class is refused as well. A null entry
// in componentTypes lets any class through. The index must have been checked before.
void Context::CheckType(int index, const std::type_info& type) const {
    const std::type_info* expected = info_.componentTypes[index];
    if (expected && type != *expected) {
        throw EcsError(Format("Component '{0}' of {1} cannot hold a {2}!",
                              info_.componentNames[index], info_.name, TypeName(type)),
                       Format("Its class is {0}.", TypeName(*expected)));
    }
}

}  // namespace r47::ecs
