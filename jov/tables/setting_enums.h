#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_DEVICE_FEATURE_ROWS(ROW)                \
    ROW(Undefined, 0x0000)                          \
    ROW(AudioMode, 0x0100)                          \
    ROW(DictationMode, 0x0110)                      \
    ROW(EnterPairingMode, 0x0120)                   \
    ROW(ClearPairingList, 0x0130)                   \
    ROW(PCSoundPriority, 0x0140)                    \
    ROW(EULimiter, 0x0200)                          \
    ROW(ConvenientCall, 0x0210)                     \
    ROW(LEDAndButtonStatus, 0x0220)                 \
    ROW(LEDColor, 0x0230)                           \
    ROW(CurrentLanguage, 0x0300)                    \
    ROW(BluetoothMode, 0x0310)                      \
    ROW(UsageMode, 0x0320)                          \
    ROW(AudioNotifications, 0x0340)                 \
    ROW(VoicePrompts, 0x0350)                       \
    ROW(CallMerging, 0x0360)                        \
    ROW(RingtoneToggle, 0x0370)                     \
    ROW(BTName, 0x0380)                             \
    ROW(FactoryReset, 0x0390)                       \
    ROW(BluetoothMultipoint, 0x0400)                \
    ROW(AudioLimiter, 0x0410)                       \
    ROW(ANCState, 0x0420)                           \
    ROW(PSTN, 0x0500)                               \
    ROW(EHSMode, 0x0510)                            \
    ROW(RadioRange, 0x0520)                         \
    ROW(AutoLink, 0x0530)                           \
    ROW(AudioTransmission, 0x0540)                  \
    ROW(VolumeLimiter, 0x0550)                      \
    ROW(USBAutoAudio, 0x0560)                       \
    ROW(DisableCallControl, 0x0570)                 \
    ROW(Ringtone, 0x0580)                           \
    ROW(BoostCharge, 0x0590)                        \
    ROW(MuteTone, 0x05A0)                           \
    ROW(AlwaysOpenAudioLink, 0x05B0)                \
    ROW(RestoreLockedSettings, 0x05C0)              \
    ROW(OptimizedMic, 0x0600)                       \
    ROW(VirtualSoundMode, 0x0610)                   \
    ROW(YkushPort1, 0x0700)                         \
    ROW(YkushPort2, 0x0710)                         \
    ROW(YkushPort3, 0x0720)                         \
    ROW(YkushPortAll, 0x0730)                       \
    ROW(DeskPhoneMode, 0x0800)                      \
    ROW(CallAnswering, 0x0810)                      \
    ROW(AudioQuality, 0x0820)                       \
    ROW(NarrowBand, 0x0830)                         \
    ROW(RingtoneVolume, 0x0840)                     \
    ROW(CarbonMicInterface, 0x0850)                 \
    ROW(MultipleHSConferencing, 0x0860)             \
    ROW(USBPort, 0x0870)                            \
    ROW(VoicePromptsForUSBDevices, 0x0880)          \
    ROW(MusicStreamIndication, 0x0890)              \
    ROW(MasterReset, 0x08A0)                        \
    ROW(HIDCommand, 0x08B0)                         \
    ROW(BusylightPattern, 0x08C0)                   \
    ROW(BusylightEvent, 0x08D0)                     \
    ROW(CallOnHold, 0x08E0)                         \
    ROW(CallHandleOnDock, 0x08F0)                   \
    ROW(AutoAnswer, 0x0900)                         \
    ROW(AutoPowerOff, 0x0920)                       \
    ROW(BoomArmPlacement, 0x0930)                   \
    ROW(BatteryStatus, 0x1000)                      \
    ROW(Sidetone, 0x2000)                           \
    ROW(MasterPlayback, 0x2010)                     \
    ROW(MasterRecording, 0x2020)                    \
    ROW(NoiseReduction, 0x2100)                     \
    ROW(BtLinkLatency, 0x2200)                      \
    ROW(ScanningMode, 0x3000)                       \
    ROW(AutoExposureMode, 0x3001)                   \
    ROW(AutoExposurePriority, 0x3002)               \
    ROW(ExposureTimeAbsolute, 0x3003)               \
    ROW(ExposureTimeRelative, 0x3004)               \
    ROW(ZoomAbsolute, 0x3005)                       \
    ROW(ZoomRelative, 0x3006)                       \
    ROW(MirrorImage, 0x3010)                        \
    ROW(Brightness, 0x3020)                         \
    ROW(Contrast, 0x3030)                           \
    ROW(Hue, 0x3040)                                \
    ROW(Saturation, 0x3050)                         \
    ROW(Sharpness, 0x3060)                          \
    ROW(Gamma, 0x3070)                              \
    ROW(WhiteBalanceTemperature, 0x3080)            \
    ROW(BacklightCompensation, 0x3090)              \
    ROW(RedGainTuning, 0x30A0)                      \
    ROW(BlueGainTuning, 0x30B0)                     \
    ROW(ResetAllSettings, 0x30C0)                   \
    ROW(ExposureCompensation, 0x30D0)               \
    ROW(PowerlineFrequency, 0x30E0)                 \
    ROW(WhiteBalanceComponent, 0x30F0)              \
    ROW(Gain, 0x3100)                               \
    ROW(DigitalMultiplier, 0x3110)                  \
    ROW(DigitalMultiplierLimit, 0x3120)             \
    ROW(AnalogVideoStandard, 0x3130)                \
    ROW(AnalogVideoLockStatus, 0x3140)              \
    ROW(IntelligentFraming, 0x3150)                 \
    ROW(IntelligentFramingSpeed, 0x3160)            \
    ROW(IntelligentFramingFramingSize, 0x3170)      \
    ROW(IntelligentFramingMaximumZoom, 0x3180)      \
    ROW(IntelligentFramingMovement, 0x3190)         \
    ROW(PanRelative, 0x3220)                        \
    ROW(TiltRelative, 0x3230)                       \
    ROW(PanAbsolute, 0x3240)                        \
    ROW(TiltAbsolute, 0x3250)                       \
    ROW(ZoomFactor, 0x3260)                         \
    ROW(TeamsEnabled, 0x4000)                       \
    ROW(TeamsMMIMode, 0x4010)                       \
    ROW(MicPattern, 0x5000)                         \
    ROW(PairingList, 0x6000)                        \
    ROW(RemovePairedDevice, 0x6010)                 \
    ROW(LockPairedDevice, 0x6020)                   \
    ROW(UnlockPairedDevice, 0x6030)                 \
    ROW(MuteOnWearing, 0x8000)                      \
    ROW(CallControlOnWearing, 0x8010)               \
    ROW(MusicOnWearing, 0x8020)                     \
    ROW(SoundNormalizer, 0x8030)                    \
    ROW(SoundDuringCall, 0x8040)                    \
    ROW(BoomArmMute, 0x8050)                        \
    ROW(BoomArmAnswerCall, 0x8060)                  \
    ROW(ANCMode, 0x8070)                            \
    ROW(AdjustableANCLevel, 0x8080)                 \
    ROW(AdjustableTalkThroughLevel, 0x8090)         \
    ROW(TalkWhileMuteLed, 0x8100)                   \
    ROW(AllowNotificationsToInterruptMusic, 0x8110) \
    ROW(TalkThroughInCall, 0x8120)                  \
    ROW(AdaptiveANC, 0x8130)                        \
    ROW(DockUndockAnswersCall, 0x8140)              \
    ROW(DockUndockEndsCall, 0x8150)                 \
    ROW(ProductionReset, 0x8160)                    \
    ROW(OutOfRangeNotification, 0x8170)             \
    ROW(SpeechEnhancement, 0x8180)                  \
    ROW(BusylightState, 0x8190)                     \
    ROW(RingtoneType, 0x8200)                       \
    ROW(SoundPreset, 0x8210)                        \
    ROW(AutoPausePCMusic, 0x8220)                   \
    ROW(SetPostUpdateLED, 0x8230)                   \
    ROW(DisableButtonControls, 0x8240)              \
    ROW(BluetoothRoleSwitch, 0x8250)                \
    ROW(Color, 0x9000)                              \
    ROW(ProgrammableLeftSingleTap, 0xB000)          \
    ROW(ProgrammableLeftDoubleTap, 0xB010)          \
    ROW(ProgrammableLeftTripleTap, 0xB020)          \
    ROW(ProgrammableLeftHold, 0xB030)               \
    ROW(ProgrammableRightSingleTap, 0xB040)         \
    ROW(ProgrammableRightDoubleTap, 0xB050)         \
    ROW(ProgrammableRightTripleTap, 0xB060)         \
    ROW(ProgrammableRightHold, 0xB070)              \
    ROW(Reboot, 0x100000)

