#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_COMPONENT_TYPE_ROWS(ROW) \
    ROW(Unknown, 0)                  \
    ROW(Firmware, 100)               \
    ROW(FirmwareLegacy, 101)         \
    ROW(FirmwareBootloader, 102)     \
    ROW(HeadsetFirmware, 200)        \
    ROW(HeadsetQuenbyFirmware, 201)  \
    ROW(HeadsetOssoryFirmware, 202)  \
    ROW(BaseStationFirmware, 250)    \
    ROW(VP_English, 300)             \
    ROW(VP_German, 301)              \
    ROW(VP_French, 302)              \
    ROW(VP_Spanish, 303)             \
    ROW(VP_Chinese, 304)             \
    ROW(VP_Japanese, 305)            \
    ROW(VP_Russian, 306)             \
    ROW(VP_Korean, 307)              \
    ROW(Ringtone, 400)               \
    ROW(FirmwarePartition1, 500)     \
    ROW(FirmwarePartition2, 501)     \
    ROW(DSP, 600)

// The kind of a component that a device reports. VP stands for the voice prompts of one language.
enum class component_type_e : std::int32_t { JOV_COMPONENT_TYPE_ROWS(JOV_ENUMERATOR) };

#define JOV_FW_UPDATE_STAGE_ROWS(ROW)        \
    ROW(Unknown, 0)                          \
    ROW(UpdateStarted, 1000)                 \
    ROW(WaitingForNestedDevices, 1050)       \
    ROW(PutDeviceIntoUpdateMode, 1100)       \
    ROW(WaitingForDeviceInUpdateMode, 1110)  \
    ROW(UpdateInProgress, 2000)              \
    ROW(Activation, 5000)                    \
    ROW(ReestablishingPairing, 6000)         \
    ROW(WaitingForDeviceToReenumerate, 7000) \
    ROW(UpdateCompleted, 10000)

// The stage that an update has reached.
enum class fw_update_stage_e : std::int32_t { JOV_FW_UPDATE_STAGE_ROWS(JOV_ENUMERATOR) };

#define JOV_FW_UPDATE_STATUS_ROWS(ROW) \
    ROW(Unknown, 0)                    \
    ROW(DeviceRebooted, 100)           \
    ROW(UpdatedWithoutReboot, 101)     \
    ROW(WillActivateWhenIdle, 200)     \
    ROW(RequiresManualActivation, 202) \
    ROW(RequiresPowerCycle, 204)       \
    ROW(RunningLatestFirmware, 500)    \
    ROW(RunningSameFirmware, 501)

// The outcome of an update.
enum class fw_update_status_e : std::int32_t { JOV_FW_UPDATE_STATUS_ROWS(JOV_ENUMERATOR) };

#define JOV_FW_UPDATE_FEATURE_ROWS(ROW) \
    ROW(BackgroundUpdate, 0x100)        \
    ROW(CanSkipComponents, 0x120)       \
    ROW(WhenToActivate, 0x130)          \
    ROW(RingtoneSlot, 0x150)

// The options of an update.
enum class fw_update_feature_e : std::int32_t { JOV_FW_UPDATE_FEATURE_ROWS(JOV_ENUMERATOR) };

#define JOV_FW_UPDATE_VALUE_ROWS(ROW)     \
    ROW(Undefined, 0)                     \
    ROW(PerformBackgroundUpdate, 0x101)   \
    ROW(PerformRegularUpdate, 0x102)      \
    ROW(AutomaticBackgroundUpdate, 0x103) \
    ROW(BackgroundUpdateDefault, 0x103)   \
    ROW(OnlyUpdateSelected, 0x121)        \
    ROW(SkipComponents, 0x122)            \
    ROW(DontSkipComponents, 0x12F)        \
    ROW(CanSkipComponentsDefault, 0x122)  \
    ROW(ActivateWhenIdle, 0x131)          \
    ROW(ActivateNow, 0x132)               \
    ROW(ActivateManually, 0x133)          \
    ROW(ActivateNowResumed, 0x135)        \
    ROW(WhenToActivateDefault, 0x132)     \
    ROW(RingtoneSlot0, 150)               \
    ROW(RingtoneSlot1, 151)               \
    ROW(RingtoneSlot2, 152)               \
    ROW(RingtoneSlot3, 153)               \
    ROW(DefaultRingtoneSlot, 153)

// The values of those options. Each default repeats the code of an earlier row, and so has that row's text. The
// ringtone slots really are 150 to 153: unlike the others they are not numbered from their option's code.
enum class fw_update_value_e : std::int32_t { JOV_FW_UPDATE_VALUE_ROWS(JOV_ENUMERATOR) };

#define JOV_BRASK_ERRORS_ROWS(ROW)                  \
    ROW(InvalidStringDescriptor, 0xFBDB)            \
    ROW(CmdCodeUnsupported, 0xFBE2)                 \
    ROW(CmdModeUnsupported, 0xFBE3)                 \
    ROW(BadMagicNumber, 0xFBE4)                     \
    ROW(ModuleAllocFailure, 0xFBE7)                 \
    ROW(ModuleLibNotLoaded, 0xFBF1)                 \
    ROW(ModuleTypeHasNoApi, 0xFBF6)                 \
    ROW(BadAppId, 0xFBF9)                           \
    ROW(NullPointer, 0xFBFA)                        \
    ROW(NullStreamPointer, 0xFBFB)                  \
    ROW(NullModulePointer, 0xFBFC)                  \
    ROW(NullAppPointer, 0xFBFD)                     \
    ROW(AlreadyExist, 0xFBFE)                       \
    ROW(GenericFailure, 0xFBFF)                     \
    ROW(FirmwareIsNotSigned, 0xFF2B)                \
    ROW(TaskNotRuning, 0xFF2C)                      \
    ROW(DigitalSignatureVerificationFailed, 0xFF2D) \
    ROW(SignTransferCorruption, 0xFF2E)             \
    ROW(NotReady, 0xFF2F)                           \
    ROW(AlreadyActive, 0xFF30)                      \
    ROW(ImageCorruption, 0xFF31)                    \
    ROW(HeaderCorruption, 0xFF32)                   \
    ROW(VersionDowngrade, 0xFF33)                   \
    ROW(UsbIdNotMatch, 0xFF34)                      \
    ROW(CrcError, 0xFF35)                           \
    ROW(ReadFail, 0xFF36)                           \
    ROW(WriteFail, 0xFF37)                          \
    ROW(Fail, 0xFF38)                               \
    ROW(OmbriaNotBooted, 0xFFBA)                    \
    ROW(I2cTimedOut, 0xFFC2)                        \
    ROW(ErrorAgain, 0xFFF5)                         \
    ROW(CommandFailed, 0xFFFE)                      \
    ROW(I2cReadError, 0xFFFF)

// The error codes of the brask firmware module.
enum class brask_errors_e : std::uint16_t { JOV_BRASK_ERRORS_ROWS(JOV_ENUMERATOR) };

}  // namespace vorn::jov
