// The account platform's answers. An operation gives its own members, or throws a Refusal.
#include "engine/host/crypto.h"
#include "sandbox/platform/platform_state.h"

namespace r47::sandbox {
namespace {

using User = PlatformUser;
using Members = Json::MemberDict;

// The length of each list of texts that the client gets, one text per language.
constexpr int LanguageCount = 8;

// Thrown by value through Require and caught in PlatformState::Answer, which makes the client's
// answer of it. The texts are plain pointers so that the constants below can be constexpr.
struct Refusal {
    int retCode;
    const char* reason;
    const char* chinese;
};

constexpr Refusal BadParameter = {103, "The request is incomplete.", "请求不完整。"};
constexpr Refusal BadToken = {106, "Your login has expired. Please log in again.",
                              "您的登录已过期，请重新登录。"};
constexpr Refusal NoSuchAccount = {201, "There is no such account.", "该账号不存在。"};
constexpr Refusal WrongPassword = {202, "The password is wrong.", "密码错误。"};
constexpr Refusal NoSuchUser = {300, "There is no such user.", "该用户不存在。"};
constexpr Refusal WrongCode = {603, "The verification code is wrong.", "验证码错误。"};
constexpr Refusal BadIdCard = {607, "The identity number is not valid.", "身份证号码无效。"};
constexpr Refusal NoSuchWorkOrder = {808, "There is no such question.", "该问题不存在。"};
constexpr Refusal NoSuchProduct = {901, "The store does not sell this product.",
                                   "商店不出售该商品。"};
constexpr Refusal PaymentDeclined = {902, "The payment was declined: there is not enough money.",
                                     "支付被拒绝：余额不足。"};
constexpr Refusal AccountTaken = {809, "This account is already taken.", "该账号已被占用。"};

void Require(bool holds, const Refusal& refusal) {
    if (!holds) {
        throw refusal;
    }
}

// The first of the languages is Chinese.
std::string InEveryLanguage(const PlatformWording& text) {
    // With "Success" and "成功" the result is a JSON text of eight entries, "成功" and then "Success"
    // seven times. Without a Chinese text all eight are English. It is a string, so the client has
    // to parse it once more.
    List<Json> texts = List<Json>::Repeat(text.english, LanguageCount);
    if (!text.chinese.empty()) {
        texts[0] = text.chinese;
    }
    return Json(texts).ToString();
}

// One request with the state that it works on.
struct Call {
    std::string Text(std::string_view name) const { return request.data[name].AsString(); }

    Ref<User> UserByPassport() const {
        const Ref<User> user = state.FindUser(&User::passportId, Text("passportId"));
        Require(user != nullptr, NoSuchAccount);
        return user;
    }

    Ref<User> UserById(std::string_view member = "userId") const {
        const Ref<User> user = state.FindUser(&User::userId, Text(member));
        Require(user != nullptr, NoSuchUser);
        return user;
    }

    // The token is judged before the user is looked up, so a wrong one is refused with 106 even if
    // there is no such user.
    Ref<User> UserByToken() const {
        Require(state.GaveOut(Text("userId"), Text("userToken")), BadToken);
        return UserById();
    }

    // One code holds for all phones, but only once SendCode has noted the phone. The check doesn't
    // use it up. The member's name is passed in because requests call it either "verifyCode" or
    // "verCode".
    void CheckCode(const std::string& phone, std::string_view member) const {
        Require(state.phonesWithCode.Contains(phone) &&
                    Text(member) == ToString(PlatformState::VerificationCode),
                WrongCode);
    }

    void CheckNewAccount() const {
        // Empty texts are refused first: users from outside have an empty passportId, which an
        // empty one in the request could match.
        Require(!Text("passportId").empty() && !Text("password").empty(), BadParameter);
        Require(!state.FindUser(&User::passportId, Text("passportId")), AccountTaken);
    }

    // No outside service can be asked here, so any sign-in is believed.
    std::string OutsideIdentity(const std::string& channel) const {
        Require(!Text("userToken").empty(), BadToken);
        // The same sign-in must give the same text each time, as users are found by it. Channel
        // "AppleSign" with userId "u1" gives "AppleSign:u1"; without a userId the token takes its
        // place.
        return channel + ":" + (Text("userId").empty() ? Text("userToken") : Text("userId"));
    }

