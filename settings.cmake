# The values that differ from board to board. Each becomes settings::k<Name> in generated/settings.h and ORVO_<Name> in
# CMake, and can be overridden when configuring: cmake -B build/firmware -DORVO_BiosVersion=4802

orvo_setting(TEXT BoardModel "TOLVA K110M-B" "The board's name as the user sees it")
orvo_setting(NUMBER BiosVersion 4801 "The firmware's version; updates compare it as a number")
orvo_setting(TEXT BiosDate "12/26/2026" "The release date, month first")
orvo_setting(ASCII SetupVersion "2.17.1246" "The version in the title lines: one digit, two digits, four digits")

orvo_setting(ASCII BoardId "TOLVA-K110M-B" "The board's name in update images and on the update server")
orvo_setting(TEXT ConsoleLockPassword "OrvoUnlock3" "What lifts the lock on the keyboard while the flash is written")
orvo_setting(PATH UpdateKey "" "The RSA-3072 key (PEM, public or private) of updates; if empty, a development key")
