/*
 * Sets up a softphone session whose surroundings are all replaced by recorders. A report given to
 * the handler passes through the real handler and session manager, and whatever they tell the
 * listener, the headset, the busylight or the sequencer ends up as a line in one journal. Tests
 * can therefore compare the order of calls across all of these receivers. The rig holds the task
 * lock from its construction on, so the test's thread can call the library directly.
 */
#pragma once

#include <optional>

#include <gmock/gmock.h>

#include "sdk/executor/TaskLock.h"
#include "tests/support/RecordingHost.h"
#include "wardline/sessions/SessionManager.h"
#include "wardline/sessions/SoftphoneEventHandler.h"

namespace wardline {

// Stands in for both controllers and the sequencer, and notes what they are told in one journal.
class Neighbours : public IHeadsetController, public telk_sdk::busylight::IBLController, public ICallEventSequencer {
public:
    // Keeps a reference only, so the journal must outlive this object.
    explicit Neighbours(telk::test::Journal& journal) : m_told(journal) {}

    void AddCCEventListener(const HandlerPair& pair, const std::string& name, bool telephonyPage) override {
        registered.push_back(pair.first);
        m_told.Add("register " + name + (telephonyPage ? " as page" : ""));
    }
    // Notes the call even if the handler was not registered, in which case the list stays as it
    // is.
    void RemoveCCEventListener(const HandlerPair& pair) override {
        std::erase(registered, pair.first);
        m_told.Add("unregister");
    }
    void SendCallDetails(const std::string& name, const std::string&, const std::string& direction, const std::string&,
                         const std::string&) override {
        m_told.Add("details " + name + " " + direction);
    }
    // The id "unknown" plays a headset that is refused; every other id is accepted.
    bool SetActiveDeviceInstanceId(sdk::ISoftphoneEventHandler*, const std::string& id) override {
        m_told.Add("device " + id);
        return id != "unknown";
    }
    // The words come in a fixed order and only for flags that are set, so a headset with nothing
    // to show gives the bare line "headset".
    bool WriteToDevice(const HandlerPair&, bool offHook, bool hold, bool ring, bool mute) override {
        m_told.Add(std::string("headset") + (offHook ? " offhook" : "") + (hold ? " hold" : "") +
                   (ring ? " ring" : "") + (mute ? " mute" : ""));
        return true;
    }

    // Writes the call state as its number and adds the rest only where present. State 0 with
    // presence "Busy", presenting and a message gives "light 0 Busy presenting im".
    void HandleStateInfo(const telk_sdk::busylight::StateInfo& info) override {
        m_told.Add("light " + std::to_string(static_cast<int>(info.callState)) +
                   (info.presence.empty() ? "" : " " + info.presence) + (info.presentingContent ? " presenting" : "") +
                   (info.imNotification ? " im" : ""));
    }
    void SoftphoneLoggedOut(const std::string& name) override { m_told.Add("light forgets " + name); }
    void SetBLControlPresenceStatus(const std::string& name, const std::string& colour,
                                    const std::string& pattern) const override {
        // The bars keep an empty field visible in the line.
        m_told.Add("custom " + name + "|" + colour + "|" + pattern);
    }

    void TriggerSequenceCondition(const SequenceCondition& report) override {
        // Every condition other than CALL_HELD is written as "ended".
        m_told.Add((report.condition == SequenceConditionType::CALL_HELD ? "sequence held " : "sequence ended ") +
                   report.callId);
    }

    // A session has no business with these.
    MOCK_METHOD(void, ResetHeadsetController, (), (override));
    // The rig wraps this class in a StrictMock, so a call to one of these mocks without an
    // expectation fails the test.
    MOCK_METHOD(std::string, GetActiveDeviceInstanceId, (IHeadsetEventListener*), (const, override));
    MOCK_METHOD(void, ResetBLController, (), (override));
    MOCK_METHOD(void, SetDefaultSoftphone, (const std::string&), (override));
    MOCK_METHOD(bool, ProcessDeviceUpgrade, (sdk::DeviceUpgrade, bool), (override));
    MOCK_METHOD(void, ProcessBLConfigurationSettings, (const sdk::BLConfigValues&), (override));
    MOCK_METHOD(std::string, GetBLPresenceState, (std::string&), (const, override));
    MOCK_METHOD(void, AddPlatformListener, (sdk::IPlatformListener*), (override));
    MOCK_METHOD(void, RemovePlatformListener, (), (override));
    MOCK_METHOD(void, SequenceCallEvent, (const CallEvent&), (override));

    // The handlers registered at this moment, not owned. Tests use it to see who is left, which
    // the journal shows only as a history.
    std::vector<sdk::ISoftphoneEventHandler*> registered;

private:
    telk::test::Journal& m_told;
};

// One softphone, "Phone", with a session. `told` has its listener's calls and its neighbours' in one order.
struct SessionRig {
    // Adds a softphone to the same manager, context and neighbours. A name already in use replaces
    // the earlier session, which some tests do on purpose. The handler and the manager get the
    // same listener, which may be null. The returned handler has not logged in yet.
    std::shared_ptr<CSoftphoneEventHandler> AddSoftphone(sdk::ICallControlListener* listener,
                                                         const std::string& name = "Phone", bool page = false) {
        const sdk::SoftphoneInfoSt info(name, "Brand", "1.0");
        auto handler = std::make_shared<CSoftphoneEventHandler>(context, log, neighbours, neighbours, neighbours,
                                                                listener, *sessions, info);
        sessions->SetEventHandlers(handler, nullptr, listener, info, page);
        return handler;
    }

    // The test's thread plays the task thread and holds the task lock as that does, unless the test gives it up to let
    // a real task thread run.
    std::optional<sdk::CTaskLock> taskLock{std::in_place};
    telk::test::RecordingLogger log;
    telk::test::RecordingListener told;
    std::shared_ptr<CCallContext> context = std::make_shared<CCallContext>();
    // Shares the journal of `told`, which therefore has to be declared above it.
    std::shared_ptr<Neighbours> neighbours = std::make_shared<testing::StrictMock<Neighbours>>(told);
    std::shared_ptr<CSessionManager> sessions = std::make_shared<CSessionManager>(log, neighbours, neighbours);
    // Last, because AddSoftphone uses the context, the log, the neighbours and the sessions.
    std::shared_ptr<CSoftphoneEventHandler> phone = AddSoftphone(&told);
};

}  // namespace wardline
