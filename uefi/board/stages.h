// The stages that the engine announces. At each it installs a null interface under the stage's GUID and removes it
// again, so a driver that has registered a protocol notification for the GUID runs at that moment.
#pragma once

#include "uefi/types.h"

namespace stage {

inline constexpr EFI_GUID kBeforeBootFlowRow = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
inline constexpr EFI_GUID kBeforeTimeout = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
inline constexpr EFI_GUID kAfterTimeout = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
inline constexpr EFI_GUID kAfterFirstBootAttempt = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
inline constexpr EFI_GUID kBeforeShellFallback = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;
inline constexpr EFI_GUID kBeforeStartImage = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr EFI_GUID kAfterBootAttempt = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
inline constexpr EFI_GUID kBootOrderChanged = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;

// Announced twice: before the password check and after it.
inline constexpr EFI_GUID kBeforeSetup = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
inline constexpr EFI_GUID kOemSetupInstalled = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;
inline constexpr EFI_GUID kBeforeSave = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr EFI_GUID kAfterSave = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr EFI_GUID kAfterDiscard = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr EFI_GUID kAfterLoadDefaults = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;
inline constexpr EFI_GUID kAfterSetup = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;

inline constexpr EFI_GUID kPasswordPromptBegins = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
inline constexpr EFI_GUID kUserPasswordAccepted = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
inline constexpr EFI_GUID kAdministratorPasswordAccepted = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
inline constexpr EFI_GUID kPasswordFailed = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
inline constexpr EFI_GUID kPasswordPromptEnds = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

inline constexpr EFI_GUID kDriveUnlockBegins = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
inline constexpr EFI_GUID kDriveUnlockEnds = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;

}  // namespace stage
