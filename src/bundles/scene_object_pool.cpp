/*
 * Keeps released instances for reuse, matched by the template they were copied from. Each instance
 * carries a SceneObjectPoolItem that names its pool and template and enters it in allItems_ once
 * awake; parked_ holds those that are waiting. Get takes a parked instance or makes a new one, and
 * Release parks it under the pool's node and lets the cache processor hide it. When limits are
 * set, each parking may also destroy the instances that have been parked longest.
 */
#include "bundles/scene_object_pool.h"

#include "core/engine_utils.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

std::string NameOf(const Handle<Node>& node) { return node ? node->name : "null"; }

void Notify(const Node& instance, std::string_view message) {
    // Finds the method by name through the type registry, and passes over components that are not
    // registered or have no such method.
    for (const Ref<Component>& component : instance.Components()) {
        const TypeInfo* type = TypeRegistry::Of(*component);
        if (const MethodInfo* method = type ? type->FindMethod(message) : nullptr) {
            Guard(message, [&] { method->Invoke(*component); });
        }
    }
}

Handle<SceneObjectPool> WithProcessor(const Handle<SceneObjectPool>& pool,
                                      Ref<ICacheProcessor> processor) {
    // Creation may have failed, and then the empty handle is passed on to the caller.
    if (pool) {
        pool->CacheProcessor = std::move(processor);
    }
    return pool;
}

}  // namespace

R47_COMPONENT(SceneObjectPoolItem, Component);
R47_COMPONENT(SceneObjectPool, Component, Fields(DisplayName),
              Methods(ClearAll, ReportAllInfo, TestClearCache));

void SetActiveProcessor::OnPop(const Handle<Node>& instance) { instance->SetActive(true); }

void SetActiveProcessor::OnCached(const Handle<Node>& instance, const Handle<SceneObjectPool>&) {
    instance->SetActive(false);
}

void SetScaleProcessor::OnPop(const Handle<Node>& instance) { instance->SetLocalScale(1); }

// Hides the instance by scale alone and leaves the node active.
void SetScaleProcessor::OnCached(const Handle<Node>& instance, const Handle<SceneObjectPool>&) {
    instance->SetLocalScale(0);
}

void SceneObjectPoolItem::Set(const Handle<SceneObjectPool>& pool, const Handle<Node>& source) {
    Pool = pool;
    Template = source;
    // If the component woke before it had a pool, its Awake did nothing, so the instance is
    // entered here. Otherwise Awake does it later.
    if (IsAwake()) {
        Pool->OnItemAwake(node(), this);
    }
}

bool SceneObjectPoolItem::IsInPool() const { return Pool && Pool->parked_.ContainsKey(node()); }

void SceneObjectPoolItem::Awake() {
    if (Pool) {
        Pool->OnItemAwake(node(), this);
    }
}

// Also covers instances destroyed from outside, which must not stay in parked_, where Get could
// find them.
void SceneObjectPoolItem::OnDestroy() {
    if (Pool) {
        Pool->OnItemDestroy(node());
    }
}

Handle<SceneObjectPool> SceneObjectPool::CreateSetActivePool(std::string displayName,
                                                             const Handle<Node>& parent,
                                                             bool createGo) {
    return WithProcessor(CreateRaw(std::move(displayName), parent, createGo),
                         New<SetActiveProcessor>());
}

Handle<SceneObjectPool> SceneObjectPool::CreateSetScalePool(std::string displayName,
                                                            const Handle<Node>& parent,
                                                            bool createGo) {
    return WithProcessor(CreateRaw(std::move(displayName), parent, createGo),
                         New<SetScaleProcessor>());
}

Handle<SceneObjectPool> SceneObjectPool::CreateRaw(std::string displayName,
                                                   const Handle<Node>& parent, bool createGo) {
    // With createGo the pool gets a node of its own, such as "[Bullets]", under the parent;
    // otherwise it lives on the parent itself, which must then exist.
    const Handle<Node> home = createGo ? Node::Create("[" + displayName + "]", parent) : parent;
    if (!home) {
        Log::Error("the pool {0} has no node to live on", displayName);
        return nullptr;
    }
    // Without a parent the new node belongs to nothing that would keep it, so it is made to
    // outlast scene loads.
    if (!parent) {
        Scenes::KeepAcrossLoads(home);
    }
    const Handle<SceneObjectPool> pool = home->AddComponent<SceneObjectPool>();
    pool->DisplayName = std::move(displayName);
    return pool;
}

