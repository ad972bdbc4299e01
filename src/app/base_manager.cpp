/*
 * Links a manager to the connector through a dispatcher of its own. InitMessageDispatcher must run
 * before RemoveListener, which detaches that same object.
 */
#include "app/base_manager.h"

#include "net/message_dispatcher.h"
#include "net/server_connector.h"

namespace r47 {

R47_CLASS(BaseManager, Object);

BaseManager::BaseManager() = default;

BaseManager::~BaseManager() = default;

void BaseManager::InitMessageDispatcher() {
    messageDispatcher_ = New<MessageDispatcher>();
    AddListener(*messageDispatcher_);
    ServerConnector::MsgDispatcher() += *messageDispatcher_;
}

void BaseManager::RemoveListener() { ServerConnector::MsgDispatcher() -= *messageDispatcher_; }

}  // namespace r47
