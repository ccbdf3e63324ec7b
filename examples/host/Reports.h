/*
 * Maps a command word to a member function of the softphone's event handler and calls it. The line
 * is split at its first blank, and the word is looked up in three tables, one for each parameter
 * type. The rest of the line is checked before the call, so a line that does not fit reports
 * nothing. No state outlives a call.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include <telk/CallControlSdk.h>

namespace telk::example {

// Makes the report that a line such as "incoming call-1" or "mute 1" stands for. False when the first word names no
// report; throws std::invalid_argument when the rest does not fit it.
inline bool TryReport(callcontrol::sdk::ISoftphoneEventHandler& softphone, const std::string& line) {
    using Handler = callcontrol::sdk::ISoftphoneEventHandler;
    const std::map<std::string, void (Handler::*)()> plain = {
        {"login", &Handler::SendLoginEvent},
        {"logout", &Handler::SendLogoutEvent},
        {"im", &Handler::SetIMNotificationEvent},
        {"info", &Handler::RequestSystemInformation},
    };
    const std::map<std::string, void (Handler::*)(bool)> withFlag = {
        {"mute", &Handler::SendMuteStatus},
        {"dnd", &Handler::SetDNDStatus},
        {"presenting", &Handler::SetPresentingContentStatus},
    };
    // A word may stand in one table only, because the first table that contains it decides how the
    // rest is read.
    const std::map<std::string, void (Handler::*)(const std::string&)> withText = {
        {"incoming", &Handler::SendIncomingCallEvent}, {"outgoing", &Handler::SendOutgoingCallEvent},
        {"active", &Handler::SendActiveCallEvent},     {"hold", &Handler::SendHoldCallEvent},
        {"end", &Handler::SendEndCallEvent},           {"presence", &Handler::SetPresenceStatus},
    };

    const auto blank = line.find(' ');
    const auto word = line.substr(0, blank);
    // Later blanks belong to the argument: "presence In a call" gives the word "presence" and the
    // text "In a call".
    const auto rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    const auto require = [&](bool fits, const char* what) {
        if (!fits) {
            throw std::invalid_argument("'" + word + "' takes " + what);
        }
    };

    if (plain.contains(word)) {
        require(rest.empty(), "no argument");
        (softphone.*plain.at(word))();
    } else if (withFlag.contains(word)) {
        require(rest == "0" || rest == "1", "0 or 1");
        (softphone.*withFlag.at(word))(rest == "1");
    } else if (withText.contains(word)) {
        require(!rest.empty(), word == "presence" ? "a text" : "a call id");
        (softphone.*withText.at(word))(rest);
    } else if (word == "device") {
        require(!rest.empty(), "an instance id");
        // Stands outside the tables because its method takes two arguments; the flag is true for
        // each line.
        softphone.SendActiveDeviceChanged(true, rest);
    } else {
        // An empty line also ends here, as its word is empty.
        return false;
    }
    return true;
}

}  // namespace telk::example