    PlatformState& state;
    const PlatformRequest& request;
};

// For operations that only need a success: PlatformState::Answer adds the members that every
// answer has.
Members Accept(const Call&) { return {}; }

// The passportId is a phone number here: the code is checked against it, and it becomes the user's
// phone. Both checks come before AddUser, so a refusal leaves no account behind.
Members Register(const Call& call) {
    call.CheckNewAccount();
    call.CheckCode(call.Text("passportId"), "verifyCode");
    const Ref<User> user = call.state.AddUser(call.Text("passportId"), call.Text("password"));
    user->phone = user->passportId;
    return {{"userId", user->userId}};
}

// The password goes back in the answer because the client did not choose it and needs it for
// Login. ProtectionRecord knows a guest by the "GUEST_" prefix.
Members RegisterGuest(const Call& call) {
    const Ref<User> user =
        call.state.AddUser("GUEST_" + ToUpper(call.state.RandomHex(4)), call.state.RandomHex(6));
    return {
        {"userId", user->userId}, {"passportId", user->passportId}, {"password", user->password}};
}

Members Login(const Call& call) {
    const Ref<User> user = call.UserByPassport();
    Require(user->password == call.Text("password"), WrongPassword);
    // Each login makes a new token. "certification" is true once an identity number is bound.
    return {{"userId", user->userId}, {"token", call.state.NewToken(*user)},
            {"phone", user->phone},   {"realName", user->realName},
            {"idCard", user->idCard}, {"certification", !user->idCard.empty()}};
}

// Changes the guest's own record, so the userId stays, and with it the slots, the balance and the
// questions. With the "GUEST_" name gone, ProtectionRecord no longer reports a guest.
Members BindGuestToPassword(const Call& call) {
    call.CheckNewAccount();
    const Ref<User> user = call.UserById();
    user->phone = user->passportId = call.Text("passportId");
    user->password = call.Text("password");
    return {};
}

Members BindGuestToOutside(const Call& call) {
    // Binding and signing in name this one channel differently.
    const std::string channel = call.Text("bindChannel");
    // The identity must come out as OutsideUser will build it from the request's channel at
    // sign-in, or the bound user would not be found and a second one would be made.
    const std::string identity = call.OutsideIdentity(channel == "Apple" ? "AppleSign" : channel);
    Require(!call.state.FindUser(&User::outsideIdentity, identity), AccountTaken);
    const Ref<User> user = call.UserById("touristsUserId");
    user->outsideIdentity = identity;
    // Takes away the "GUEST_" name, by which ProtectionRecord tells guests.
    user->passportId = "";
    return {};
}

Members ChangePassword(const Call& call) {
    const Ref<User> user = call.UserByPassport();
    Require(user->password == call.Text("password"), WrongPassword);
    user->password = call.Text("newPassword");
    return {};
}

Members RetrievePassword(const Call& call) {
    const Ref<User> user = call.UserByPassport();
    // Checked against the phone kept with the user, not one from the request, so the code must
    // have been sent to that phone.
    call.CheckCode(user->phone, "verCode");
    user->password = call.Text("newPassword");
    return {};
}

Members SendCode(const Call& call) {
    // Keeps the empty text out of the noted phones. A user without a phone has an empty one, and
    // could otherwise pass the check in RetrievePassword.
    Require(!call.Text("phone").empty(), BadParameter);
    call.state.phonesWithCode.Add(call.Text("phone"));
    return {};
}

Members ChangePhone(const Call& call) {
    call.CheckCode(call.Text("phone"), "verCode");
    // Serves both operations: "bindphone" stores the phone and "unbindphone" clears it. Either way
    // the code must have been sent to the phone in the request.
    call.UserByPassport()->phone = call.request.urlKey == "bindphone" ? call.Text("phone") : "";
    return {};
}

// A number of 18 digits has the year from its seventh on; one of 15 leaves out the century.
std::optional<int> BirthYear(const std::string& idCard) {
    // "000000199001010000" has "1990" at offset 6; the 15 digits "000000900101000" have "90"
    // there, which becomes 1990. Any other length, the empty text included, gives no year, and so
    // does a year that is not a number.
    if (idCard.size() == 18) {
        return TryParseInt(idCard.substr(6, 4));
    }
    return idCard.size() == 15 ? TryParseInt("19" + idCard.substr(6, 2)) : std::nullopt;
}

Members BindIdCard(const Call& call) {
    // The two operations that lead here name the number differently.
    const std::string idCard = call.Text(call.request.data.Has("idCard") ? "idCard" : "cardValue");
    // A number is accepted if a year can be read from it. ProtectionRecord relies on this: for a
    // number stored here it finds a year.
    Require(BirthYear(idCard).has_value(), BadIdCard);
    const Ref<User> user = call.UserById();
    user->idCard = idCard;
    user->realName = call.Text("realName");
    return {};
}

Members ProtectionRecord(const Call& call) {
    constexpr int LastAdultBirthYear = 2005;
    constexpr int Minor = 2;
    constexpr int Adult = 4;
    const Ref<User> user = call.UserById();
    // Empty for a user without an identity number, who then counts as not bound and, for payments,
    // as a minor.
    const std::optional<int> born = BirthYear(user->idCard);
    const Json guest = Json::Object(
        {{"touristsEnable", 1}, {"isTourists", user->passportId.starts_with("GUEST_") ? 1 : 0}});
    const Json underage = Json::Object({{"underageEnable", call.state.protectsMinors ? 1 : 0},
                                        {"isBindIdCard", born ? 1 : 0},
                                        {"userId", user->userId}});
    // Born in 2005 gives 4, born in 2006 gives 2.
    const Json pay =
        Json::Object({{"payAgeFlag", born && born <= LastAdultBirthYear ? Adult : Minor}});
    return {{"antiInfo", Json::Object({{"antiTouristsInfo", guest},
                                       {"antiUnderageInfo", underage},
                                       {"antiPayInfo", pay}})}};
}

Json Describe(const Call& call, const ListedServer& server) {
    // Joined without quotes, unlike InEveryLanguage: the message "Closed" becomes
    // [Closed,Closed,...] with eight entries. An empty message gives an empty text, without
    // brackets.
    const auto messages = List<std::string>::Repeat(server.closedMessage, LanguageCount);
    return Json::Object({
        {"gameId", call.Text("gameId")},
        {"platform", "Android"},
        {"serverIndex", ToString(server.index)},
        {"zoneName", call.Text("zoneName")},
        {"serverName", server.name},
        {"serverIpPort", server.address},
        {"serverState", ToString(server.state)},
        {"recommend", ToString(server.recommend)},
        {"retDes", server.closedMessage.empty() ? "" : "[" + Join(",", messages) + "]"},
    });
}

// The first sign-in with an identity makes the user; later ones find it again. Such a user has
// neither passportId nor password.
Ref<User> OutsideUser(const Call& call) {
    const std::string identity = call.OutsideIdentity(call.request.channel);
    Ref<User> user = call.state.FindUser(&User::outsideIdentity, identity);
    if (!user) {
        user = call.state.AddUser("", "");
        user->outsideIdentity = identity;
    }
    return user;
}

Members ServerList(const Call& call) {
    // The channel "Orv" must bring a token of this platform. On other channels such a token is
    // honoured too, and anything else is taken for a sign-in from an outside service.
    const bool isOutside = call.request.channel != "Orv" &&
                           !call.state.GaveOut(call.Text("userId"), call.Text("userToken"));
    const Ref<User> user = isOutside ? OutsideUser(call) : call.UserByToken();
    // "newUser" is 1 only in the user's first list, as the exchange clears the mark. The userId
    // and token are filled only after an outside sign-in, whose client doesn't have them yet;
    // others get empty texts.
    return {{"serverlist", call.state.servers.Select(
                               [&](const ListedServer& server) { return Describe(call, server); })},
            {"newUser", std::exchange(user->isNew, false) ? 1 : 0},
            {"userId", isOutside ? user->userId : ""},
            {"userToken", isOutside ? call.state.NewToken(*user) : ""}};
}

// Offers the first listed server. Its index goes out as a number here, but as a text in Describe.
Members OneServer(const Call& call) {
    const ListedServer server = call.state.servers.GetOr(0);
    return {{"zoneName", call.Text("zoneName")},
            {"serverIndex", server.index},
            {"serverIpPort", server.address},
            {"userId", call.UserByToken()->userId}};
}

Members Notices(const Call& call) {
    Json details = Json::Array();
    // The smaller of what there is and what was asked for: 3 notices and a "noticeNum" of 10 give
    // 3. Zero or less gives an empty list. The ids are positions from 1, so they shift when the
    // notices change.
    const int count = std::min(call.state.notices.Count(), call.request.data["noticeNum"].AsInt());
    for (int i = 0; i < count; ++i) {
        details.Add(Json::Object({{"noticeCont", InEveryLanguage(call.state.notices[i])},
                                  {"noticeId", i + 1},
                                  {"noticeTitle", "Notice"}}));
    }
    return {{"noticeDetail", details}};
}

Members ReadSlot(const Call& call) {
    const Ref<User> user = call.UserByToken();
    return {{"dataContent", user->slots.GetOr(call.request.data["dataIndex"].AsInt())},
            {"userId", user->userId}};
}

// The content is stored as it came, and ReadSlot gives it back uninterpreted. Writing a slot again
// replaces it.
Members WriteSlot(const Call& call) {
    call.UserByToken()->slots.Set(call.request.data["dataIndex"].AsInt(), call.Text("dataContent"));
    return {};
}

// A price of 6 in CNY reads "¥6.00", and 0.99 in USD reads "0.99 USD".
std::string PriceText(const StoreOffer& offer) {
    return offer.currencyCode == "CNY" ? Format("¥{0:F2}", offer.price)
                                       : Format("{0:F2} {1}", offer.price, offer.currencyCode);
}

// Like any store's catalogue, open to all.
Members StoreProducts(const Call& call) {
    Json products = Json::Array();
    for (const auto& [id, offer] : call.state.store) {
        products.Add(Json::Object({{"productId", id},
                                   {"priceText", PriceText(offer)},
                                   {"price", offer.price},
                                   {"currencyCode", offer.currencyCode}}));
    }
    return {{"products", products}};
}

// Takes the money and tells the game server, which credits the goods by itself.
Members StorePay(const Call& call) {
    const Ref<User> user = call.UserByToken();
    const int productId = call.request.data["productId"].AsInt();
    const StoreOffer* offer = call.state.store.Find(productId);
    Require(offer, NoSuchProduct);
    // A balance equal to the price is enough. All checks come before the money is taken, so a
    // declined payment changes nothing.
    Require(user->storeBalance >= offer->price, PaymentDeclined);
    user->storeBalance -= offer->price;
    // Called once the money is taken, and skipped if nobody has set it. The answer doesn't tell
    // whether the goods were credited.
    if (call.state.paid) {
        call.state.paid(user->userId, productId);
    }
    return {{"productId", productId}};
}

// Gives a reference into the user's own orders, so ContinueQuestion can add to it in place. It
// holds only while the order is there.
auto& WorkOrder(const Call& call) {
    auto& orders = call.UserByToken()->workOrders;
    Require(orders.ContainsKey(call.Text("woId")), NoSuchWorkOrder);
    return orders[call.Text("woId")];
}

Members SubmitQuestion(const Call& call) {
    // An order is a pair: the title, and the list of questions that begins with this one and that
    // ContinueQuestion extends.
    call.UserByToken()->workOrders.Add(call.state.RandomHex(4),
                                       {call.Text("quTitle"), {call.Text("question")}});
    return {};
}

Members ListQuestions(const Call& call) {
    Json orders = Json::Array();
    for (const auto& [id, order] : call.UserByToken()->workOrders) {
        orders.Add(Json::Object({{"woId", id}, {"quTitle", order.first}, {"status", "open"}}));
    }
    return {{"woInfos", orders}};
}

Members ReadQuestion(const Call& call) {
    const auto& [title, questions] = WorkOrder(call);
    // Sent as a text that holds JSON, such as [{"qu":"Hello"}], and not as a nested array.
    const Json details =
        questions.Select([](const std::string& text) { return Json::Object({{"qu", text}}); });
    return {{"details", details.ToString()}, {"followUp", true}, {"qutitle", title}};
}

Members ContinueQuestion(const Call& call) {
    WorkOrder(call).second.Add(call.Text("question"));
    return {};
}

Members DeleteQuestion(const Call& call) {
    // Remove tells whether the order was there, so deleting it twice is refused the second time
    // with 808.
    Require(call.UserByToken()->workOrders.Remove(call.Text("woId")), NoSuchWorkOrder);
    return {};
}

// One row of the table below. `answer` is a plain function pointer, which allows the table to be
// constexpr.
struct Operation {
    std::string_view urlKey;
    // That of the server which the operation belongs to.
    std::string_view version;
    Members (*answer)(const Call&);
};

constexpr std::string_view AccountApi = "1.0.1";
constexpr std::string_view LoginApi = "2.0.2";
constexpr std::string_view ServiceApi = "1.0.2";
constexpr std::string_view ReportApi;

// The search takes the first row with the key, so each key must stand here once. One function may
// serve several rows and can tell them apart by the request's urlKey, as ChangePhone does.
constexpr Operation Operations[] = {
    {"register", AccountApi, Register},
    {"touristsRegister", AccountApi, RegisterGuest},
    {"login", AccountApi, Login},
    {"updateUserAccount", AccountApi, BindGuestToPassword},
    {"touristsBindAccount", AccountApi, BindGuestToOutside},
    {"password", AccountApi, ChangePassword},
    {"retrieve_pwd", AccountApi, RetrievePassword},
    {"getvercode", AccountApi, SendCode},
    {"bindphone", AccountApi, ChangePhone},
    {"unbindphone", AccountApi, ChangePhone},
    {"certification", AccountApi, BindIdCard},
    {"anti/bindIdCard", AccountApi, BindIdCard},
    {"anti/getAntiInfo", AccountApi, ProtectionRecord},
    {"serverlist", LoginApi, ServerList},
    {"getoneserver", LoginApi, OneServer},
    {"get_notice", LoginApi, Notices},
    {"get_user_info", LoginApi, ReadSlot},
    {"upload_user_info", LoginApi, WriteSlot},
    {"reportUserServer", LoginApi, Accept},
    {"submit_question", ServiceApi, SubmitQuestion},
    {"get_woinfos", ServiceApi, ListQuestions},
    {"get_wo_detail", ServiceApi, ReadQuestion},
    {"continue_question", ServiceApi, ContinueQuestion},
    {"del_woinfo", ServiceApi, DeleteQuestion},
    {"get_redpointflag", ServiceApi, Accept},
    {"store/products", LoginApi, StoreProducts},
    {"store/pay", LoginApi, StorePay},
    {"report/register", ReportApi, Accept},
    {"report/login", ReportApi, Accept},
    {"report/infoAddOrUpdate", ReportApi, Accept},
    {"report/level", ReportApi, Accept},
    {"report/tutorial", ReportApi, Accept},
};

}  // namespace

// Also makes the refusals that AccountPlatform gives before an operation is reached, so all of
// them have the same shape.
Json PlatformRefusal(int retCode, std::string_view reason, std::string_view chinese) {
    return Json::Object(
        {{"retCode", retCode},
         {"retDes", InEveryLanguage(PlatformWording{std::string(reason), std::string(chinese)})},
         {"error", ""}});
}

// Gives nullopt only for an unknown operation, which AccountPlatform turns into a 404. A refusal
// is an answer like any other.
std::optional<Json> PlatformState::Answer(const PlatformRequest& request) {
    const auto operation = std::ranges::find(Operations, request.urlKey, &Operation::urlKey);
    if (operation == std::end(Operations)) {
        return std::nullopt;
    }
    try {
        // Checked before the operation runs, so a request with the wrong version changes nothing.
        Require(request.version == operation->version,
                {103, "The version is wrong.", "版本错误。"});
        Json answer = Json::Object(operation->answer({*this, request}));
        // The common members are set after the operation's own, so an operation needs to return
        // only what is particular to it.
        answer.Set("retCode", 0);
        answer.Set("retDes", InEveryLanguage(PlatformWording{"Success", "成功"}));
        answer.Set("interfaceName", request.urlKey);
        return answer;
    } catch (const Refusal& refusal) {
        // Nothing is rolled back here: what an operation changed before it threw would stay. That
        // is why operations make their checks before they change the state.
        return PlatformRefusal(refusal.retCode, refusal.reason, refusal.chinese);
    }
}

}  // namespace r47::sandbox
