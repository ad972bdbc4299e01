// All that the stand-in account platform remembers, and how it answers each operation.
#pragma once

#include <random>

#include "base/base.h"
#include "engine/host/json.h"

namespace r47::sandbox {

struct PlatformUser {
    std::string userId;
    std::string passportId;
    std::string password;
    std::string phone;
    std::string realName;
    std::string idCard;
    // The outside sign-in that leads to this user, as "channel:identity".
    std::string outsideIdentity;
    // Until the first server list.
    bool isNew = true;
    Dict<int, std::string> slots;
    // By id, each with its title and its questions.
    Dict<std::string, std::pair<std::string, List<std::string>>> workOrders;
    // The test money that the store's payments draw on, in yuan.
    double storeBalance = 60;
};

// A product of the store, which sells the game's packs by their ids.
struct StoreOffer {
    double price = 0;
    std::string currencyCode = "CNY";
};

struct ListedServer {
    int index = 0;
    std::string name;
    std::string address;
    int state = 3;
    int recommend = 0;
    std::string closedMessage;
};

// A text that the platform gives in every language: in Chinese where it has one, else in English.
struct PlatformWording {
    std::string english;
    std::string chinese;
};

struct PlatformRequest {
    // "report/login"
    std::string urlKey;
    std::string version;
    std::string channel;
    Json data;
};

struct PlatformState {
    // No message is sent to any telephone: every code that is asked for is this one.
    static constexpr int VerificationCode = 123456;

    // Holds the sample account and the notices.
    PlatformState();

    // The whole answer, a refusal's too; nothing for an unknown operation.
    std::optional<Json> Answer(const PlatformRequest& request);

    Ref<PlatformUser> AddUser(std::string passportId, std::string password);
    // Null when there is none.
    Ref<PlatformUser> FindUser(std::string PlatformUser::* field, const std::string& value) const;
    std::string NewToken(const PlatformUser& user);
    bool GaveOut(const std::string& userId, const std::string& token) const;

    // In hexadecimal, for names, passwords and tokens: unguessable, unless `repeatable` is set.
    std::string RandomHex(int bytes);
    // Where nobody outside the process reaches the platform, the same in every run from its seed.
    std::optional<std::mt19937_64> repeatable;

    List<Ref<PlatformUser>> users;
    // Each token's user id.
    Dict<std::string, std::string> tokens;
    HashSet<std::string> phonesWithCode;
    List<ListedServer> servers;
    List<PlatformWording> notices;
    bool protectsMinors = true;
    // By product id.
    Dict<int, StoreOffer> store;
    // Told of each payment that the store has taken, with the user id.
    Callback<void(std::string, int)> paid;
};

// The answer that refuses with this code.
Json PlatformRefusal(int retCode, std::string_view reason, std::string_view chinese = {});

}  // namespace r47::sandbox
