// An entity-component system: contexts of entities, whose components sit in numbered slots, groups
// of the entities that a matcher accepts, and collectors of the entities whose components changed.
// These components are an entity's data (`EntityComponent`); the components of scene nodes
// (`Component`, engine/scene) are another thing.
//
// A context's component kinds are fixed when it is made: a name and a class for each index. The
// typed accessors are generated from a list of components (devtools/ecsgen); this layer addresses
// components by index. The components of a kind lie in a column by the entity's row, packed in
// pages that never move, so a pass over a group reads the columns in step. An add or a replace
// fills a component taken from the pool of its kind and moves it into the entity's place, which
// keeps its address until the entity loses the component; a removed one stays there, unused, until
// its row has that kind again.
//
// Changes are announced at once: a group takes or drops an entity as soon as one of its components
// comes or goes, and a replace counts as an addition for the collectors, also with equal values.
// Misuse (a second add, a read or removal of a missing component, a change to a destroyed entity)
// throws EcsError. Everything runs on one thread.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/arena.h"
#include "base/error.h"
#include "base/format.h"
#include "base/ref.h"

namespace r47::ecs {

// The base of every component class of an entity: public fields and nothing else, and no virtual
// function, so that a column holds the fields alone.
struct EntityComponent {};

// Misuse of a context or an entity. Its text is the message, a line break and a hint.
class EcsError : public Error {
public:
    EcsError(const std::string& message, const std::string& hint);
};

// At most this many component kinds in a context.
inline constexpr int MaxComponents = 256;
using ComponentMask = std::array<std::uint64_t, MaxComponents / 64>;

// What a context holds: its name, and each component index's name and class.
struct ContextInfo {
    std::string name;
    std::vector<std::string> componentNames;
    std::vector<const std::type_info*> componentTypes;
};

class Context;
class Group;

// The components of one kind, by an entity's row, in pages that are made when a row first needs
// them and never move. A page holds some 16 KB, a whole number of components in a power of two.
class Column {
public:
    template <class T>
    static constexpr int PageShiftOf() {
        constexpr std::size_t rows = std::max<std::size_t>(16384 / sizeof(T), 32);
        return std::bit_width(rows) - 1;
    }

    Column() = default;
    Column(const Column&) = delete;
    Column& operator=(const Column&) = delete;
    ~Column();

    bool IsSetUp() const { return size_ != 0; }
    // Records how components of the class are made and moved; once, before the first.
    template <class T>
    void SetUp();
    int PageRows() const { return 1 << shift_; }

    // The place of a row whose page exists: one that has held a component of this kind.
    template <class T>
    T& At(int row) const {
        constexpr int shift = PageShiftOf<T>();
        return reinterpret_cast<T*>(pages_[row >> shift])[row & ((1 << shift) - 1)];
    }
    EntityComponent& At(int row) const {
        return *reinterpret_cast<EntityComponent*>(pages_[row >> shift_] +
                                                   (row & (PageRows() - 1)) * size_);
    }
    // Moves the component into the row's place.
    void Put(int row, EntityComponent& component);
    // Ends every value that the rows still hold, a removed component's among them, and lets go of
    // the pages; once no entity has a row.
    void Clear();

private:
    std::size_t size_ = 0;
    int shift_ = 0;
    // Pages are made together, as many as there are already, so that the rows of a large context
    // lie mostly in one piece of memory; from a megabyte on in huge pages of their own, so that a
    // pass over a million rows does not wait on the translation of every few kilobytes.
    struct Made {
        std::byte* pages;
        std::size_t count;
    };
    std::byte* (*newPages_)(std::size_t count) = nullptr;
    void (*deletePages_)(std::byte* pages, std::size_t count) = nullptr;
    std::vector<Made> made_;
    std::size_t madePages_ = 0;
    void (*move_)(std::byte* into, EntityComponent& from) = nullptr;
    std::vector<std::byte*> pages_;
};

class Entity : public Object {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity() override;

