/*
 * Keeps a Unix time together with the real-time reading at which it was set, and gives the present
 * time as the first plus what has elapsed since the second.
 */
#include "net/server_time.h"

#include "core/date_time_utils.h"
#include "engine/scene/time.h"

namespace r47 {

ServerTime::ServerTime() { SetTime(Time::UnixMilliseconds()); }

void ServerTime::SetTime(std::int64_t unixMilliseconds) {
    serverTimeMillisecond_ = unixMilliseconds;
    // Must change along with the time, or the seconds before this call would count again.
    lastRealTime_ = Time::RealtimeSinceStartup();
}

std::int64_t ServerTime::ClientTimeMillisecond() const {
    return serverTimeMillisecond_ + ToLong(Elapsed() * 1000);
}

int ServerTime::ClientTime() const {
    return static_cast<int>(serverTimeMillisecond_ / 1000) + ToInt(Elapsed());
}

DateTime ServerTime::ClientDateTime() const { return DateTimeUtils::ToSecDataTime(ClientTime()); }

double ServerTime::Elapsed() const { return Time::RealtimeSinceStartup() - lastRealTime_; }

}  // namespace r47
