// A manager mirrors one feature's share of the server's state, and makes its requests. All managers
// are made anew at start-up and at each logout.
#pragma once

#include "base/base.h"

namespace r47 {

class MessageDispatcher;

class BaseManager : public Object {
public:
    BaseManager();
    ~BaseManager() override;

    // Once all managers exist and this one's handlers are in place.
    virtual void OnGameDocInit() {}
    virtual void OnGameDocRemove() {}
    // The game is entered only once every manager has the data that it waits for.
    virtual bool InitCompleted() { return true; }

    void InitMessageDispatcher();
    void RemoveListener();

protected:
    // Subscribes the manager's handlers; they are removed for it.
    virtual void AddListener(MessageDispatcher&) {}

private:
    Ref<MessageDispatcher> messageDispatcher_;
};

namespace detail {

BaseManager* FindManager(const std::type_info& type);
[[noreturn]] void ThrowNoManager(const std::type_info& type);

}  // namespace detail

// Empty before start-up has made the managers.
template <class T>
Handle<T> FindManager() {
    return static_cast<T*>(detail::FindManager(typeid(T)));
}

// Ask anew after an await: a logout may have replaced the manager meanwhile.
template <class T>
T& Manager() {
    BaseManager* manager = detail::FindManager(typeid(T));
    if (!manager) {
        detail::ThrowNoManager(typeid(T));
    }
    return static_cast<T&>(*manager);
}

}  // namespace r47