    // Entities lie side by side in blocks of places of their own, each made in the first free place
    // of the earliest block, so that those of a battle lie together in the order in which they were
    // made and a pass over a group reads them nearly as it reads a column.
    static void* operator new(std::size_t size);
    static void operator delete(void* place, std::size_t size);
    // How many blocks of places are held, in use or kept.
    static std::size_t BlocksOfPlaces();

    int creationIndex() const { return creationIndex_; }
    // Its row in the context's columns of components; -1 once it is destroyed.
    int row() const { return id_; }
    bool isEnabled() const { return enabled_; }
    int totalComponents() const { return total_; }
    const ComponentMask& mask() const { return mask_; }

    // False for an index out of range, and for every index once the entity is destroyed.
    bool HasComponent(int index) const;
    EntityComponent& GetComponent(int index) const;
    // The indices of the components that it carries, in index order.
    std::vector<int> GetComponentIndices() const;

    // Each takes the component, which must come from CreateComponent of the same index.
    void AddComponent(int index, EntityComponent* component);
    void ReplaceComponent(int index, EntityComponent* component);
    void RemoveComponent(int index);
    void RemoveAllComponents();

    // A component object for the index: from its pool, or new.
    template <class T>
    T* CreateComponent(int index);
    // The entity's own component of the index, for a replace that writes in its place and then
    // calls Replaced; null when the entity lacks it or is destroyed, where a replace fills a
    // component from CreateComponent instead.
    template <class T>
    T* PlaceToReplace(int index);
    // Tells the groups of a replace that was written in place.
    void Replaced(int index);

    // Removes every component, announcing each, and disables the entity; handles to it go false.
    // The destroy callbacks run first, in the order in which they were added.
    void Destroy();
    void AddDestroyCallback(std::function<void(Entity&)> callback);

    // "Entity_3(Position, Hp)"; a destroyed one is "Entity_3()".
    std::string ToString() const;

    Context& context() const { return *context_; }

protected:
    explicit Entity(int totalComponents) : total_(totalComponents) {}

private:
    friend class Context;

    [[noreturn]] void ThrowMissing(int index, const char* action) const;
    [[noreturn]] void ThrowDestroyed(int index, const char* action) const;
    void CheckIndex(int index) const;
    bool Has(int index) const { return mask_[index >> 6] >> (index & 63) & 1; }
    const std::vector<std::string>* Names() const;
    // Moves the component into the entity's place, and takes the component's object back.
    void Put(int index, EntityComponent* component);

    Context* context_ = nullptr;
    ComponentMask mask_{};
    int total_;
    int id_ = -1;
    int creationIndex_ = 0;
    int place_ = -1;  // In the context's list.
    std::vector<std::function<void(Entity&)>> onDestroy_;
    bool enabled_ = false;
};

// Which entities belong to a group: all of some components, at least one of others, none of a
// third set. Matchers with the same sets are equal and share one group of a context.
class Matcher {
public:
    Matcher() = default;

    static Matcher AllOf(std::span<const int> indices);
    static Matcher AnyOf(std::span<const int> indices);
    // Merges the components of the matchers into one set.
    static Matcher AllOf(std::span<const Matcher> matchers);
    static Matcher AnyOf(std::span<const Matcher> matchers);
    Matcher NoneOf(std::span<const int> indices) const;

    bool Matches(const Entity& entity) const;
    // Every index that it names, sorted.
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<int>& allOf() const { return allOf_; }
    const std::vector<int>& anyOf() const { return anyOf_; }
    const std::vector<int>& noneOf() const { return noneOf_; }

    // Names for printing; without them the indices are printed.
    void SetComponentNames(const std::vector<std::string>* names) { names_ = names; }
    // "AllOf(LerpPos, Position)".
    std::string ToString() const;