Handle<Node> SceneObjectPool::Get(const Handle<Node>& source, const Handle<Node>& parent,
                                  const OnInstantiate& onInstantiate) {
    if (!source) {
        Log::Error("the pool {0} was asked for an instance without a template", DisplayName);
        return nullptr;
    }
    // Only a new copy goes through onInstantiate, and only a reused one through OnPop and the pop
    // message.
    const Handle<Node> instance = TakeParked(source);
    if (!instance) {
        return MakeInstance(source, parent, onInstantiate);
    }
    // Moved before it is shown, so that it does not appear under the pool's node. The message
    // comes last, when the instance is in place.
    instance->SetParent(parent);
    CacheProcessor->OnPop(instance);
    Notify(*instance, OnPopMessage);
    return instance;
}

void SceneObjectPool::Release(const Handle<Node>& instance) {
    // Park refuses an instance that is parked already and destroys one it cannot file, so the rest
    // is only for one that was really parked.
    if (instance && Park(instance)) {
        instance->SetParent(node());
        CacheProcessor->OnCached(instance, this);
        // Comes after parking, so that this instance counts towards the limit.
        ControlCacheCount();
    }
}

void SceneObjectPool::ReleaseForTemplate(const Handle<Node>& instance, const Handle<Node>& source) {
    if (instance) {
        // Gives a node that the pool did not make a record, so that it can be parked. A node that
        // has one keeps its old template, whatever source says.
        CreatePoolRecord(instance, source);
        Release(instance);
    }
}

void SceneObjectPool::ReleaseAllChildren(const Handle<Node>& parent, const Handle<Node>& source,
                                         const Callback<bool(Handle<Node>)>& check) {
    const auto passes = [&](const Ref<Node>& child) { return !check || check(child); };
    for (const Ref<Node>& child : parent->Children().Where(passes)) {
        ReleaseForTemplate(child, source);
    }
}

void SceneObjectPool::Constrain(const Handle<Node>& source, const Handle<Node>& parent, int count,
                                const OnInstantiate& onInstantiate) {
    if (!parent) {
        throw NullError("parent transform should not be null!");
    }
    // Released children move under the pool's node, so with that node as parent the number of
    // children would not fall.
    if (parent == node()) {
        throw Error("parent transform should not be pool itself!");
    }
    // Read once, so at most one of the loops runs: with 5 children and a count of 3, two are
    // released; with 2, one is fetched.
    const int present = parent->ChildCount();
    for (int n = present; n > count; --n) {
        ReleaseFirstChild(parent);
    }
    for (int n = present; n < count; ++n) {
        Get(source, parent, onInstantiate);
    }
}

List<Handle<Node>> SceneObjectPool::ConstrainAndGetList(const Handle<Node>& source,
                                                        const Handle<Node>& parent, int count) {
    Constrain(source, parent, count);
    return parent->Children().Select([](const Ref<Node>& child) { return Handle<Node>(child); });
}

void SceneObjectPool::Prepare(const Handle<Node>& source, const Handle<Node>& parent, int count,
                              const OnInstantiate& onInstantiate) {
    for (int i = 0; i < count; ++i) {
        // Makes a new copy each time instead of calling Get, which would hand back the one just
        // parked and leave a single instance. Limits apply here too and may trim what was
        // prepared.
        Release(MakeInstance(source, parent, onInstantiate));
    }
}

void SceneObjectPool::StartCacheCountControl(int minCacheCount, int maxCacheCount) {
    minCacheCount_ = minCacheCount;
    maxCacheCount_ = maxCacheCount;
    // Applied at once to what is parked already. A negative limit turns the control off.
    ControlCacheCount();
}

void SceneObjectPool::ClearAll() {
    // Instances in use are left alone.
    for (const Handle<Node>& instance : parked_.Keys()) {
        Discard(instance);
    }
}

void SceneObjectPool::ClearOneTemplate(const Handle<Node>& source) {
    for (const auto& [instance, record] : parked_) {
        if (record && record->Template == source) {
            Discard(instance);
        }
    }
}

void SceneObjectPool::ReportAllInfo() const {
    for (const auto& [instance, record] : allItems_) {
        Log::Info("{0} {1} {2}", NameOf(instance), NameOf(record->Template), record->IsInPool());
    }
}

std::string SceneObjectPool::ToString() const {
    std::string text;
    for (const auto& [instance, record] : parked_) {
        text +=
            Format("{0} {1} {2}\n", NameOf(instance), NameOf(record->Template), record->CanDestroy);
    }
    // The last line gives the instances known, those parked, and those parked that may be
    // destroyed.
    return text + "\n" +
           Format("{0} / {1} / {2}", allItems_.Count(), CacheCount(), CacheCountCanDestroy());
}

