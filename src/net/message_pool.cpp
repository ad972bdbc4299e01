/*
 * Queues idle records by type under one mutex, with an atomic count beside them that HasIdle reads
 * without the lock. Recycle adds at the back and TakeIdle takes from the front, and both change
 * the count while they hold the lock.
 */
#include "net/message_pool.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "base/app_state.h"

namespace r47::MessagePool {
namespace {

struct Pool {
    std::mutex mutex;
    std::unordered_map<const RecordType*, std::deque<Ref<Object>>> queues;
    // Lets the decoder pass an empty pool, which is the rule, without locking.
    std::atomic<int> idleCount = 0;
};

}  // namespace

bool HasIdle() { return HasAppState<Pool>() && AppState<Pool>().idleCount > 0; }

Ref<Object> TakeIdle(const RecordType& type) {
    if (!HasIdle()) {
        return nullptr;
    }
    Pool& pool = AppState<Pool>();
    const std::scoped_lock lock(pool.mutex);
    const auto found = pool.queues.find(&type);
    // The count covers all types together, so it can be above zero while this type has no queue or
    // an empty one.
    if (found == pool.queues.end() || found->second.empty()) {
        return nullptr;
    }
    Ref<Object> box = std::move(found->second.front());
    found->second.pop_front();
    --pool.idleCount;
    return box;
}

Ref<Object> Fetch(const RecordType& type) {
    const Ref<Object> idle = TakeIdle(type);
    return idle ? idle : type.Create();
}

void Recycle(const RecordType& type, Ref<Object> box) {
    // A box that someone else still holds must stay out, or its next use would change the values
    // under that holder.
    if (!box || box->IsShared()) {
        return;
    }
    Pool& pool = AppState<Pool>();
    const std::scoped_lock lock(pool.mutex);
    pool.queues[&type].push_back(std::move(box));
    ++pool.idleCount;
}

}  // namespace r47::MessagePool