    bool operator==(const Matcher& other) const {
        return allOf_ == other.allOf_ && anyOf_ == other.anyOf_ && noneOf_ == other.noneOf_;
    }
    std::string Key() const;

private:
    void Finish();

    std::vector<int> allOf_, anyOf_, noneOf_, indices_;
    ComponentMask allMask_{}, anyMask_{}, noneMask_{};
    const std::vector<std::string>* names_ = nullptr;
};

enum class GroupEvent { Added, Removed, AddedOrRemoved };

// Told of a group's changes; it takes itself out before it ends.
class IGroupObserver {
public:
    virtual void OnEntityAdded(Group& group, Entity& entity, int index) = 0;
    virtual void OnEntityRemoved(Group& group, Entity& entity, int index) = 0;
    // The group goes before its observer: it is not to be reached again.
    virtual void OnGroupDestroyed(Group& /*group*/) {}

protected:
    ~IGroupObserver() = default;
};

// The entities that a matcher accepts, kept current by the context. Their order is that of their
// joining, but for a leaving entity, whose place the last one takes.
class Group {
public:
    explicit Group(Matcher matcher) : matcher_(std::move(matcher)) {}
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const Matcher& matcher() const { return matcher_; }
    int count() const { return static_cast<int>(entities_.size()); }
    bool ContainsEntity(const Entity& entity) const;
    // Not for a loop that changes the group: copy them first with GetEntities.
    std::span<Entity* const> entities() const { return entities_; }
    // The rows of the same entities, for passes that read the context's columns (Each).
    std::span<const int> rows() const { return rows_; }
    // Whether each row is one more than the one before, as when the entities came in order.
    bool InOneRun() const { return breaks_ == 0; }
    void GetEntities(std::vector<Entity*>& into) const {
        into.assign(entities_.begin(), entities_.end());
    }
    // Null when it holds none; throws when it holds more than one.
    Entity* GetSingleEntity() const;

    void AddObserver(IGroupObserver* observer);
    void RemoveObserver(IGroupObserver* observer);

    // From the context.
    void HandleEntity(Entity& entity, int index);
    void UpdateEntity(Entity& entity, int index);
    void HandleEntitySilently(Entity& entity);
    void RemoveAllSilently();

private:
    void Add(Entity& entity);
    void Remove(Entity& entity);
    void Notify(bool added, Entity& entity, int index);
    // Whether the rows at `at` and after it do not follow one another.
    bool BreaksAt(int at) const { return rows_[at + 1] != rows_[at] + 1; }

    Matcher matcher_;
    std::vector<Entity*> entities_;
    std::vector<int> rows_;
    // How many neighbours in rows_ do not follow one another.
    int breaks_ = 0;
    // By the entity's row, its place in the lists; -1 for none.
    std::vector<int> places_;
    std::vector<IGroupObserver*> observers_;
    int notifying_ = 0;
    bool compact_ = false;
};

// Gathers the entities that join a group (and, by the event, that leave it), each once, in the
// order in which they were first gathered, until it is cleared. A replace of a matched component
// gathers the entity too. It holds them, so that a destroyed one can still be asked what it has.
class Collector final : public IGroupObserver {
public:
    Collector(Group& group, GroupEvent event);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    void Activate();
    void Deactivate();  // Also clears.
    void Clear();
    bool isActive() const { return active_; }
    int count() const { return static_cast<int>(collected_.size()); }
    const std::vector<Ref<Entity>>& collectedEntities() const { return collected_; }

    void OnEntityAdded(Group& group, Entity& entity, int index) override;
    void OnEntityRemoved(Group& group, Entity& entity, int index) override;
    void OnGroupDestroyed(Group& group) override;

private:
    void Collect(Entity& entity);

