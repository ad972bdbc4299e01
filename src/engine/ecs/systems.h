// Systems: what works on a context's entities, initialised once, executed and cleaned up every
// frame and torn down at the end; and Systems, a collection that runs its members in the order in
// which they were added. A reactive system is told, when it executes, of the entities that its
// collector gathered since, and that its filter still accepts.
#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/ecs/ecs.h"

namespace r47::ecs {

enum SystemKind : unsigned {
    InitializeKind = 1,
    ExecuteKind = 2,
    CleanupKind = 4,
    TearDownKind = 8,
    ReactiveKind = 16,
};

class System : public Object {
public:
    // The kinds of SystemKind whose operations it has; only those are called.
    virtual unsigned Kinds() const = 0;

    virtual void Initialize() {}
    virtual void Execute() {}
    virtual void Cleanup() {}
    virtual void TearDown() {}

    // Of reactive systems, and of collections for their members.
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Clear() {}
};

class Systems : public System {
public:
    unsigned Kinds() const override {
        return InitializeKind | ExecuteKind | CleanupKind | TearDownKind | ReactiveKind;
    }

    // Returns the collection, to add more.
    Systems& Add(Ref<System> system);

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    // Of every reactive member, also within nested collections.
    void ActivateReactiveSystems() { Activate(); }
    void DeactivateReactiveSystems() { Deactivate(); }
    void ClearReactiveSystems() { Clear(); }
    void Activate() override;
    void Deactivate() override;
    void Clear() override;

    int count() const { return static_cast<int>(all_.size()); }

private:
    std::vector<Ref<System>> all_, initialize_, execute_, cleanup_, tearDown_, reactive_;
};

// TEntity is the context's entity class. The collector is made with the system, and gathers from
// then on.
template <class TEntity>
class ReactiveSystem : public System {
public:
    unsigned Kinds() const override { return ExecuteKind | ReactiveKind; }

    void Execute() final {
        if (collector_.count() == 0) {
            return;
        }
        for (const Ref<Entity>& entity : collector_.collectedEntities()) {
            TEntity& typed = static_cast<TEntity&>(*entity);
            if (Filter(typed)) {
                buffer_.push_back(Ref<TEntity>(&typed));
            }
        }
        collector_.Clear();
        if (!buffer_.empty()) {
            // The held entities are let go even when Execute throws.
            struct Release {
                std::vector<Ref<TEntity>>& buffer;
                ~Release() { buffer.clear(); }
            } release{buffer_};
            Execute(buffer_);
        }
    }

    void Activate() override { collector_.Activate(); }
    void Deactivate() override { collector_.Deactivate(); }
    void Clear() override { collector_.Clear(); }

protected:
    // The trigger: the added (or removed) event of a group.
    ReactiveSystem(Group& trigger, GroupEvent event = GroupEvent::Added)
        : collector_(trigger, event) {}

    virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(const std::vector<Ref<TEntity>>& entities) = 0;

private:
    Collector collector_;
    std::vector<Ref<TEntity>> buffer_;
};

}  // namespace r47::ecs
