# The values that differ from board to board. Each becomes settings::k<Name> in generated/settings.h and ORVO_<Name> in
# CMake, and can be overridden when configuring: cmake -B build/firmware -DORVO_BiosVersion=4802

orvo_setting(TEXT BoardModel "TOLVA K110M-B" "The board's name as the user sees it")
orvo_setting(NUMBER BiosVersion 4801 "The firmware's version; updates compare it as a number")
orvo_setting(TEXT BiosDate "12/26/2026" "The release date, month first")
orvo_setting(ASCII SetupVersion "2.17.1246" "The version in the title lines: one digit, two digits, four digits")

orvo_setting(ASCII BoardId "TOLVA-K110M-B" "The board's name in update images and on the update server")
orvo_setting(TEXT ConsoleLockPassword "OrvoUnlock3" "What lifts the lock on the keyboard while the flash is written")
orvo_setting(PATH UpdateKey "" "The RSA-3072 key (PEM, public or private) of updates; if empty, a development key")
orvo_setting(ASCII PasswordSalt "TOLVA-K110M-B setup password" "Keys the stored setup passwords, which depend on it")
orvo_setting(NUMBER PasswordMultiplier 0x5B93 "Of the encoding of earlier versions, whose stored passwords still open")
# The defaults are the certificate and the RSA modulus of the test key that Debian's firmware package publishes.
orvo_setting(ASCII TestKeyDigest1 "282e8130b7070f107aaecc25d3992ca4440270860b09088792a5075fab0d13f8"
  "SHA-256 of a secure-boot key that setup marks as a test key")
orvo_setting(ASCII TestKeyDigest2 "75d20e23c0c1642133aafa70d80a9de758e9783c2cfff677ebcb2a2c0edbe254" "And of another")

orvo_setting(ASCII UpdateHost "update.orvo.example" "The update server")
orvo_setting(ASCII AlternateUpdateHost "download.orvo.example" "The update server when FTMActiveFlag is set to other than 1")
orvo_setting(TEXT FallbackResolver "192.0.2.53" "The name server of DHCP connections, and of all after a time-out")
orvo_setting(ASCII PppoeServiceName "BIOS" "The service that the PPPoE client asks for")

orvo_setting(TEXT FirmwareVendor "Orvo" "The firmware's maker, in the system table that loaders and operating systems read")
