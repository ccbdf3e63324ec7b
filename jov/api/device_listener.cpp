/*
 * Makes the texts of the listener's two enumerations from the rows that declare them.
 */
#include "jov/api/device_listener.h"

#include "jov/tables/enum_text_table.h"

namespace vorn::jov {

JOV_TEXT_TABLE(DeviceListener::component_status_e, JOV_COMPONENT_STATUS_ROWS);
JOV_TEXT_TABLE(DeviceListener::device_notification_e, JOV_DEVICE_NOTIFICATION_ROWS);

}  // namespace vorn::jov
