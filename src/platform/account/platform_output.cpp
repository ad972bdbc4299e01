/*
 * Judges a platform answer by its retCode and picks the player's text out of retDes, with the
 * language number that the callback behind GetLanguageType supplies.
 */
#include "platform/account/platform_output.h"

#include "engine/host/json.h"
#include "platform/account/platform_api_setting.h"

namespace r47 {
namespace {

struct Language {
    Callback<int()> number;
};

}  // namespace

R47_RECORD(BasePlatformOutput, Fields(retCode, retDes, error));

std::string BasePlatformOutput::RetDesc() const {
    return PlatformInterface::ParsePlatformText(retDes);
}

bool PlatformInterface::IsSuccess(const BasePlatformOutput& output) {
    return output.retCode == PlatformAPISetting::SuccessRetCode;
}

bool PlatformInterface::HasNetworkIssue(const BasePlatformOutput& output) {
    return output.retCode == PlatformAPISetting::NetworkIssueRetCode;
}

// Returned by reference, so that assigning to it installs the callback, which ParsePlatformText
// then calls anew for each text.
Callback<int()>& PlatformInterface::GetLanguageType() { return AppState<Language>().number; }

std::string PlatformInterface::ParsePlatformText(const std::string& content) {
    try {
        const Json texts = Json::Parse(content);
        // With 7 or 9 texts the language numbers no longer fit the entries, so nothing is picked.
        if (texts.Items().Count() != MaxLanguageTypeNum) {
            Log::Error("KtPlatform::返回多语言字符串数组长度不为{0}, {1}", MaxLanguageTypeNum,
                       content);
            return "";
        }
        return texts[GetLanguageType()()].AsString();
    } catch (const Error&) {
        Log::Warning("解析平台服务器返回的json文本出错，需要开启平台服务器的多语言支持");
        return content;
    }
}

}  // namespace r47
