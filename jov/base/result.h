#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_RESULT_ROWS(ROW)                            \
    ROW(Success, 0)                                     \
    /* Device and parameter */                          \
    ROW(InvalidParameter, 1000)                         \
    ROW(DeviceUnsupported, 1001)                        \
    ROW(DeviceBusy, 1002)                               \
    ROW(DeviceRemoved, 1003)                            \
    ROW(DeviceInUse, 1004)                              \
    ROW(DeviceCannotUpdateNow, 1005)                    \
    ROW(DeviceIsInaccessible, 1006)                     \
    ROW(FirmwareBundleInvalid, 1007)                    \
    ROW(DeviceNotRebooted, 1008)                        \
    ROW(FirmwareDowngradeNotSupported, 1009)            \
    ROW(DeviceHeadsetNotDocked, 1010)                   \
    ROW(DeviceHeadsetNotConnected, 1011)                \
    ROW(DeviceFirmwareIncompatibleWithOS, 1012)         \
    ROW(DeviceDidNotReturn, 1013)                       \
    /* Device state and firmware update */              \
    ROW(UpdateCancelled, 1109)                          \
    ROW(UpdateAlreadyRunning, 1110)                     \
    ROW(DeviceIsInRecovery, 1111)                       \
    ROW(ServiceRequired, 1112)                          \
    ROW(DeviceCannotEnterDFUMode, 1113)                 \
    ROW(DeviceNotResponding, 1115)                      \
    ROW(DeviceIsInChargingOnly, 1116)                   \
    ROW(DeviceIsInFwUpdateModeOnly, 1117)               \
    ROW(DeviceHasLimitedFunctionality, 1118)            \
    ROW(DeviceIsInInvalidState, 1120)                   \
    ROW(DeviceRejectedFirmware, 1121)                   \
    ROW(FirmwareUpdateRequiresPlugIn, 1122)             \
    ROW(InvalidFirmwareUpdateMethod, 1123)              \
    ROW(FirmwareUpdateRequiresLegacyTool, 1124)         \
    ROW(FirmwareVerificationFailed, 1125)               \
    ROW(UnexpectedPartitionTable, 1126)                 \
    ROW(FirmwareUpdateFailedDueTimeout, 1127)           \
    ROW(FirmwareUpdateInterruptedByOtherRequests, 1128) \
    ROW(CannotStartUpdateInvalidPowerState, 1129)       \
    ROW(InvalidFirmwareFileId, 1130)                    \
    ROW(FirmwareFailedBatteryLow, 1131)                 \
    ROW(ErasePartitionFailed, 1132)                     \
    ROW(CancelUpdateResumeLater, 1133)                  \
    ROW(AnotherFirmwareUpdateRunning, 1134)             \
    ROW(PairingNotEstablished, 1135)                    \
    ROW(CouldNotCheckActivationResult, 1136)            \
    ROW(FirmwareActivationFailed, 1137)                 \
    ROW(FirmwareEraseFailed, 1138)                      \
    ROW(FirmwareTemporarilyMissingComponents, 1139)     \
    ROW(FirmwareUpgradeCompleteTimedOut, 1140)          \
    ROW(FirmwareUpdateStalled, 1141)                    \
    ROW(DeviceRequestedUnexpectedData, 1142)            \
    ROW(NoMatchingComponents, 1143)                     \
    ROW(FirmwareUpdateNotSupported, 1144)               \
    ROW(FirmwareComponentListIsEmpty, 1145)             \
    ROW(MissingComponentsDuringActivation, 1146)        \
    ROW(FirmwareEncryptionMismatch, 1147)               \
    ROW(KnownFirmwareIssue, 1148)                       \
    ROW(FirmwareIncompatibleWithWeb, 1149)              \
    ROW(InvalidStringDescriptor, 1150)                  \
    ROW(FirmwarePartitionNotActivated, 1151)            \
    ROW(FirmwareMemoryAllocationFailed, 1152)           \
    ROW(SpiUpdateNotSupported, 1153)                    \
    ROW(ParentChildCapabilitiesDontMatch, 1154)         \
    ROW(FirmwarePayloadCannotBeDeduced, 1155)           \
    ROW(MultipleDevicesConnected, 1156)                 \
    ROW(DeviceNotRespondingAfterUpdate, 1157)           \
    /* Details and audio endpoints */                   \
    ROW(DetailNotAvailable, 1500)                       \
    ROW(DetailsAlreadyQueried, 1501)                    \
    ROW(CouldNotWriteSerial, 1502)                      \
    ROW(EndpointNotFound, 1503)                         \
    ROW(FailedToRegisterControlChangeCallback, 1504)    \
    /* Features and settings */                         \
    ROW(FeatureUnsupported, 2000)                       \
    ROW(UnrecognizedResponse, 2001)                     \
    ROW(SettingRequiresFwUpdate, 2002)                  \
    ROW(UnrecognizedFirmwareVersion, 2003)              \
    ROW(UnknownVoicePromptLanguage, 2004)               \
    ROW(FeatureUnavailable, 2006)                       \
    ROW(SettingNotApplied, 2007)                        \
    ROW(VoicePromptRequiresFirmwareUpdate, 2008)        \
    ROW(InvalidComponent, 2050)                         \
    ROW(NoActiveVoiceprompt, 2100)                      \
    /* Device commands */                               \
    ROW(CommandUnknown, 3001)                           \
    ROW(CommandNotSupported, 3002)                      \
    ROW(CommandFailed, 3003)                            \
    ROW(CommandFailedDeviceBusy, 3004)                  \
    ROW(CommandTimedOut, 3005)                          \
    ROW(CommandIllegal, 3006)                           \
    ROW(CommandLimitedFunctionality, 3007)              \
    ROW(CommandRetry, 3008)                             \
    ROW(CommandInvalidPacket, 3010)                     \
    ROW(CommandUnexpectedPacket, 3011)                  \
    ROW(CommandMoreData, 3012)                          \
    ROW(CommandSkipResponse, 3013)                      \
    ROW(CommandFailedAfterRetry, 3014)                  \
    ROW(CommandValueOutOfRange, 3015)                   \
    /* Input and output */                              \
    ROW(IoTimedOut, 4001)                               \
    ROW(IoAborted, 4002)                                \
    ROW(IoNoInterface, 4004)                            \
    ROW(IoError, 4005)                                  \
    ROW(IoPending, 4006)                                \
    ROW(IoSyncTimeOut, 4007)                            \
    ROW(IoCRCError, 4008)                               \
    ROW(IoBadDescriptor, 4009)                          \
    ROW(IoPipeStalled, 4010)                            \
    ROW(IoNotFound, 4011)                               \
    ROW(IoUnexpectedSize, 4012)                         \
    ROW(IoBusy, 4013)                                   \
    /* Vendor libraries */                              \
    ROW(VendorDllNotLoaded, 5001)                       \
    ROW(VendorDllFunctionNotFound, 5002)                \
    ROW(VendorDllFirmwareUpgradeFailed, 5003)           \
    /* General */                                       \
    ROW(GenericFailure, 10000)                          \
    ROW(NotImplemented, 10001)                          \
    ROW(AnotherAppInExclusiveMode, 10003)               \
    ROW(InputMonitoringNotEnabled, 10004)               \
    ROW(EnumerationAlreadyStarted, 10006)               \
    ROW(RequiresWindowsSockets, 10007)                  \
    ROW(CoreBluetoothNotAccessible, 10008)              \
    ROW(DeviceServiceInUse, 10009)                      \
    ROW(AnotherInstanceIsRunning, 10010)                \
    ROW(IncompatibleBrowser, 10011)                     \
    /* Bluetooth */                                     \
    ROW(BluetoothNotAccessible, 11000)                  \
    ROW(BluetoothNotEnabled, 11001)                     \
    /* Virtual-machine runtime */                       \
    ROW(JVMFailedToInitialize, 12000)                   \
    ROW(UnhandledJVMException, 12001)                   \
    ROW(JVMClassLookupFailed, 12002)                    \
    ROW(JVMMethodLookupFailed, 12003)                   \
    ROW(JVMMemoryAllocationError, 12004)                \
    /* Above 16 bits */                                 \
    ROW(FeatureIsAnAction, 65537)                       \
    ROW(UsageNotFound, 65539)

// The outcome of every operation of the device library. To print one, include its formatter from jov/tables/.
enum class result_e : std::int32_t { JOV_RESULT_ROWS(JOV_ENUMERATOR) };

}  // namespace vorn::jov
