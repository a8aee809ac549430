# The firmware build: UEFI images, the files that hold them, and the two flash units of the reference board.
#
#   OrvoSetup.efi, OrvoSetup.ffs   the product
#   images/                        board drivers and test images, each as .elf, .efi and .ffs
#   board.fv                       the board volume
#   platform.fd, flash.fd          the read-only and the writable flash unit

set(ORVO_STOCK_FIRMWARE /usr/share/OVMF CACHE PATH "Where the platform's stock firmware is installed")
set(ORVO_IMAGES ${PROJECT_BINARY_DIR}/images)
set(system_libraries /usr/lib/x86_64-linux-gnu)

# Interrupts run on our stack, so there is no red zone. Frame pointers give a crash its backtrace.
add_compile_options(-O2 -g1 -fpie -fvisibility=hidden -mno-red-zone -fno-omit-frame-pointer -fno-stack-protector
  -fcf-protection=none -fno-asynchronous-unwind-tables -fno-math-errno -ffunction-sections -fdata-sections
  -U_FORTIFY_SOURCE -DNDEBUG -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-fno-threadsafe-statics>")
# g++ 12 raises these falsely once it has inlined std::optional and std::string. The host's sanitizers check the same.
add_compile_options(-Wno-maybe-uninitialized -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
add_link_options(-nostdlib -static-pie -T${PROJECT_SOURCE_DIR}/runtime/image.ld -Wl,--gc-sections,--build-id=none
  -Wl,-z,notext,-z,norelro,-z,max-page-size=4096 $ENV{ORVO_EXTRA_LINK_FLAGS})

orvo_core_libraries()

orvo_sources(runtime_sources runtime)
add_library(orvo_runtime OBJECT ${runtime_sources})
# Left to itself, the compiler would turn the loops of memcpy and calloc into calls of memcpy and calloc.
target_compile_options(orvo_runtime PRIVATE -fno-builtin -fno-tree-loop-distribute-patterns)

set(prebuilt_archives agg_pic freetype png16 z bearssl)
list(TRANSFORM prebuilt_archives REPLACE "(.+)" "${system_libraries}/lib\\1.a")
target_link_libraries(orvo_base PUBLIC ${prebuilt_archives} /usr/lib/x86_64-linux-musl/libc.a gcc)

file(GLOB flash_tool_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/firmware/*.py)

# orvo_make(<step> <output> ARGS <argument>... DEPENDS <file or target>...): one step of tools/make_flash.py.
function(orvo_make step output)
  cmake_parse_arguments(PARSE_ARGV 2 make "" "" "ARGS;DEPENDS")
  set(tool ${PROJECT_SOURCE_DIR}/tools/make_flash.py)
  add_custom_command(OUTPUT ${output} DEPENDS ${make_DEPENDS} ${tool} ${flash_tool_sources} VERBATIM
    COMMAND ${ORVO_PYTHON} -B ${tool} ${step} ${output} ${make_ARGS})
endfunction()

# orvo_firmware_file(<name> GUID <guid> SECTIONS <section>... [TYPE <type>] [FOLDER <folder>] [DEPENDS <target>...])
#
# The target <name>, which makes <name>.ffs. A section is raw:<file>, freeform:<guid>:<file>, pe32:<file> or
# depex:<guid>,...; files are given by their full paths.
function(orvo_firmware_file name)
  cmake_parse_arguments(PARSE_ARGV 1 file "" "GUID;TYPE;FOLDER" "SECTIONS;DEPENDS")
  if(NOT file_TYPE)
    set(file_TYPE freeform)
  endif()
  if(NOT file_FOLDER)
    set(file_FOLDER ${ORVO_IMAGES})
  endif()
  set(inputs ${file_SECTIONS})
  list(FILTER inputs EXCLUDE REGEX "^depex:")
  list(TRANSFORM inputs REPLACE "^[^/]*:" "")
  set(output ${file_FOLDER}/${name}.ffs)
  orvo_make(file ${output} ARGS ${file_GUID} ${file_TYPE} ${file_SECTIONS} DEPENDS ${inputs} ${file_DEPENDS})
  add_custom_target(${name} ALL DEPENDS ${output})
  set_target_properties(${name} PROPERTIES ORVO_FILE ${output})
endfunction()

# orvo_image(<name> [GUID <guid>] [APPLICATION] [SOURCES <file>...] [LIBRARIES <target>...] [HII <package list>]
#            [SECTIONS <section>...] [DEPENDS <target>...] [AFTER <protocol guid>...] [EARLY] [FOLDER <folder>])
#
# A driver (or application) and its firmware file. The executable's target is <name>_elf, and its sources default to all
# in the calling folder. A driver starts once the platform is complete; with AFTER, once those protocols are installed;
# with EARLY, as soon as it is found. Without a GUID the file's is derived from the name.
function(orvo_image name)
  cmake_parse_arguments(PARSE_ARGV 1 image "APPLICATION;EARLY" "GUID;HII;FOLDER"
    "SOURCES;LIBRARIES;SECTIONS;DEPENDS;AFTER")
  if(NOT image_GUID)
    string(UUID image_GUID NAMESPACE 5C1D7B0E-8A43-4E6F-9B27-D30F6A91C4E8 NAME ${name} TYPE SHA1 UPPER)
  endif()
  if(NOT image_FOLDER)
    set(image_FOLDER ${ORVO_IMAGES})
  endif()
  if(NOT image_SOURCES)
    file(GLOB_RECURSE image_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(type driver)
  set(entry StartDriver)
  if(image_APPLICATION)
    set(type application)
    set(entry StartApplication)
  endif()

  add_executable(${name}_elf ${image_SOURCES})
  target_link_libraries(${name}_elf PRIVATE ${image_LIBRARIES} orvo_runtime orvo_base)
  target_link_options(${name}_elf PRIVATE -Wl,--entry=${entry})
  set_target_properties(${name}_elf PROPERTIES OUTPUT_NAME ${name}.elf RUNTIME_OUTPUT_DIRECTORY ${image_FOLDER}
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/runtime/image.ld)

  set(efi ${image_FOLDER}/${name}.efi)
  set(options --subsystem ${type})
  if(image_HII)
    list(APPEND options --hii ${image_HII})
  endif()
  orvo_make(image ${efi} ARGS $<TARGET_FILE:${name}_elf> ${options} DEPENDS ${name}_elf ${image_HII} ${image_DEPENDS})

  set(sections pe32:${efi} ${image_SECTIONS})
  if(image_AFTER OR image_EARLY)
    list(JOIN image_AFTER "," protocols)
    list(PREPEND sections depex:${protocols})
  endif()
  orvo_firmware_file(${name} GUID ${image_GUID} TYPE ${type} FOLDER ${image_FOLDER} SECTIONS ${sections}
    DEPENDS ${image_DEPENDS})
endfunction()

# The protocol that the boot manager installs once all devices are connected (board/common/devices_connected.h).
set(ORVO_DEVICES_CONNECTED 7E0B4C52-3F19-4A8D-B6E4-51C2A98D07F3)

# orvo_board_driver(<name> [LAST] ...) and orvo_board_file(<name> ...) put an orvo_image or an orvo_firmware_file into
# the board volume. Drivers that may start together start in the order of their folders' names, before the setup driver,
# and those marked LAST after it.
function(orvo_board_driver name)
  cmake_parse_arguments(PARSE_ARGV 1 driver "LAST" "" "")
  orvo_image(${name} ${driver_UNPARSED_ARGUMENTS})
  if(driver_LAST)
    set_property(GLOBAL APPEND PROPERTY ORVO_LAST_BOARD_FILES ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY ORVO_BOARD_FILES ${name})
  endif()
endfunction()

function(orvo_board_file name)
  orvo_firmware_file(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ORVO_BOARD_FILES ${name})
endfunction()

# orvo_platform_file(<name>): puts a file that is already defined into the read-only unit.
function(orvo_platform_file name)
  set_property(GLOBAL APPEND PROPERTY ORVO_PLATFORM_FILES ${name})
endfunction()

# orvo_test_image(<name> ...): an orvo_image that a test adds to the board. Link orvo_driver to use the driver's code.
function(orvo_test_image name)
  orvo_image(${name} ${ARGN})
endfunction()

# orvo_pack(<step> <output> <file targets> [<argument>...]): packs firmware files into a volume or a flash unit.
function(orvo_pack step output targets)
  foreach(target ${targets})
    get_target_property(file ${target} ORVO_FILE)
    list(APPEND files ${file})
  endforeach()
  orvo_make(${step} ${output} ARGS ${ARGN} ${files} DEPENDS ${targets} ${files} ${ARGN})
endfunction()

file(GLOB image_lists CONFIGURE_DEPENDS board/*/CMakeLists.txt tests/firmware/images/*/CMakeLists.txt)
foreach(list_file ${image_lists})
  get_filename_component(folder ${list_file} DIRECTORY)
  add_subdirectory(${folder})
endforeach()

orvo_board_driver(OrvoSetup GUID B1DA0ADF-4F77-4070-A88E-BFFE1C60529A FOLDER ${PROJECT_BINARY_DIR}
  SOURCES ${PROJECT_SOURCE_DIR}/driver/main.cpp LIBRARIES orvo_driver HII ${ORVO_GENERATED}/strings.hii
  SECTIONS freeform:FE612B72-203C-47B1-8560-A66D946EB371:${ORVO_GENERATED}/setup_data.bin DEPENDS orvo_assets)

get_property(board_files GLOBAL PROPERTY ORVO_BOARD_FILES)
get_property(last_board_files GLOBAL PROPERTY ORVO_LAST_BOARD_FILES)
get_property(platform_files GLOBAL PROPERTY ORVO_PLATFORM_FILES)
set(board_volume ${PROJECT_BINARY_DIR}/board.fv)
set(empty_nvram ${ORVO_STOCK_FIRMWARE}/OVMF_VARS_4M.fd)
orvo_pack(volume ${board_volume} "${board_files};${last_board_files}")
orvo_pack(platform ${PROJECT_BINARY_DIR}/platform.fd "${platform_files}" ${ORVO_STOCK_FIRMWARE}/OVMF_CODE_4M.fd)
orvo_make(writable ${PROJECT_BINARY_DIR}/flash.fd ARGS ${board_volume} ${empty_nvram}
  DEPENDS ${board_volume} ${empty_nvram})
add_custom_target(read_only_flash ALL DEPENDS ${PROJECT_BINARY_DIR}/platform.fd)
add_custom_target(writable_flash ALL DEPENDS ${PROJECT_BINARY_DIR}/flash.fd)
