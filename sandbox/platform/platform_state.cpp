/*
 * Seeds the account platform's memory with two sample users, a price for each product and the
 * notices in two languages, and gives the basic steps on users and tokens. AddUser stores a user
 * under a counted id, and FindUser looks one up by whichever field the caller names. NewToken
 * writes down which user a token was drawn for, and GaveOut later checks a user and token against
 * that record. Tokens get their characters from RandomHex, so one switch there makes them
 * repeatable.
 */
#include "sandbox/platform/platform_state.h"

#include "engine/host/crypto.h"

namespace r47::sandbox {

PlatformState::PlatformState() {
    const Ref<PlatformUser> demo = AddUser("demo", "demo");
    // Replaces the counted id, here 10000, because Account::IsDemo and Account::IsWanderer
    // recognise the sample accounts by these very words.
    demo->userId = "demo";
    demo->isNew = false;
    const Ref<PlatformUser> wanderer = AddUser("wanderer", "wanderer");
    wanderer->userId = "wanderer";
    wanderer->isNew = false;
    // The packs of the sample game's gold shop.
    store = {{101, {.price = 6}},
             {102, {.price = 30}},
             {103, {.price = 98}},
             {201, {.price = 12}},
             {202, {.price = 30}},
             {301, {.price = 6}},
             {401, {.price = 30}},
             {402, {.price = 98}},
             {501, {.price = 12}},
             {502, {.price = 18}},
             {503, {.price = 30}},
             {511, {.price = 6}},
             {512, {.price = 12}},
             {513, {.price = 18}},
             {601, {.price = 12}},
             {602, {.price = 30}},
             // The spring festival's packs and the gift bags.
             {701, {.price = 6}},
             {702, {.price = 30}},
             {703, {.price = 98}},
             {711, {.price = 6}},
             {712, {.price = 12}},
             {713, {.price = 30}},
             {714, {.price = 12}},
             {715, {.price = 30}},
             {716, {.price = 18}}};
    // The last notice formats VerificationCode in, so its text follows the constant.
    notices = {
        {"Welcome, my lord. The realm is divided, and its cities wait for one who can unite them. "
         "Raise your walls, gather your generals and march.",
         "欢迎您，主公。天下分裂，诸城正等待能一统天下之人。筑起城墙，招揽将领，挥师出征吧。"},
        {"The account demo, with the password demo, rules a developed city; the account wanderer, "
         "with the password wanderer, is a lord of rank in no guild. A guest or a new account "
         "starts by creating a role.",
         "账号demo（密码demo）统领一座繁荣的城池；账号wanderer（密码wanderer）是一位有官阶却未"
         "加入公会的主公。游客或新账号从创建角色开始。"},
        {Format("These servers run on your own machine, and forget everything when they stop. "
                "They send no text messages: the verification code is always {0}.",
                VerificationCode),
         Format("这些服务器运行在您自己的机器上，停止后便忘记一切。它们不发送短信：验证码总是{0}。",
                VerificationCode)},
    };
}

Ref<PlatformUser> PlatformState::AddUser(std::string passportId, std::string password) {
    // The count is taken before the user is added: with the two sample users present, the next one
    // gets 10002. Ids stay distinct only as long as users are never removed from the list.
    constexpr int FirstUserId = 10000;
    return users.Add(Share(PlatformUser{.userId = ToString(FirstUserId + users.Count()),
                                        .passportId = std::move(passportId),
                                        .password = std::move(password)}));
}

Ref<PlatformUser> PlatformState::FindUser(std::string PlatformUser::* field,
                                          const std::string& value) const {
    // Fields not yet filled in are empty, so an empty value must match nobody; otherwise a search
    // for an empty phone would return the first user without one.
    return users.Find(
        [&](const Ref<PlatformUser>& user) { return !value.empty() && (*user).*field == value; });
}

std::string PlatformState::NewToken(const PlatformUser& user) {
    // Sixteen bytes give 32 hexadecimal digits. Earlier tokens of the same user stay valid.
    const std::string token = RandomHex(16);
    tokens.Add(token, user.userId);
    return token;
}

std::string PlatformState::RandomHex(int bytes) {
    if (!repeatable) {
        return ToHex(SecureRandomBytes(bytes));
    }
    std::string drawn(bytes, '\0');
    for (char& byte : drawn) {
        // Each byte takes one whole draw and keeps its low eight bits, so a token moves the
        // generator on by 16 draws. The results therefore depend on the order of all calls since
        // the seed.
        byte = static_cast<char>((*repeatable)());
    }
    return ToHex(drawn);
}

bool PlatformState::GaveOut(const std::string& userId, const std::string& token) const {
    // Both parts must agree: a token that was drawn for another user is refused just as an unknown
    // one is.
    return tokens.ContainsKey(token) && tokens[token] == userId;
}

}  // namespace r47::sandbox
