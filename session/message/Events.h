/*
 * Client and server records take their event names from here through EventIO, so a request and its
 * reply meet on one name, and changing a text moves both sides together.
 */
#pragma once
// The names of the session server's events.
namespace com::orvane::sdk::message {

class Events {
public:
    static constexpr const char* INIT_SESSION = "init_session";
    static constexpr const char* LOG = "log";
    static constexpr const char* GAME_SESSION = "game_session";
    static constexpr const char* UPDATE_PROPERTY = "update_property";
    static constexpr const char* LEADER_BOARD = "leader_board";
    static constexpr const char* MY_RANK = "my_rank";
    // Used by a request only; its reply arrives as MY_RANK.
    static constexpr const char* FETCH_RANK = "fetch_rank";
    static constexpr const char* RANK_NOTIFY = "rank_notify";
    static constexpr const char* UPDATE_RANK = "update_rank";
    static constexpr const char* RANGE_BOARD = "range_board";
    static constexpr const char* USER_INFO = "user_info";
};

}  // namespace com::orvane::sdk::message
