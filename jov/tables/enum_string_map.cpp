#include "jov/tables/enum_string_map.h"

#include "jov/base/logger.h"
#include "jov/tables/audio_enums.h"
#include "jov/tables/battery_enums.h"
#include "jov/tables/device_enums.h"
#include "jov/tables/enum_text_table.h"
#include "jov/tables/firmware_enums.h"
#include "jov/tables/setting_enums.h"
#include "jov/tables/setting_values.h"
#include "jov/tables/video_enums.h"

namespace vorn::jov {

JOV_TEXT_TABLE(result_e, JOV_RESULT_ROWS);
JOV_TEXT_TABLE(device_state_e, JOV_DEVICE_STATE_ROWS);
JOV_TEXT_TABLE(device_status_e, JOV_DEVICE_STATUS_ROWS);
JOV_TEXT_TABLE(device_role_e, JOV_DEVICE_ROLE_ROWS);
JOV_TEXT_TABLE(device_family_e, JOV_DEVICE_FAMILY_ROWS);
JOV_TEXT_TABLE(device_connection_e, JOV_DEVICE_CONNECTION_ROWS);
JOV_TEXT_TABLE(audio_endpoint_e, JOV_AUDIO_ENDPOINT_ROWS);
JOV_TEXT_TABLE(Logger::warning_level_e, JOV_WARNING_LEVEL_ROWS);
JOV_TEXT_TABLE(channel_number_e, JOV_CHANNEL_NUMBER_ROWS);
JOV_TEXT_TABLE(lock_mechanism_e, JOV_LOCK_MECHANISM_ROWS);
JOV_TEXT_TABLE(reboot_option_e, JOV_REBOOT_OPTION_ROWS);
JOV_TEXT_TABLE(device_feature_e, JOV_DEVICE_FEATURE_ROWS);
JOV_TEXT_TABLE(feature_value_e, JOV_FEATURE_VALUE_ROWS);
JOV_TEXT_TABLE(device_feature_category_e, JOV_DEVICE_FEATURE_CATEGORY_ROWS);
JOV_TEXT_TABLE(device_feature_group_e, JOV_DEVICE_FEATURE_GROUP_ROWS);
JOV_TEXT_TABLE(feature_control_type_e, JOV_FEATURE_CONTROL_TYPE_ROWS);
JOV_TEXT_TABLE(battery_status_t::state_e, JOV_BATTERY_STATE_ROWS);
JOV_TEXT_TABLE(battery_status_t::device_type_e, JOV_BATTERY_DEVICE_TYPE_ROWS);
JOV_TEXT_TABLE(battery_status_t::discharging_info_e, JOV_DISCHARGING_INFO_ROWS);
JOV_TEXT_TABLE(battery_status_t::charging_info_t::mode_e, JOV_CHARGING_MODE_ROWS);
JOV_TEXT_TABLE(battery_status_t::charging_info_t::type_e, JOV_CHARGING_TYPE_ROWS);
JOV_TEXT_TABLE(battery_status_t::charging_error_e, JOV_CHARGING_ERROR_ROWS);
JOV_TEXT_TABLE(fw_update_stage_e, JOV_FW_UPDATE_STAGE_ROWS);
JOV_TEXT_TABLE(fw_update_status_e, JOV_FW_UPDATE_STATUS_ROWS);
JOV_TEXT_TABLE(fw_update_feature_e, JOV_FW_UPDATE_FEATURE_ROWS);
JOV_TEXT_TABLE(fw_update_value_e, JOV_FW_UPDATE_VALUE_ROWS);
JOV_TEXT_TABLE(component_type_e, JOV_COMPONENT_TYPE_ROWS);
JOV_TEXT_TABLE(brask_errors_e, JOV_BRASK_ERRORS_ROWS);
JOV_TEXT_TABLE(video_feature_e, JOV_VIDEO_FEATURE_ROWS);
JOV_TEXT_TABLE(uvc_request_codes_e, JOV_UVC_REQUEST_CODES_ROWS);
JOV_TEXT_TABLE(default_audio_device_notification_t::flow_e, JOV_AUDIO_FLOW_ROWS);
JOV_TEXT_TABLE(default_audio_device_notification_t::role_e, JOV_AUDIO_ROLE_ROWS);

}  // namespace vorn::jov
