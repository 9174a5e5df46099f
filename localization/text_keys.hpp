/*
 * Holds the list of text keys once and expands it twice: first into one string constant per key,
 * then into an array of those constants in list order. A constant can be handed straight to a
 * localization lookup, while the array serves code that has to visit all the listed keys. As both
 * come from the same list, a key added there appears in both. The values are compile-time views of
 * string literals, so nothing is built at run time.
 */
#pragma once
// The localization keys that the game's screens and widgets use. Each key is
// spelled as its constant, so content code names a key by a constant and a
// typo fails to compile; the table test checks that every key has a text in
// every language.
#include <string_view>

// X is the macro that the caller wants applied to each key. Every line but the last needs its
// closing backslash, or the list ends there. A line comment inside would swallow the keys after
// it, since lines are joined before comments are removed. Each name becomes a constant in
// TextKeys, so it has to be a valid identifier, appear once and differ from the other names there.
// Renaming a key changes the text that is looked up, so its table row has to follow, or the screen
// shows the key itself.
#define LANECODE_TEXT_KEYS(X)        \
  X(HomePlayButton)                  \
  X(HomeCollectionButton)            \
  X(HomeSettingsButton)              \
  X(BackButton)                      \
  X(LevelIndexFormat)                \
  X(ScoreCounterFormat)              \
  X(CloseCallCounterFormat)          \
  X(ComboCounterFormat)              \
  X(CurrencyCounterFormat)           \
  X(ScoreValueFormat)                \
  X(PerfectFeedbackMessage)          \
  X(PassFeedbackMessage)             \
  X(CloseCallFeedbackMessage)        \
  X(ScoringTierName0)                \
  X(ScoringTierName1)                \
  X(ScoringTierName2)                \
  X(ScoringTierName3)                \
  X(CrashMessage)                    \
  X(TimeOutMessage)                  \
  X(ReviveTitle)                     \
  X(ReviveButton)                    \
  X(ReviveDeclineButton)             \
  X(ReviveCountdownFormat)           \
  X(LevelCompleteTitle)              \
  X(SummaryCurrencyEarnedLabel)      \
  X(SummaryCurrencyFormat)           \
  X(SummaryDoubleButton)             \
  X(SummaryContinueButton)           \
  X(RewardNewCarTitle)               \
  X(RewardCurrencyTitle)             \
  X(RewardCurrencyFormat)            \
  X(RewardSubtitleLocked)            \
  X(RewardSubtitleUnlocked)          \
  X(RewardClaimButton)               \
  X(RewardLoseButton)                \
  X(GainCurrencyButtonFormat)        \
  X(CollectionTitle)                 \
  X(CollectionSectionNone)           \
  X(CollectionSectionRewardProgress) \
  X(CollectionSectionCurrency)       \
  X(CollectionLockedLabel)           \
  X(CollectionScoreFormat)           \
  X(UnlockRandomCarButton)           \
  X(UnlockPriceFormat)               \
  X(CollectibleUnlockedToast)        \
  X(SettingsTitle)                   \
  X(SettingsSound)                   \
  X(SettingsMusic)                   \
  X(SettingsVibration)               \
  X(SettingsColors)                  \
  X(SettingsReducedMotion)           \
  X(ColorSchemeStandard)             \
  X(ColorSchemeProtanopia)           \
  X(ColorSchemeDeuteranopia)         \
  X(ColorSchemeTritanopia)           \
  X(SettingsLanguage)                \
  X(SettingsSupport)                 \
  X(SettingsRateUs)                  \
  X(ToggleOn)                        \
  X(ToggleOff)                       \
  X(PrivacyPolicyButton)             \
  X(TermsButton)                     \
  X(LanguageName)                    \
  X(PolicyTitle)                     \
  X(PolicyBody)                      \
  X(PolicyAcceptButton)              \
  X(RateTitle)                       \
  X(RateBody)                        \
  X(RateStarsFormat)                 \
  X(RateSubmitButton)                \
  X(RateLaterButton)                 \
  X(TutorialSwipeHint)               \
  X(AdsNotReadyMessage)              \
  X(AdsNoConnectionMessage)          \
  X(SaveFailedNotice)                \
  X(SandboxAdTitle)                  \
  X(SandboxAdCountdownFormat)        \
  X(SandboxAdRewardEarned)           \
  X(SandboxAdCloseButton)            \
  X(AppVersionFormat)                \
  X(DeveloperButton)                 \
  X(DeveloperPanelTitle)             \
  X(DeveloperLevelSelect)            \
  X(DeveloperClearData)              \
  X(DeveloperAdDebugger)             \
  X(DeveloperFakeAds)                \
  X(DeveloperSaveReplay)             \
  X(DeveloperFakeAdTitle)            \
  X(DeveloperFakeAdWatched)          \
  X(DeveloperFakeAdSkipped)          \
  X(DeveloperFakeAdNotReady)         \
  X(DeveloperFakeAdNoConnection)     \
  X(SettingsBackupButton)            \
  X(SettingsRestoreButton)           \
  X(BackupTitle)                     \
  X(BackupBody)                      \
  X(BackupCopied)                    \
  X(BackupNotCopied)                 \
  X(BackupCopyButton)                \
  X(DoneButton)                      \
  X(RestoreTitle)                    \
  X(RestoreHint)                     \
  X(RestorePasteButton)              \
  X(RestorePrompt)                   \
  X(RestoreConfirmButton)            \
  X(CancelButton)                    \
  X(RestoreCodeHolds)                \
  X(RestoreReplaces)                 \
  X(RestoreCoinsFormat)              \
  X(RestoreCarsFormat)               \
  X(RestoreRefusedEmpty)             \
  X(RestoreRefusedForeign)           \
  X(RestoreRefusedIncomplete)        \
  X(RestoreRefusedDamaged)           \
  X(RestoreRefusedOlder)             \
  X(RestoreRefusedNewer)             \
  X(DeveloperFpsFormat)

namespace TextKeys {

// The # turns the name into a string literal, so X(BackButton) becomes a constant BackButton
// holding "BackButton". The semicolon belongs in here because the list puts nothing between its
// entries.
#define LANECODE_TEXT_KEY_CONSTANT(name) inline constexpr std::string_view name = #name;
LANECODE_TEXT_KEYS(LANECODE_TEXT_KEY_CONSTANT)
#undef LANECODE_TEXT_KEY_CONSTANT

// A collection section's title is this prefix followed by the name of its
// collectible type (None, RewardProgress, Currency).
inline constexpr std::string_view CollectionSectionPrefix = "CollectionSection";

// Without the #, the name refers to the constant made above, so this expansion has to come after
// that one. The comma left after the last entry is allowed in an initializer list.
#define LANECODE_TEXT_KEY_ENTRY(name) name,
// The array takes its size from the list, so there is no count to keep in step when keys are added
// or removed.
inline constexpr std::string_view All[] = {LANECODE_TEXT_KEYS(LANECODE_TEXT_KEY_ENTRY)};
#undef LANECODE_TEXT_KEY_ENTRY

}  // namespace TextKeys
