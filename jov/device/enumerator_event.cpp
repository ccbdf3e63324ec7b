/*
 * Defines the text table for the event kinds from their shared rows.
 */
#include "jov/device/enumerator_event.h"

#include "jov/tables/enum_text_table.h"

namespace vorn::jov {

JOV_TEXT_TABLE(enumerator_event_t::event_e, JOV_ENUMERATOR_EVENT_ROWS);

}  // namespace vorn::jov
