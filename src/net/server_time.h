// The client's estimate of the server's clock. It runs on real time, whatever the game's speed, and
// follows the device's clock until the first login.
#pragma once

#include "base/date_time.h"

namespace r47 {

class ServerTime {
public:
    ServerTime();

    void SetTime(std::int64_t unixMilliseconds);

    // Since the Unix epoch.
    std::int64_t ClientTimeMillisecond() const;
    int ClientTime() const;
    // In the device's time zone.
    DateTime ClientDateTime() const;

private:
    double Elapsed() const;

    double lastRealTime_ = 0;
    std::int64_t serverTimeMillisecond_ = 0;
};

}  // namespace r47