// The settings that a device can have. Related settings share a block of codes. The code of a setting that has named
// values is a multiple of 16, which leaves the low four bits to number them.
enum class device_feature_e : std::int32_t { JOV_DEVICE_FEATURE_ROWS(JOV_ENUMERATOR) };

#define JOV_DEVICE_FEATURE_CATEGORY_ROWS(ROW) \
    ROW(Battery, 0)                           \
    ROW(CallAndAudio, 1)                      \
    ROW(Connectivity, 2)                      \
    ROW(DeskPhoneMode, 3)                     \
    ROW(General, 4)                           \
    ROW(SoftphoneIntegration, 5)              \
    ROW(SoundsAndNotifications, 6)            \
    ROW(VideoAdjustments, 7)                  \
    ROW(Global, 8)                            \
    ROW(Internal, 9)

// A category of settings.
enum class device_feature_category_e : std::int32_t { JOV_DEVICE_FEATURE_CATEGORY_ROWS(JOV_ENUMERATOR) };

#define JOV_DEVICE_FEATURE_GROUP_ROWS(ROW) \
    ROW(AnswerCallTrigger, 0)              \
    ROW(MuteCallTrigger, 1)                \
    ROW(Anc, 2)                            \
    ROW(SmartPauseTrigger, 3)              \
    ROW(PairingList, 4)

// A group of settings that belong together.
enum class device_feature_group_e : std::int32_t { JOV_DEVICE_FEATURE_GROUP_ROWS(JOV_ENUMERATOR) };

#define JOV_FEATURE_CONTROL_TYPE_ROWS(ROW) \
    ROW(Toggle, 0)                         \
    ROW(Button, 1)                         \
    ROW(Slider, 2)                         \
    ROW(Volume, 3)                         \
    ROW(List, 4)                           \
    ROW(Battery, 5)                        \
    ROW(Text, 6)                           \
    ROW(PairingList, 7)                    \
    ROW(Unsupported, 8)

// The kind of control by which a setting is operated.
enum class feature_control_type_e : std::int32_t { JOV_FEATURE_CONTROL_TYPE_ROWS(JOV_ENUMERATOR) };

}  // namespace vorn::jov
