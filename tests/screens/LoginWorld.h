#pragma once
// A small world of the login road for tests, benchmarks and the end-to-end run: it answers every
// call of the start-up, the title screen and the post-login data chain with a successful record
// of its own (a device id, two avatars, one server on the world's own base, one club), and a
// test may change the Result of any call. Header-only, so the screen tests, the end-to-end test
// and the benchmark share it without a library of their own.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "autoLogin_types.h"
#include "banUser_types.h"
#include "codec/Thriftserialize.h"
#include "getAchievementParams_types.h"
#include "getAvatarSymbol_types.h"
#include "getBroadcasting_types.h"
#include "getCampInfos_types.h"
#include "getChapters_types.h"
#include "getGamblingMatchInfo_types.h"
#include "getGamblingMatchs_types.h"
#include "getGlobalVals_types.h"
#include "getGuildDetail_types.h"
#include "getPaymentRewardStatus_types.h"
#include "getPvPMatchLog_types.h"
#include "getRenamedPlayers_types.h"
#include "getServerList_types.h"
#include "getSystemNotice_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUDID_types.h"
#include "getUserGameData_types.h"
#include "queryPaymentPlanStatus_types.h"

namespace testsupport {

class LoginWorld {
public:
    static constexpr const char* kUdid = "device-of-the-world";
    static constexpr const char* kNewGameToken = "game-token-from-the-world";
    static constexpr int kServerId = 1;
    static constexpr int kEnergyStep = 321;

    // The base the server list names as the game server's host ("http://127.0.0.1:<port>").
    explicit LoginWorld(std::string host = std::string()) : host_(std::move(host)) {}
    void setHost(const std::string& host) {
        std::lock_guard<std::mutex> lock(mutex_);
        host_ = host;
    }
    // The Result the next answers of the code carry (instead of 0).
    void setResult(int code, int8_t result) {
        std::lock_guard<std::mutex> lock(mutex_);
        results_[code] = result;
    }
    // The club's tutorial flag in the game data.
    void setTutorial(bool tutorial) {
        std::lock_guard<std::mutex> lock(mutex_);
        tutorial_ = tutorial;
    }

    // The body of the answer to the call, or false for a call the world does not serve.
    // Called on a server thread.
    bool answer(int code, const std::string& requestBody, std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        // One path answers the gift list under both of its codes.
        if (code == 14) code = 93;
        const int8_t result = results_.count(code) ? results_[code] : 0;
        using namespace clubsim::transport;
        switch (code) {
            case 126: {
                getUDID::Response r;
                r.__set_Result(result);
                r.__set_UDID(kUdid);
                return encode(r, body);
            }
            case 112: {
                getAvatarSymbol::Response r;
                r.__set_Result(result);
                for (int id : {10000, 10001}) {
                    tq::Avatar avatar;
                    avatar.__set_Id(id);
                    avatar.__set_Name("avatar_" + std::to_string(id) + ".png");
                    r.Avatars[id] = avatar;
                }
                r.__isset.Avatars = true;
                return encode(r, body);
            }
            case 122: {
                getServerList::Response r;
                r.__set_Result(result);
                getServerList::ServerInfo server;
                server.__set_Id(kServerId);
                server.__set_Name("Harbour");
                server.__set_Host(host_);
                r.ServerList[kServerId] = server;
                r.__isset.ServerList = true;
                r.__set_DefaultServerId(kServerId);
                return encode(r, body);
            }
            case 124: {
                autoLogin::Response r;
                r.__set_Result(result);
                r.__set_ServerId(kServerId);
                r.__set_NewGameToken(kNewGameToken);
                return encode(r, body);
            }
            case 4: {
                getGlobalVals::Response r;
                r.__set_Result(result);
                r.GlobalVals.__set_EnergyIncreaseStep(kEnergyStep);
                r.__isset.GlobalVals = true;
                return encode(r, body);
            }
            case 1: {
                getUserGameData::Request request;
                Thriftserialize::deserialize(&request, requestBody.data(), int(requestBody.size()));
                getUserGameData::Response r;
                r.__set_Result(result);
                r.UserBaseInfo.__set_Id(request.UserId);
                r.UserBaseInfo.__set_Name("World FC");
                r.UserBaseInfo.__set_Level(7);
                r.UserBaseInfo.__set_Profile("avatar_10001.png");
                r.UserBaseInfo.__set_AvatarId(10001);
                r.UserBaseInfo.__set_CurServerTime(1800000100);
                r.UserBaseInfo.__set_Tutorial(tutorial_);
                r.__isset.UserBaseInfo = true;
                r.__set_BlockCountDown(3);
                return encode(r, body);
            }
            case 183:
                return plain<getRenamedPlayers::Response>(result, body);
            case 64:
                return plain<getPvPMatchLog::Response>(result, body);
            case 139:
                return plain<getGamblingMatchs::Response>(result, body);
            case 140:
                return plain<getGamblingMatchInfo::Response>(result, body);
            case 5:
                return plain<getChapters::Response>(result, body);
            case 93:
                return plain<getTasks::Response>(result, body);
            case 94:
                return plain<getTaskRewards::Response>(result, body);
            case 164:
                return plain<queryPaymentPlanStatus::Response>(result, body);
            case 130:
                return plain<getPaymentRewardStatus::Response>(result, body);
            case 166:
                return plain<getCampInfos::Response>(result, body);
            case 84:
                return plain<getAchievementParams::Response>(result, body);
            case 86: {
                getSystemNotice::Response r;
                r.__set_Result(result);
                getSystemNotice::SystemNotice notice;
                notice.Title.__set_Content("Welcome");
                notice.Contents.__set_Content("Season one|starts today");
                r.SystemNotices.push_back(notice);
                r.__isset.SystemNotices = true;
                return encode(r, body);
            }
            case 158:
                return plain<getBroadcasting::Response>(result, body);
            // Not in a guild.
            case 70:
                return plain<getGuildDetail::Response>(results_.count(70) ? result : int8_t(1), body);
            case 9:
                return plain<banUser::Response>(result, body);
            case 106:
                body = "1800000000";
                return true;
            default:
                return false;
        }
    }

private:
    template <class R>
    static bool encode(const R& record, std::string& body) {
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
        body.assign(bytes.get(), static_cast<size_t>(length));
        return true;
    }
    template <class R>
    static bool plain(int8_t result, std::string& body) {
        R record;
        record.__set_Result(result);
        return encode(record, body);
    }

    std::mutex mutex_;
    std::string host_;
    std::map<int, int8_t> results_;
    bool tutorial_ = false;
};

}  // namespace testsupport