void SceneObjectPool::OnDestroy() {
    // They are left where they are, since the node above them is usually going too.
    for (const Handle<Node>& instance : parked_.Keys()) {
        Destroy(instance);
    }
}

void SceneObjectPool::CreatePoolRecord(const Handle<Node>& instance, const Handle<Node>& source) {
    if (!instance->GetComponent<SceneObjectPoolItem>()) {
        instance->AddComponent<SceneObjectPoolItem>()->Set(this, source);
    }
}

void SceneObjectPool::OnItemAwake(const Handle<Node>& instance,
                                  const Handle<SceneObjectPoolItem>& record) {
    // The first record stays if the instance is entered again.
    allItems_.TryAdd(instance, record);
}

// Runs twice for a discarded instance, from Discard and again when its record is destroyed; the
// second time there is nothing left to remove.
void SceneObjectPool::OnItemDestroy(const Handle<Node>& instance) {
    parked_.Remove(instance);
    allItems_.Remove(instance);
}

Handle<Node> SceneObjectPool::TakeParked(const Handle<Node>& source) {
    Handle<Node> found;
    for (const auto& [instance, record] : parked_) {
        if (record->Template == source) {
            found = instance;
            break;
        }
    }
    // Removed after the loop, so that parked_ does not change while it is walked. If none matched,
    // found is empty and nothing is removed.
    parked_.Remove(found);
    return found;
}

Handle<Node> SceneObjectPool::MakeInstance(const Handle<Node>& source, const Handle<Node>& parent,
                                           const OnInstantiate& onInstantiate) {
    // The callback attaches the record that ties the copy to its template, without which Release
    // would destroy the copy instead of parking it.
    const Handle<Node> instance = EngineUtils::InstantiateEnsureAwake(
        source, parent,
        {this, [this, source](const Handle<Node>& copy) { CreatePoolRecord(copy, source); }});
    instance->SetLocalScale(source->LocalScale());
    onInstantiate(instance);
    return instance;
}

bool SceneObjectPool::Park(const Handle<Node>& instance) {
    const Handle<SceneObjectPoolItem> record = allItems_.GetOr(instance);
    if (record && record->IsInPool()) {
        Log::Warning("{0} is already parked in the pool {1}", instance->name, DisplayName);
        return false;
    }
    // The template must still exist, since Get searches by it and could never ask for this
    // instance again.
    if (record && record->Template) {
        // Read by DestroyCacheByTime to find the instances parked longest.
        record->CacheTimestamp = Time::Now();
        parked_.Add(instance, record);
        return true;
    }
    if (record) {
        Log::Warning("{0} of the pool {1} has lost its template", instance->name, DisplayName);
    }
    // Reached with a lost template or with no record at all; either way the instance is destroyed.
    Discard(instance);
    return false;
}

// Forgotten at once: destruction comes later in the frame, and a Get may come before it.
void SceneObjectPool::Discard(const Handle<Node>& instance) {
    OnItemDestroy(instance);
    EngineUtils::DetachAndDestroy(instance);
}

// A record with CanDestroy off is exempt from the cache limits, though ClearAll still discards it.
List<Handle<Node>> SceneObjectPool::Destroyable() const {
    return parked_.Keys().Where(
        [&](const auto& instance) { return parked_[instance]->CanDestroy; });
}

void SceneObjectPool::ControlCacheCount() {
    if (minCacheCount_ < 0 || maxCacheCount_ < 0) {
        return;
    }
    if (const int count = CacheCountCanDestroy(); count > maxCacheCount_) {
        Log::Info("{0} start clear cache min:{1} max:{2} cur:{3}", DisplayName, minCacheCount_,
                  maxCacheCount_, count);
        // Goes down to the minimum, not just below the maximum, so that not every further release
        // trims again. With limits 2 and 5, the sixth parked instance leads to 4 being destroyed
        // and 2 kept.
        DestroyCacheByTime(count - minCacheCount_);
    }
}

void SceneObjectPool::DestroyCacheByTime(int count) {
    List<Handle<Node>> oldest = Destroyable();
    oldest.SortBy([&](const Handle<Node>& instance) { return parked_[instance]->CacheTimestamp; });
    // Sorted oldest first, so the cut keeps those to destroy. The clamp covers a minimum above the
    // maximum: with 10 and 5 and 7 parked, the count is -3 and becomes 0.
    oldest.Resize(Clamp(count, 0, oldest.Count()));
    Log::Info("DestroyCacheByTime: [{0}]", Join(", ", oldest.Select(&NameOf)));
    // The list is separate from parked_, which Discard changes.
    for (const Handle<Node>& instance : oldest) {
        Discard(instance);
    }
}

}  // namespace r47
