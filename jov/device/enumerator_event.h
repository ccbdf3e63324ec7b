/*
 * Carries one event kind together with at most one payload, held in a variant. Some constructors
 * take the kind from the caller, others fix it by the type of their argument. A reader calls
 * get_event() first and lets the kind decide which payload getter to use, since each getter
 * accepts one type only. There are no setters, so an event changes only by assignment as a whole.
 */
#pragma once

#include <cstdint>
#include <list>
#include <utility>
#include <variant>
#include <vector>

#include "jov/api/device_details.h"
#include "jov/api/device_listener.h"
#include "jov/api/device_setting.h"
#include "jov/tables/device_enums.h"
#include "jov/tables/event_enums.h"

namespace vorn::jov {

// One piece of news for the enumerator's listeners. A plain value.
class enumerator_event_t {
public:
    // The kinds of event, one for each call of a listener.
    enum class event_e : std::int32_t { JOV_ENUMERATOR_EVENT_ROWS(JOV_ENUMERATOR) };
    using component_status_e = DeviceListener::component_status_e;
    using device_notification_e = DeviceListener::device_notification_e;

    // Leaves the payload at std::monostate, so each payload getter throws for such an event.
    explicit enumerator_event_t(event_e event) : event_(event) {}
    // Here and in the next two, kind and payload type are not checked against each other; the
    // caller must pair them as listeners expect.
    enumerator_event_t(event_e event, device_state_e state) : event_(event), payload_(state) {}
    enumerator_event_t(event_e event, device_status_e status) : event_(event), payload_(status) {}
    enumerator_event_t(event_e event, component_type_e component) : event_(event), payload_(component) {}

    // These payloads each belong to one kind of event.
    explicit enumerator_event_t(std::list<device_setting_t> settings)
        : event_(event_e::SettingsChanged), payload_(std::move(settings)) {}
    explicit enumerator_event_t(device_notification_e notification)
        : event_(event_e::DeviceNotification), payload_(notification) {}
    explicit enumerator_event_t(device_details_t details)
        : event_(event_e::DeviceDetailsAvailable), payload_(std::move(details)) {}
    enumerator_event_t(std::vector<component_info_t> components, component_status_e status)
        : event_(event_e::DeviceComponentsAvailable), payload_(component_list_t{std::move(components), status}) {}

    event_e get_event() const { return event_; }

    // Each throws std::bad_variant_access when the event carries something else.
    device_state_e get_state() const { return std::get<device_state_e>(payload_); }
    device_status_e get_status() const { return std::get<device_status_e>(payload_); }
    component_type_e get_component() const { return std::get<component_type_e>(payload_); }
    // The reference points into the event and is valid only while that event lives and is not
    // assigned to.
    const std::list<device_setting_t>& get_settings() const { return std::get<std::list<device_setting_t>>(payload_); }
    device_notification_e get_notification() const { return std::get<device_notification_e>(payload_); }
    const device_details_t& get_details() const { return std::get<device_details_t>(payload_); }
    const std::vector<component_info_t>& get_component_list() const {
        return std::get<component_list_t>(payload_).components;
    }
    component_status_e get_component_list_status() const { return std::get<component_list_t>(payload_).status; }

private:
    // Joins the list and its status into one alternative, so that both getters read the same
    // payload.
    struct component_list_t {
        std::vector<component_info_t> components;
        component_status_e status;
    };

    event_e event_;
    // Each type may occur only once, because std::get by type does not compile for a repeated one.
    // A new payload of a type already listed needs a wrapper, as component_list_t is for its
    // vector.
    std::variant<std::monostate, device_details_t, component_list_t, device_state_e, component_type_e, device_status_e,
                 std::list<device_setting_t>, device_notification_e>
        payload_;
};

}  // namespace vorn::jov