    // Null once its group has gone, as when the context goes before the systems.
    Group* group_;
    GroupEvent event_;
    bool active_ = false;
    std::vector<Ref<Entity>> collected_;
    // By row: the generation in which the entity of that row was gathered, and its place.
    struct Mark {
        unsigned generation = 0;
        int at = 0;
    };
    std::vector<Mark> seen_;
    unsigned generation_ = 1;
};

class Context {
public:
    using EntityFactory = Ref<Entity> (*)();

    Context(ContextInfo info, int startCreationIndex, EntityFactory factory);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    const ContextInfo& info() const { return info_; }
    int totalComponents() const { return static_cast<int>(info_.componentNames.size()); }
    int count() const { return static_cast<int>(entities_.size()); }
    bool HasEntity(const Entity& entity) const {
        return entity.context_ == this && entity.enabled_;
    }
    std::vector<Ref<Entity>> GetEntities() const { return entities_; }

    Ref<Entity> CreateEntity();
    // Destroys every entity, and counts creation from the start again. Groups and pools stay; what
    // the components held goes with the columns' pages, and rows are given from the first again.
    void Reset();
    void DestroyAllEntities();

    // One group for each distinct matcher, made on the first request and then kept current.
    Group& GetGroup(const Matcher& matcher);

    // The component objects that wait in the pool of an index, to be filled and moved in.
    int PooledCount(int index) const;

    // Pooled component objects are made in chunks of this many.
    static constexpr int ChunkSize = 16;
    template <class T>
    void FillPool(int index);

    // From entities.
    void OnComponentAdded(Entity& entity, int index);
    void OnComponentRemoved(Entity& entity, int index);
    void OnComponentReplaced(Entity& entity, int index);
    EntityComponent* TakeFromPool(int index);
    void ReturnToPool(int index, EntityComponent* component);
    void CheckType(int index, const std::type_info& type) const;
    void DestroyEntity(Entity& entity);

    // Every entity of a group whose matcher requires the index has its place in the column.
    const Column& ColumnOf(int index) const { return columns_[index]; }
    Column& ColumnOf(int index) { return columns_[index]; }

private:
    ContextInfo info_;
    int startCreationIndex_;
    int nextCreationIndex_;
    EntityFactory factory_;
    std::vector<Ref<Entity>> entities_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::unordered_map<std::string, Group*> groupsByKey_;
    std::vector<std::vector<Group*>> groupsForIndex_;
    std::vector<std::vector<EntityComponent*>> pools_;
    std::vector<std::shared_ptr<void>> chunks_;
    // By component index, then by an entity's row: a pass over a group reads them in order.
    std::unique_ptr<Column[]> columns_;
    std::vector<int> freeIds_;
    int nextId_ = 0;
};

template <class T>
void Column::SetUp() {
    static_assert(std::is_base_of_v<EntityComponent, T> && !std::is_polymorphic_v<T>);
    static_assert(alignof(T) <= 16, "a page is aligned to 16 bytes");
    size_ = sizeof(T);
    shift_ = PageShiftOf<T>();
    newPages_ = [](std::size_t count) {
        const std::size_t rows = count << PageShiftOf<T>();
        T* pages = static_cast<T*>(Arena::TakeLarge(rows * sizeof(T)));
        std::uninitialized_value_construct_n(pages, rows);
        return reinterpret_cast<std::byte*>(pages);
    };
    deletePages_ = [](std::byte* pages, std::size_t count) {
        const std::size_t rows = count << PageShiftOf<T>();
        std::destroy_n(reinterpret_cast<T*>(pages), rows);
        Arena::GiveLarge(pages, rows * sizeof(T));
    };
    move_ = [](std::byte* into, EntityComponent& from) {
        *reinterpret_cast<T*>(into) = std::move(static_cast<T&>(from));
    };
    // A place is read as its base too, which has to lie at its start.
    const T probe{};
    if (static_cast<const void*>(static_cast<const EntityComponent*>(&probe)) != &probe) {
        throw EcsError(Format("Component {0} does not start with its base!", TypeName(typeid(T))),
                       "A component class derives from EntityComponent alone.");
    }
}

template <class T>
void Context::FillPool(int index) {
    CheckType(index, typeid(T));
    std::unique_ptr<T[]> chunk = std::make_unique<T[]>(ChunkSize);
    T* items = chunk.get();
    chunks_.emplace_back(chunk.release(), [](void* items) { delete[] static_cast<T*>(items); });
    // Taken from the back: the first made goes first.
    for (int i = ChunkSize - 1; i >= 0; --i) {
        pools_[index].push_back(&items[i]);
    }
}

inline bool Entity::HasComponent(int index) const {
    return static_cast<unsigned>(index) < static_cast<unsigned>(total_) && Has(index);
}

inline EntityComponent& Entity::GetComponent(int index) const {
    if (!HasComponent(index)) {
        ThrowMissing(index, "get");
    }
    return context_->ColumnOf(index).At(id_);
}

// Calls `visit` with each entity that the group held when the loop began; the group may change
// meanwhile, but `visit` must not destroy entities (mark them, and destroy them later).
template <class TEntity, class F>
void ForEach(const Group& group, F&& visit) {
    if (group.count() == 0) {
        return;
    }
    const std::vector<Entity*> entities(group.entities().begin(), group.entities().end());
    // An entity is asked for some turns before it is reached, so that the fetches of the next
    // ones overlap the visit of this one.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (i + ahead < entities.size()) {
            const auto* soon = reinterpret_cast<const char*>(entities[i + ahead]);
            __builtin_prefetch(soon);
            __builtin_prefetch(soon + 64);
        }
        Entity* entity = entities[i];
        if (entity->isEnabled()) {
            visit(static_cast<TEntity&>(*entity));
        }
    }
}

