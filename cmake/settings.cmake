# Turns the top-level settings.cmake into generated/settings.h.

# orvo_setting(<kind> <name> <default> <description>), where the kind is TEXT (UTF-16), ASCII, NUMBER, or PATH for a
# value that only the build needs.
macro(orvo_setting kind name default description)
  if(NOT DEFINED ORVO_${name})
    set(ORVO_${name} "${default}")
  endif()
  if(${kind} STREQUAL "TEXT")
    string(APPEND settings_body "// ${description}\ninline constexpr char16_t k${name}[] = u\"${ORVO_${name}}\";\n")
  elseif(${kind} STREQUAL "ASCII")
    string(APPEND settings_body "// ${description}\ninline constexpr char k${name}[] = \"${ORVO_${name}}\";\n")
  elseif(${kind} STREQUAL "NUMBER")
    string(APPEND settings_body "// ${description}\ninline constexpr unsigned k${name} = ${ORVO_${name}};\n")
  endif()
endmacro()

include(${PROJECT_SOURCE_DIR}/settings.cmake)
file(CONFIGURE OUTPUT generated/settings.h @ONLY CONTENT
  "// Generated from settings.cmake.\n#pragma once\n\nnamespace orvo::settings {\n@settings_body@}\n")
