// The SDK facade's player-property and leaderboard operations: declared with the facade,
// defined here beside the session client that answers them, which the facade's own library
// must not depend on.
#include "sdk/analytics/OrvaneSdk.h"
#include "session/logger/ServerLogger.h"

namespace Orvane {

namespace {
// The session client when a query can be asked; otherwise the callback hears null at once.
template <class Callback>
ServerLogger* Client(const Callback& callback) {
    ServerLogger* logger = OrvaneSdk::isInitialized ? ServerLogger::Instance() : nullptr;
    if (!logger && callback) callback(nullptr);
    return logger;
}
}  // namespace

void OrvaneSdk::UpdateUserInfo(const ParameterList& keyValues) {
    if (!isInitialized) return;
    if (ServerLogger* logger = ServerLogger::Instance()) logger->UpdateProperty(keyValues);
}

void OrvaneSdk::GetMyUserInfo(const Keys& keys, UserInfoCallback actionGetUserInfo) {
    GetUserInfo(std::nullopt, keys, std::move(actionGetUserInfo));
}

void OrvaneSdk::GetUserInfo(const std::optional<std::string>& userId, const Keys& keys,
                            UserInfoCallback actionGetUserInfo) {
    ServerLogger* logger = Client(actionGetUserInfo);
    if (!logger) return;
    logger->userInfoWaiters.Add(std::move(actionGetUserInfo));
    logger->GetUserInfo(userId, keys);
}

void OrvaneSdk::GetTopRank(int32_t boardId, int32_t numRow, const Keys& key,
                           LeaderBoardCallback actionGetLeaderBoard) {
    ServerLogger* logger = Client(actionGetLeaderBoard);
    if (!logger) return;
    logger->leaderBoardWaiters.Add(boardId, std::move(actionGetLeaderBoard));
    logger->GetLeaderBoard(boardId, 0, numRow, key);
}

void OrvaneSdk::GetNearbyMyRank(int32_t boardId, int32_t numAbove, int32_t numBelow, const Keys& key,
                                MyRankCallback actionGetMyRank) {
    ServerLogger* logger = Client(actionGetMyRank);
    if (!logger) return;
    logger->myRankWaiters.Add(boardId, std::move(actionGetMyRank));
    logger->GetMyRank(boardId, numAbove, numBelow, key);
}

void OrvaneSdk::GetMyRank(int32_t boardId, MyRankCallback actionGetMyRank) {
    ServerLogger* logger = Client(actionGetMyRank);
    if (!logger) return;
    logger->myRankWaiters.Add(boardId, std::move(actionGetMyRank));
    logger->FetchRank(boardId, std::nullopt);
}

}  // namespace Orvane
