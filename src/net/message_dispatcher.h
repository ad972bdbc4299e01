// Has an event for every message that a server sends, named after it:
//
//     dispatcher.onSC_Login.Add(this, &LoginManager::OnLogin);  // takes a Ref<wire::SC_Login>
//
// A feature fills a dispatcher of its own and merges that into the connection's. Main thread only.
#pragma once

#include "net/message_events.h"
#include "net/record.h"

namespace r47 {

class MessageDispatcher : public MessageEvents {
public:
    // Ignores an id without an event. The handlers get null in place of a message of another type.
    // An error in one reaches the caller, and the rest are not called.
    void Invoke(MsgId msgId, const AnyMessage& message) const;

    // For scripts: the event of the message with that name; a KeyError when there is none.
    Event<Ref<Object>>& EventNamed(std::string_view messageName);

    // Appends to each event the handlers that the other dispatcher has now.
    MessageDispatcher& operator+=(const MessageDispatcher& other);
    // Takes them out again, wherever they still stand in a row.
    MessageDispatcher& operator-=(const MessageDispatcher& other);
};

}  // namespace r47
