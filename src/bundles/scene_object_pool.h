// Keeps instances of any number of templates for reuse, parked under its own node.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class SceneObjectPool;

// How a parked instance is put out of sight and brought back.
class ICacheProcessor : public Object {
public:
    virtual void OnPop(const Handle<Node>& instance) = 0;
    virtual void OnCached(const Handle<Node>& instance, const Handle<SceneObjectPool>& pool) = 0;
};

class SetActiveProcessor : public ICacheProcessor {
public:
    void OnPop(const Handle<Node>& instance) override;
    void OnCached(const Handle<Node>& instance, const Handle<SceneObjectPool>& pool) override;
};

// Parks at scale 0, so the instance's components keep running.
class SetScaleProcessor : public ICacheProcessor {
public:
    void OnPop(const Handle<Node>& instance) override;
    void OnCached(const Handle<Node>& instance, const Handle<SceneObjectPool>& pool) override;
};

// The record that each of a pool's instances carries. The pool knows it once it has woken.
class SceneObjectPoolItem : public Component {
public:
    void Set(const Handle<SceneObjectPool>& pool, const Handle<Node>& source);
    bool IsInPool() const;

    Handle<SceneObjectPool> Pool;
    Handle<Node> Template;
    // When it was last parked, in game time.
    double CacheTimestamp = 0;
    // Cleared for an instance that the count control must spare.
    bool CanDestroy = true;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// A `source` is a template's prototype, or any other node that is to be copied.
class SceneObjectPool : public Component {
public:
    // A reused instance's components get this call, if they have registered such a method.
    static constexpr std::string_view OnPopMessage = "OnPopFromPool";

    // Called for new instances only.
    using OnInstantiate = Action<Handle<Node>>;

    // With `createGo` the pool gets a node of its own under `parent`; without, it uses that node.
    static Handle<SceneObjectPool> CreateSetActivePool(std::string displayName,
                                                       const Handle<Node>& parent, bool createGo);
    static Handle<SceneObjectPool> CreateSetScalePool(std::string displayName,
                                                      const Handle<Node>& parent, bool createGo);
    // The caller sets its processor.
    static Handle<SceneObjectPool> CreateRaw(std::string displayName, const Handle<Node>& parent,
                                             bool createGo);

    // A parked instance, or else a new one, as the last child of `parent`.
    Handle<Node> Get(const Handle<Node>& source, const Handle<Node>& parent,
                     const OnInstantiate& onInstantiate = nullptr);

    template <class T>
    void Get(const Handle<Node>& source, const Handle<Node>& parent, int count,
             const Action<Handle<T>, int>& update, const OnInstantiate& onInstantiate = nullptr) {
        for (int i = 0; i < count; ++i) {
            update(Get(source, parent, onInstantiate)->GetComponent<T>(), i);
        }
    }

    // Parks an instance. One that the pool does not know is destroyed.
    void Release(const Handle<Node>& instance);
    void ReleaseFirstChild(const Handle<Node>& parent) { Release(parent->Child(0)); }
    // Adopts an active node that was made elsewhere, and parks it.
    void ReleaseForTemplate(const Handle<Node>& instance, const Handle<Node>& source);
    void ReleaseAllChildren(const Handle<Node>& parent, const Handle<Node>& source,
                            const Callback<bool(Handle<Node>)>& check = nullptr);

    // Makes `parent` hold exactly `count` children. Surplus ones are taken from the front.
    void Constrain(const Handle<Node>& source, const Handle<Node>& parent, int count,
                   const OnInstantiate& onInstantiate = nullptr);
    List<Handle<Node>> ConstrainAndGetList(const Handle<Node>& source, const Handle<Node>& parent,
                                           int count);

    template <class T>
    List<Handle<T>> ConstrainAndGetList(const Handle<Node>& source, const Handle<Node>& parent,
                                        int count, const Action<Handle<T>, int>& update = nullptr) {
        List<Handle<T>> components;
        for (const Handle<Node>& child : ConstrainAndGetList(source, parent, count)) {
            components.Add(child->GetComponent<T>());
            update(components.Last(), components.Count() - 1);
        }
        return components;
    }

    // Makes `count` instances and parks them.
    void Prepare(const Handle<Node>& source, const Handle<Node>& parent, int count,
                 const OnInstantiate& onInstantiate = nullptr);

    // Whenever more than the maximum are parked, the oldest are destroyed down to the minimum.
    // Instances that must stay are not counted.
    void StartCacheCountControl(int minCacheCount, int maxCacheCount);
    void StopCacheCountControl() { StartCacheCountControl(-1, -1); }

    // These destroy parked instances: all, those of one template, the oldest.
    void ClearAll();
    void ClearOneTemplate(const Handle<Node>& source);
    void TestClearCache() { DestroyCacheByTime(1); }

    int CacheCount() const { return parked_.Count(); }
    int CacheCountCanDestroy() const { return Destroyable().Count(); }

    void ReportAllInfo() const;
    std::string ToString() const;

    Ref<ICacheProcessor> CacheProcessor;
    std::string DisplayName;

protected:
    void OnDestroy() override;

private:
    friend class SceneObjectPoolItem;

    void CreatePoolRecord(const Handle<Node>& instance, const Handle<Node>& source);
    void OnItemAwake(const Handle<Node>& instance, const Handle<SceneObjectPoolItem>& record);
    void OnItemDestroy(const Handle<Node>& instance);

    Handle<Node> TakeParked(const Handle<Node>& source);
    Handle<Node> MakeInstance(const Handle<Node>& source, const Handle<Node>& parent,
                              const OnInstantiate& onInstantiate);
    bool Park(const Handle<Node>& instance);
    void Discard(const Handle<Node>& instance);
    List<Handle<Node>> Destroyable() const;
    void ControlCacheCount();
    void DestroyCacheByTime(int count);

    // Parked or in use.
    Dict<Handle<Node>, Handle<SceneObjectPoolItem>> allItems_;
    Dict<Handle<Node>, Handle<SceneObjectPoolItem>> parked_;
    int minCacheCount_ = -1;
    int maxCacheCount_ = -1;
};

}  // namespace r47