// Calls `visit` with the components of indices `a` and `b` of each entity of the group, row by
// row, which is the fastest pass. The group's matcher must require both; `visit` must not change
// the group.
//
// Rows that follow one another within the pages of both columns are passed as a run, as a loop over
// two plain arrays would be; the run is found a block of rows at a time.
template <class A, class B, class F>
void Each(const Context& context, const Group& group, int a, int b, F&& visit) {
    const Column& first = context.ColumnOf(a);
    const Column& second = context.ColumnOf(b);
    constexpr int pageRows = 1 << std::min(Column::PageShiftOf<A>(), Column::PageShiftOf<B>());
    constexpr int block = 16;
    const int* rows = group.rows().data();
    const int total = static_cast<int>(group.rows().size());
    int at = 0;
    while (at < total) {
        const int row = rows[at];
        const int room = std::min(pageRows - (row & (pageRows - 1)), total - at);
        int length = group.InOneRun() ? room : 0;
        while (length + block <= room) {
            bool follows = true;
            for (int i = 0; i < block; ++i) {
                follows &= rows[at + length + i] == row + length + i;
            }
            if (!follows) {
                break;
            }
            length += block;
        }
        while (length < room && rows[at + length] == row + length) {
            ++length;
        }
        A* as = &first.At<A>(row);
        B* bs = &second.At<B>(row);
        for (int i = 0; i < length; ++i) {
            visit(as[i], bs[i]);
        }
        at += length;
    }
}

template <class T>
T* Entity::PlaceToReplace(int index) {
    return enabled_ && HasComponent(index) ? &context_->ColumnOf(index).At<T>(id_) : nullptr;
}

template <class T>
T* Entity::CreateComponent(int index) {
    CheckIndex(index);
    Column& column = context_->ColumnOf(index);
    if (!column.IsSetUp()) {
        context_->CheckType(index, typeid(T));
        column.SetUp<T>();
    }
    EntityComponent* pooled = context_->TakeFromPool(index);
    if (!pooled) {
        context_->FillPool<T>(index);
        pooled = context_->TakeFromPool(index);
    }
    return static_cast<T*>(pooled);
}

}  // namespace r47::ecs
