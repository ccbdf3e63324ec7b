#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"
#include "jov/tables/setting_enums.h"

namespace vorn::jov {

// The code of a named value: that of its setting plus an ordinal from 1 to 15.
constexpr std::int32_t feature_value(device_feature_e setting, std::int32_t ordinal) {
    return static_cast<std::int32_t>(setting) + ordinal;
}

#define JOV_FEATURE_VALUE_ROWS(ROW)                                                                             \
    ROW(Undefined, 0)                                                                                           \
    ROW(VolumeSetting, 1)                                                                                       \
    ROW(BatteryStatusInformation, 2)                                                                            \
    ROW(VideoSetting, 3)                                                                                        \
    ROW(RGBSetting, 4)                                                                                          \
    ROW(SliderSetting, 7)                                                                                       \
    ROW(FeatureUnavailable, 8)                                                                                  \
    ROW(AudioModeHeadset, feature_value(device_feature_e::AudioMode, 1))                                        \
    ROW(AudioModeSpeakerphone, feature_value(device_feature_e::AudioMode, 2))                                   \
    ROW(AudioModeUnknown, feature_value(device_feature_e::AudioMode, 3))                                        \
    ROW(DictationModeEnabled, feature_value(device_feature_e::DictationMode, 1))                                \
    ROW(DictationModeDisabled, feature_value(device_feature_e::DictationMode, 2))                               \
    ROW(PCSoundPriorityLow, feature_value(device_feature_e::PCSoundPriority, 1))                                \
    ROW(PCSoundPriorityNormal, feature_value(device_feature_e::PCSoundPriority, 2))                             \
    ROW(EULimiterDisabled, feature_value(device_feature_e::EULimiter, 1))                                       \
    ROW(EULimiterEnabled, feature_value(device_feature_e::EULimiter, 2))                                        \
    ROW(ConvenientCallDisabled, feature_value(device_feature_e::ConvenientCall, 1))                             \
    ROW(ConvenientCallEnabled, feature_value(device_feature_e::ConvenientCall, 2))                              \
    ROW(LEDAndButtonDisabled, feature_value(device_feature_e::LEDAndButtonStatus, 1))                           \
    ROW(LEDAndButtonEnabled, feature_value(device_feature_e::LEDAndButtonStatus, 2))                            \
    ROW(LEDColorBlue, feature_value(device_feature_e::LEDColor, 1))                                             \
    ROW(LEDColorRed, feature_value(device_feature_e::LEDColor, 2))                                              \
    ROW(LEDColorWhite, feature_value(device_feature_e::LEDColor, 3))                                            \
    ROW(LEDColorOff, feature_value(device_feature_e::LEDColor, 15))                                             \
    ROW(EnglishLanguage, feature_value(device_feature_e::CurrentLanguage, 1))                                   \
    ROW(GermanLanguage, feature_value(device_feature_e::CurrentLanguage, 2))                                    \
    ROW(FrenchLanguage, feature_value(device_feature_e::CurrentLanguage, 3))                                    \
    ROW(SpanishLanguage, feature_value(device_feature_e::CurrentLanguage, 4))                                   \
    ROW(ChineseLanguage, feature_value(device_feature_e::CurrentLanguage, 5))                                   \
    ROW(JapaneseLanguage, feature_value(device_feature_e::CurrentLanguage, 6))                                  \
    ROW(RussianLanguage, feature_value(device_feature_e::CurrentLanguage, 7))                                   \
    ROW(KoreanLanguage, feature_value(device_feature_e::CurrentLanguage, 8))                                    \
    ROW(BluetoothEnabled, feature_value(device_feature_e::BluetoothMode, 1))                                    \
    ROW(BluetoothDisabled, feature_value(device_feature_e::BluetoothMode, 2))                                   \
    ROW(UsageModePersonal, feature_value(device_feature_e::UsageMode, 1))                                       \
    ROW(UsageModeShared, feature_value(device_feature_e::UsageMode, 2))                                         \
    ROW(AudioNotificationsOff, feature_value(device_feature_e::AudioNotifications, 1))                          \
    ROW(AudioNotificationsTones, feature_value(device_feature_e::AudioNotifications, 2))                        \
    ROW(AudioNotificationsVoicePrompts, feature_value(device_feature_e::AudioNotifications, 3))                 \
    ROW(AudioNotificationsTonesAndVoicePrompts, feature_value(device_feature_e::AudioNotifications, 4))         \
    ROW(AudioNotificationsDoNotDisturb, feature_value(device_feature_e::AudioNotifications, 5))                 \
    ROW(VoicePromptsEnabled, feature_value(device_feature_e::VoicePrompts, 1))                                  \
    ROW(VoicePromptsDisabled, feature_value(device_feature_e::VoicePrompts, 2))                                 \
    ROW(CallMergingEnabled, feature_value(device_feature_e::CallMerging, 1))                                    \
    ROW(CallMergingDisabled, feature_value(device_feature_e::CallMerging, 2))                                   \
    ROW(RingtoneToggleOn, feature_value(device_feature_e::RingtoneToggle, 1))                                   \
    ROW(RingtoneToggleOff, feature_value(device_feature_e::RingtoneToggle, 2))                                  \
    ROW(BluetoothMultipointEnabled, feature_value(device_feature_e::BluetoothMultipoint, 1))                    \
    ROW(BluetoothMultipointDisabled, feature_value(device_feature_e::BluetoothMultipoint, 2))                   \
    ROW(AudioLimiterDisabled, feature_value(device_feature_e::AudioLimiter, 1))                                 \
    ROW(AudioLimiterEU, feature_value(device_feature_e::AudioLimiter, 2))                                       \
    ROW(AudioLimiterAU, feature_value(device_feature_e::AudioLimiter, 3))                                       \
    ROW(ANCStateOff, feature_value(device_feature_e::ANCState, 1))                                              \
    ROW(ANCStateOn, feature_value(device_feature_e::ANCState, 2))                                               \
    ROW(ANCStateAdaptive, feature_value(device_feature_e::ANCState, 3))                                         \
    ROW(ANCStateFeedForwardDisabled, feature_value(device_feature_e::ANCState, 4))                              \
    ROW(PSTNManualOrHandsetLifter, feature_value(device_feature_e::PSTN, 1))                                    \
    ROW(PSTNStandardDHSG, feature_value(device_feature_e::PSTN, 2))                                             \
    ROW(PSTNStandardMSH, feature_value(device_feature_e::PSTN, 3))                                              \
    ROW(PSTNFastLink, feature_value(device_feature_e::PSTN, 4))                                                 \
    ROW(EHSModeStandardDHSG, feature_value(device_feature_e::EHSMode, 1))                                       \
    ROW(EHSModeSiemensOptipointEHS, feature_value(device_feature_e::EHSMode, 2))                                \
    ROW(EHSModePanasonicEHS, feature_value(device_feature_e::EHSMode, 3))                                       \
    ROW(RadioRangeLongRange, feature_value(device_feature_e::RadioRange, 1))                                    \
    ROW(RadioRangeShortRange, feature_value(device_feature_e::RadioRange, 2))                                   \
    ROW(RadioRangeMediumRange, feature_value(device_feature_e::RadioRange, 3))                                  \
    ROW(RadioRangeUltraLowRange, feature_value(device_feature_e::RadioRange, 4))                                \
    ROW(AutoLinkOFF, feature_value(device_feature_e::AutoLink, 1))                                              \
    ROW(AutoLinkON, feature_value(device_feature_e::AutoLink, 2))                                               \
    ROW(AudioTransmissionWideBand, feature_value(device_feature_e::AudioTransmission, 1))                       \
    ROW(AudioTransmissionNarrowBand, feature_value(device_feature_e::AudioTransmission, 2))                     \
    ROW(VolumeLimiterStandard, feature_value(device_feature_e::VolumeLimiter, 1))                               \
    ROW(VolumeLimiterLimiter, feature_value(device_feature_e::VolumeLimiter, 2))                                \
    ROW(USBAutoAudioON, feature_value(device_feature_e::USBAutoAudio, 1))                                       \
    ROW(USBAutoAudioOFF, feature_value(device_feature_e::USBAutoAudio, 2))                                      \
    ROW(DisableCallControlON, feature_value(device_feature_e::DisableCallControl, 1))                           \
    ROW(DisableCallControlOFF, feature_value(device_feature_e::DisableCallControl, 2))                          \
    ROW(RingtoneOFF, feature_value(device_feature_e::Ringtone, 1))                                              \
    ROW(RingtoneRingtone1, feature_value(device_feature_e::Ringtone, 2))                                        \
    ROW(RingtoneRingtone2, feature_value(device_feature_e::Ringtone, 3))                                        \
    ROW(RingtoneRingtone3, feature_value(device_feature_e::Ringtone, 4))                                        \
    ROW(BoostChargeOFF, feature_value(device_feature_e::BoostCharge, 1))                                        \
    ROW(BoostChargeON, feature_value(device_feature_e::BoostCharge, 2))                                         \
    ROW(MuteToneOFF, feature_value(device_feature_e::MuteTone, 1))                                              \
    ROW(MuteToneON, feature_value(device_feature_e::MuteTone, 2))                                               \
    ROW(AlwaysOpenAudioLinkOFF, feature_value(device_feature_e::AlwaysOpenAudioLink, 1))                        \
    ROW(AlwaysOpenAudioLinkON, feature_value(device_feature_e::AlwaysOpenAudioLink, 2))                         \
    ROW(OptimizedMicEnabled, feature_value(device_feature_e::OptimizedMic, 1))                                  \
    ROW(OptimizedMicDisabled, feature_value(device_feature_e::OptimizedMic, 2))                                 \
    ROW(VirtualSoundModeOn, feature_value(device_feature_e::VirtualSoundMode, 1))                               \
    ROW(VirtualSoundModeOff, feature_value(device_feature_e::VirtualSoundMode, 2))                              \
    ROW(YkushPortOn, feature_value(device_feature_e::YkushPort1, 1))                                            \
    ROW(YkushPortOff, feature_value(device_feature_e::YkushPort1, 2))                                           \
    ROW(DHSGMode, feature_value(device_feature_e::DeskPhoneMode, 1))                                            \
    ROW(ManualOrHeadsetLifter, feature_value(device_feature_e::DeskPhoneMode, 2))                               \
    ROW(OptiPointMode, feature_value(device_feature_e::DeskPhoneMode, 3))                                       \
    ROW(PanasonicMode, feature_value(device_feature_e::DeskPhoneMode, 4))                                       \
    ROW(AutoLink, feature_value(device_feature_e::DeskPhoneMode, 5))                                            \
    ROW(MSHMode, feature_value(device_feature_e::DeskPhoneMode, 6))                                             \
    ROW(ManualHook, feature_value(device_feature_e::CallAnswering, 1))                                          \
    ROW(FastLink, feature_value(device_feature_e::CallAnswering, 2))                                            \
    ROW(AutoHook, feature_value(device_feature_e::CallAnswering, 3))                                            \
    ROW(SuperWideband, feature_value(device_feature_e::AudioQuality, 1))                                        \
    ROW(Wideband, feature_value(device_feature_e::AudioQuality, 2))                                             \
    ROW(WidebandHighDensity, feature_value(device_feature_e::AudioQuality, 3))                                  \
    ROW(Narrowband, feature_value(device_feature_e::AudioQuality, 4))                                           \
    ROW(NarrowbandEnabled, feature_value(device_feature_e::NarrowBand, 1))                                      \
    ROW(NarrowbandDisabled, feature_value(device_feature_e::NarrowBand, 2))                                     \
    ROW(RingtoneOff, feature_value(device_feature_e::RingtoneVolume, 1))                                        \
    ROW(RingtoneVeryLow, feature_value(device_feature_e::RingtoneVolume, 2))                                    \
    ROW(RingtoneLow, feature_value(device_feature_e::RingtoneVolume, 3))                                        \
    ROW(RingtoneMedium, feature_value(device_feature_e::RingtoneVolume, 4))                                     \
    ROW(RingtoneHigh, feature_value(device_feature_e::RingtoneVolume, 5))                                       \
    ROW(CarbonMicDisabled, feature_value(device_feature_e::CarbonMicInterface, 1))                              \
    ROW(CarbonMicEnabled, feature_value(device_feature_e::CarbonMicInterface, 2))                               \
    ROW(MultipleHeadsetConfEnabled, feature_value(device_feature_e::MultipleHSConferencing, 1))                 \
    ROW(MultipleHeadsetConfDisabled, feature_value(device_feature_e::MultipleHSConferencing, 2))                \
    ROW(USBPortEnabled, feature_value(device_feature_e::USBPort, 1))                                            \
    ROW(USBPortDisabled, feature_value(device_feature_e::USBPort, 2))                                           \
    ROW(VPForUSBEnabled, feature_value(device_feature_e::VoicePromptsForUSBDevices, 1))                         \
    ROW(VPForUSBDisabled, feature_value(device_feature_e::VoicePromptsForUSBDevices, 2))                        \
    ROW(MusicStreamIndEnabled, feature_value(device_feature_e::MusicStreamIndication, 1))                       \
    ROW(MusicStreamIndDisabled, feature_value(device_feature_e::MusicStreamIndication, 2))                      \
    ROW(MasterResetEnabled, feature_value(device_feature_e::MasterReset, 1))                                    \
    ROW(MasterResetDisabled, feature_value(device_feature_e::MasterReset, 2))                                   \
    ROW(HIDCommandEnabled, feature_value(device_feature_e::HIDCommand, 1))                                      \
    ROW(HIDCommandDisabled, feature_value(device_feature_e::HIDCommand, 2))                                     \
    ROW(BusylightAvailable, feature_value(device_feature_e::BusylightPattern, 1))                               \
    ROW(BusylightIdle, feature_value(device_feature_e::BusylightPattern, 2))                                    \
    ROW(BusylightAway, feature_value(device_feature_e::BusylightPattern, 3))                                    \
    ROW(BusylightBeRightBack, feature_value(device_feature_e::BusylightPattern, 4))                             \
    ROW(BusylightDoNotDisturb, feature_value(device_feature_e::BusylightPattern, 5))                            \
    ROW(BusylightPresenting, feature_value(device_feature_e::BusylightPattern, 6))                              \
    ROW(BusylightBusy, feature_value(device_feature_e::BusylightPattern, 7))                                    \
    ROW(BusylightMusic, feature_value(device_feature_e::BusylightPattern, 8))                                   \
    ROW(BusylightMeeting, feature_value(device_feature_e::BusylightPattern, 9))                                 \
    ROW(BusylightGreen, feature_value(device_feature_e::BusylightPattern, 10))                                  \
    ROW(BusylightYellow, feature_value(device_feature_e::BusylightPattern, 11))                                 \
    ROW(BusylightRed, feature_value(device_feature_e::BusylightPattern, 12))                                    \
    ROW(BusylightOff, feature_value(device_feature_e::BusylightPattern, 13))                                    \
    ROW(BusylightRelease, feature_value(device_feature_e::BusylightPattern, 14))                                \
    ROW(BusylightIncommingMessage, feature_value(device_feature_e::BusylightEvent, 1))                          \
    ROW(BusylightOutlookReminder, feature_value(device_feature_e::BusylightEvent, 2))                           \
    ROW(CallOnHoldEnabled, feature_value(device_feature_e::CallOnHold, 1))                                      \
    ROW(CallOnHoldDisabled, feature_value(device_feature_e::CallOnHold, 2))                                     \
    ROW(CallHandleOnDockEndCall, feature_value(device_feature_e::CallHandleOnDock, 1))                          \
    ROW(CallHandleOnDockTransferToMobile, feature_value(device_feature_e::CallHandleOnDock, 2))                 \
    ROW(AutoAnswerEnabled, feature_value(device_feature_e::AutoAnswer, 1))                                      \
    ROW(AutoAnswerDisabled, feature_value(device_feature_e::AutoAnswer, 2))                                     \
    ROW(AutoPowerOff12h, feature_value(device_feature_e::AutoPowerOff, 1))                                      \
    ROW(AutoPowerOff6h, feature_value(device_feature_e::AutoPowerOff, 2))                                       \
    ROW(AutoPowerOff2h, feature_value(device_feature_e::AutoPowerOff, 3))                                       \
    ROW(AutoPowerOff1h, feature_value(device_feature_e::AutoPowerOff, 4))                                       \
    ROW(AutoPowerOff30m, feature_value(device_feature_e::AutoPowerOff, 5))                                      \
    ROW(AutoPowerOffDisabled, feature_value(device_feature_e::AutoPowerOff, 6))                                 \
    ROW(AutoPowerOffEnabled, feature_value(device_feature_e::AutoPowerOff, 7))                                  \
    ROW(BoomArmPlacementLeft, feature_value(device_feature_e::BoomArmPlacement, 1))                             \
    ROW(BoomArmPlacementRight, feature_value(device_feature_e::BoomArmPlacement, 2))                            \
    ROW(NoiseReductionOff, feature_value(device_feature_e::NoiseReduction, 1))                                  \
    ROW(NoiseReductionAverage, feature_value(device_feature_e::NoiseReduction, 2))                              \
    ROW(NoiseReductionMax, feature_value(device_feature_e::NoiseReduction, 3))                                  \
    ROW(BtMinLinkLatency, feature_value(device_feature_e::BtLinkLatency, 1))                                    \
    ROW(BtMaxLinkLatency, feature_value(device_feature_e::BtLinkLatency, 2))                                    \
    ROW(MirrorImageEnabled, feature_value(device_feature_e::MirrorImage, 1))                                    \
    ROW(MirrorImageDisabled, feature_value(device_feature_e::MirrorImage, 2))                                   \
    ROW(PowerlineFrequencyDisabled, feature_value(device_feature_e::PowerlineFrequency, 1))                     \
    ROW(PowerlineFrequency50Hz, feature_value(device_feature_e::PowerlineFrequency, 2))                         \
    ROW(PowerlineFrequency60Hz, feature_value(device_feature_e::PowerlineFrequency, 3))                         \
    ROW(IntelligentFramingOn, feature_value(device_feature_e::IntelligentFraming, 1))                           \
    ROW(IntelligentFramingOff, feature_value(device_feature_e::IntelligentFraming, 2))                          \
    ROW(IntelligentFramingSpeedSlow, feature_value(device_feature_e::IntelligentFramingSpeed, 1))               \
    ROW(IntelligentFramingSpeedNormal, feature_value(device_feature_e::IntelligentFramingSpeed, 2))             \
    ROW(IntelligentFramingSpeedFast, feature_value(device_feature_e::IntelligentFramingSpeed, 3))               \
    ROW(IntelligentFramingFramingSizeWide, feature_value(device_feature_e::IntelligentFramingFramingSize, 1))   \
    ROW(IntelligentFramingFramingSizeMedium, feature_value(device_feature_e::IntelligentFramingFramingSize, 2)) \
    ROW(IntelligentFramingFramingSizeTight, feature_value(device_feature_e::IntelligentFramingFramingSize, 3))  \
    ROW(IntelligentFramingMaximumZoom2x, feature_value(device_feature_e::IntelligentFramingMaximumZoom, 1))     \
    ROW(IntelligentFramingMaximumZoom3x, feature_value(device_feature_e::IntelligentFramingMaximumZoom, 2))     \
    ROW(IntelligentFramingMaximumZoom4x, feature_value(device_feature_e::IntelligentFramingMaximumZoom, 3))     \
    ROW(IntelligentFramingMaximumZoom8x, feature_value(device_feature_e::IntelligentFramingMaximumZoom, 4))     \
    ROW(IntelligentFramingMovementAuto, feature_value(device_feature_e::IntelligentFramingMovement, 1))         \
    ROW(IntelligentFramingMovementCut, feature_value(device_feature_e::IntelligentFramingMovement, 2))          \
    ROW(ZoomFactor1x, feature_value(device_feature_e::ZoomFactor, 1))                                           \
    ROW(ZoomFactor2x, feature_value(device_feature_e::ZoomFactor, 2))                                           \
    ROW(ZoomFactor3x, feature_value(device_feature_e::ZoomFactor, 3))                                           \
    ROW(ZoomFactor4x, feature_value(device_feature_e::ZoomFactor, 4))                                           \
    ROW(ZoomFactor8x, feature_value(device_feature_e::ZoomFactor, 5))                                           \
    ROW(TeamsLegacyMode, feature_value(device_feature_e::TeamsEnabled, 1))                                      \
    ROW(TeamsTeamsMode, feature_value(device_feature_e::TeamsEnabled, 2))                                       \
    ROW(TeamsAutodetectMode, feature_value(device_feature_e::TeamsEnabled, 3))                                  \
    ROW(TeamsMMILegacyMode, feature_value(device_feature_e::TeamsMMIMode, 1))                                   \
    ROW(TeamsMMITeamsMode, feature_value(device_feature_e::TeamsMMIMode, 2))                                    \
    ROW(TeamsMMIAutodetectMode, feature_value(device_feature_e::TeamsMMIMode, 3))                               \
    ROW(MicPatternUnknown, feature_value(device_feature_e::MicPattern, 1))                                      \
    ROW(MicPatternCardioid, feature_value(device_feature_e::MicPattern, 2))                                     \
    ROW(MicPatternBidirectional, feature_value(device_feature_e::MicPattern, 3))                                \
    ROW(MicPatternStereo, feature_value(device_feature_e::MicPattern, 4))                                       \
    ROW(MicPatternOmnidirectional, feature_value(device_feature_e::MicPattern, 5))                              \
    ROW(MuteOnWearingEnabled, feature_value(device_feature_e::MuteOnWearing, 1))                                \
    ROW(MuteOnWearingDisabled, feature_value(device_feature_e::MuteOnWearing, 2))                               \
    ROW(CallControlOnWearingEnabled, feature_value(device_feature_e::CallControlOnWearing, 1))                  \
    ROW(CallControlOnWearingDisabled, feature_value(device_feature_e::CallControlOnWearing, 2))                 \
    ROW(MusicOnWearingEnabled, feature_value(device_feature_e::MusicOnWearing, 1))                              \
    ROW(MusicOnWearingDisabled, feature_value(device_feature_e::MusicOnWearing, 2))                             \
    ROW(SoundNormalizerEnabled, feature_value(device_feature_e::SoundNormalizer, 1))                            \
    ROW(SoundNormalizerDisabled, feature_value(device_feature_e::SoundNormalizer, 2))                           \
    ROW(SoundDuringCallEnabled, feature_value(device_feature_e::SoundDuringCall, 1))                            \
    ROW(SoundDuringCallDisabled, feature_value(device_feature_e::SoundDuringCall, 2))                           \
    ROW(BoomArmMuteEnabled, feature_value(device_feature_e::BoomArmMute, 1))                                    \
    ROW(BoomArmMuteDisabled, feature_value(device_feature_e::BoomArmMute, 2))                                   \
    ROW(BoomArmAnswerCallEnabled, feature_value(device_feature_e::BoomArmAnswerCall, 1))                        \
    ROW(BoomArmAnswerCallDisabled, feature_value(device_feature_e::BoomArmAnswerCall, 2))                       \
    ROW(ANCModeOff, feature_value(device_feature_e::ANCMode, 1))                                                \
    ROW(ANCModeOn, feature_value(device_feature_e::ANCMode, 2))                                                 \
    ROW(ANCModeTalkThrough, feature_value(device_feature_e::ANCMode, 3))                                        \
    ROW(TalkWhileMuteLedEnabled, feature_value(device_feature_e::TalkWhileMuteLed, 1))                          \
    ROW(TalkWhileMuteLedDisabled, feature_value(device_feature_e::TalkWhileMuteLed, 2))                         \
    ROW(AllowNotificationsToInterruptMusicEnabled,                                                              \
        feature_value(device_feature_e::AllowNotificationsToInterruptMusic, 1))                                 \
    ROW(AllowNotificationsToInterruptMusicDisabled,                                                             \
        feature_value(device_feature_e::AllowNotificationsToInterruptMusic, 2))                                 \
    ROW(TalkThroughInCallEnabled, feature_value(device_feature_e::TalkThroughInCall, 1))                        \
    ROW(TalkThroughInCallDisabled, feature_value(device_feature_e::TalkThroughInCall, 2))                       \
    ROW(AdaptiveANCEnabled, feature_value(device_feature_e::AdaptiveANC, 1))                                    \
    ROW(AdaptiveANCDisabled, feature_value(device_feature_e::AdaptiveANC, 2))                                   \
    ROW(DockUndockAnswersCallEnabled, feature_value(device_feature_e::DockUndockAnswersCall, 1))                \
    ROW(DockUndockAnswersCallDisabled, feature_value(device_feature_e::DockUndockAnswersCall, 2))               \
    ROW(DockUndockEndsCallEnabled, feature_value(device_feature_e::DockUndockEndsCall, 1))                      \
    ROW(DockUndockEndsCallDisabled, feature_value(device_feature_e::DockUndockEndsCall, 2))                     \
    ROW(OutOfRangeNotificationEnabled, feature_value(device_feature_e::OutOfRangeNotification, 1))              \
    ROW(OutOfRangeNotificationDisabled, feature_value(device_feature_e::OutOfRangeNotification, 2))             \
    ROW(SpeechEnhancementEnabled, feature_value(device_feature_e::SpeechEnhancement, 1))                        \
    ROW(SpeechEnhancementDisabled, feature_value(device_feature_e::SpeechEnhancement, 2))                       \
    ROW(BusylightStateAuto, feature_value(device_feature_e::BusylightState, 1))                                 \
    ROW(BusylightStateBusy, feature_value(device_feature_e::BusylightState, 2))                                 \
    ROW(BusylightStateFree, feature_value(device_feature_e::BusylightState, 3))                                 \
    ROW(SoftphoneRingtoneType, feature_value(device_feature_e::RingtoneType, 1))                                \
    ROW(DeviceBuiltinRingtoneType, feature_value(device_feature_e::RingtoneType, 2))                            \
    ROW(SoundPreset_0, feature_value(device_feature_e::SoundPreset, 1))                                         \
    ROW(SoundPreset_1, feature_value(device_feature_e::SoundPreset, 2))                                         \
    ROW(SoundPreset_2, feature_value(device_feature_e::SoundPreset, 3))                                         \
    ROW(SoundPreset_3, feature_value(device_feature_e::SoundPreset, 4))                                         \
    ROW(SoundPreset_4, feature_value(device_feature_e::SoundPreset, 5))                                         \
    ROW(AutoPausePCMusicEnable, feature_value(device_feature_e::AutoPausePCMusic, 1))                           \
    ROW(AutoPausePCMusicDisable, feature_value(device_feature_e::AutoPausePCMusic, 2))                          \
    ROW(DisableButtonControlsOff, feature_value(device_feature_e::DisableButtonControls, 1))                    \
    ROW(DisableNonAncButtonControlsOn, feature_value(device_feature_e::DisableButtonControls, 2))               \
    ROW(BluetoothRoleSwitchAuto, feature_value(device_feature_e::BluetoothRoleSwitch, 1))                       \
    ROW(BluetoothRoleSwitchNever, feature_value(device_feature_e::BluetoothRoleSwitch, 2))                      \
    ROW(BluetoothRoleSwitchAlways, feature_value(device_feature_e::BluetoothRoleSwitch, 3))                     \
    ROW(ProgrammableActionPlayPause, feature_value(device_feature_e::ProgrammableLeftSingleTap, 1))             \
    ROW(ProgrammableActionNextTrack, feature_value(device_feature_e::ProgrammableLeftSingleTap, 2))             \
    ROW(ProgrammableActionPreviousTrack, feature_value(device_feature_e::ProgrammableLeftSingleTap, 3))         \
    ROW(ProgrammableActionVolumeUp, feature_value(device_feature_e::ProgrammableLeftSingleTap, 4))              \
    ROW(ProgrammableActionVolumeDown, feature_value(device_feature_e::ProgrammableLeftSingleTap, 5))            \
    ROW(ProgrammableActionVoiceAssistant, feature_value(device_feature_e::ProgrammableLeftSingleTap, 6))        \
    ROW(ProgrammableActionANCAmbience, feature_value(device_feature_e::ProgrammableLeftSingleTap, 7))           \
    ROW(ProgrammableActionTeamsShortPress, feature_value(device_feature_e::ProgrammableLeftSingleTap, 8))       \
    ROW(ProgrammableActionTeamsLongPress, feature_value(device_feature_e::ProgrammableLeftSingleTap, 9))

// The named values of the settings. Codes below 16 belong to no setting. The values of YkushPort1 serve every port, and
// those of ProgrammableLeftSingleTap every programmable gesture.
enum class feature_value_e : std::int32_t { JOV_FEATURE_VALUE_ROWS(JOV_ENUMERATOR) };

}  // namespace vorn::jov
