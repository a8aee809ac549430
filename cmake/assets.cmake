# Strings, art and fonts, compiled from assets/ into generated/.

set(ORVO_GENERATED ${PROJECT_BINARY_DIR}/generated)
file(GLOB_RECURSE ORVO_TOOL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/orvo/*.py)

# orvo_tool(<module> OUTPUT <file>... [DEPENDS <file>...] ARGS <argument>...): runs tools/orvo/<module>.py.
function(orvo_tool module)
  cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "OUTPUT;DEPENDS;ARGS")
  add_custom_command(OUTPUT ${tool_OUTPUT} DEPENDS ${tool_DEPENDS} ${ORVO_TOOL_SOURCES} VERBATIM
    COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools ${ORVO_PYTHON} -B -m orvo.${module} ${tool_ARGS})
endfunction()

file(GLOB string_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/strings/*.strings)
orvo_tool(strings OUTPUT ${ORVO_GENERATED}/strings.hii ${ORVO_GENERATED}/string_ids.h DEPENDS ${string_sources}
  ARGS ${string_sources} --guid B1DA0ADF-4F77-4070-A88E-BFFE1C60529A
    --output ${ORVO_GENERATED}/strings.hii --header ${ORVO_GENERATED}/string_ids.h)

set(setup_data_source ${PROJECT_SOURCE_DIR}/assets/setup_data/setup_data.txt)
orvo_tool(setup_data OUTPUT ${ORVO_GENERATED}/setup_data.bin DEPENDS ${setup_data_source}
  ARGS ${setup_data_source} ${ORVO_GENERATED}/setup_data.bin)

set(ORVO_PALETTE ${PROJECT_SOURCE_DIR}/gui/theme/palette.h)
file(GLOB image_lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*/images.txt)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.svg)
orvo_tool(art OUTPUT ${ORVO_GENERATED}/image_ids.h DEPENDS ${image_lists}
  ARGS ${image_lists} --header ${ORVO_GENERATED}/image_ids.h)
orvo_tool(art OUTPUT ${ORVO_GENERATED}/images.bin DEPENDS ${image_lists} ${drawings} ${ORVO_PALETTE}
  ARGS ${image_lists} --palette ${ORVO_PALETTE} --output ${ORVO_GENERATED}/images.bin)

set(font_list ${PROJECT_SOURCE_DIR}/assets/fonts.txt)
set(font_folder ${ORVO_GENERATED}/fonts)
set(font_files ${font_folder}/regular.ttf ${font_folder}/bold.ttf ${font_folder}/cjk.ttf)
file(GLOB_RECURSE shown_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.strings ${PROJECT_SOURCE_DIR}/board/*.strings)
orvo_tool(fonts OUTPUT ${font_files} DEPENDS ${font_list} ${shown_texts} ARGS ${font_list} ${font_folder} ${shown_texts})
orvo_tool(fonts OUTPUT ${font_folder}/fallback.inc DEPENDS ${font_list} ARGS ${font_list} ${font_folder} --embed fallback)

add_custom_target(orvo_generated_headers
  DEPENDS ${ORVO_GENERATED}/string_ids.h ${ORVO_GENERATED}/image_ids.h ${font_folder}/fallback.inc)
add_custom_target(orvo_assets DEPENDS ${ORVO_GENERATED}/setup_data.bin ${ORVO_GENERATED}/images.bin ${font_files})
add_dependencies(orvo_assets orvo_generated_headers)

# orvo_forms(<source> [<package>]): the target <name>_forms, which compiles <name>.forms, with the files beside it that
# it includes, into generated/forms/<name>.h.
function(orvo_forms source)
  get_filename_component(name ${source} NAME_WE)
  get_filename_component(folder ${source} DIRECTORY)
  file(GLOB inputs CONFIGURE_DEPENDS ${folder}/*.forms ${folder}/*.strings)
  set(header ${ORVO_GENERATED}/forms/${name}.h)
  list(TRANSFORM ARGN PREPEND --package= OUTPUT_VARIABLE package)
  orvo_tool(forms OUTPUT ${header} ${ARGN} DEPENDS ${inputs} ARGS ${source} --header ${header} ${package})
  add_custom_target(${name}_forms DEPENDS ${header})
endfunction()

orvo_forms(${PROJECT_SOURCE_DIR}/assets/forms/board.forms)

# The formsets of the tests serve on the host and on the board, and seed the parser's fuzzer.
file(GLOB test_forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/forms/*.forms)
list(FILTER test_forms EXCLUDE REGEX "/expressions.forms$")
add_custom_target(test_forms)
foreach(source ${test_forms})
  get_filename_component(name ${source} NAME_WE)
  orvo_forms(${source} ${PROJECT_BINARY_DIR}/fuzz_seeds/forms/${name})
  add_dependencies(test_forms ${name}_forms)
endforeach()
