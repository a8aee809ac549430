# The host build: the driver's sources over the in-memory firmware, with tests and fuzz targets.

set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer -fno-rtti -D_GLIBCXX_ASSERTIONS ${sanitizers})
add_link_options(-fuse-ld=lld ${sanitizers} $ENV{ORVO_EXTRA_LINK_FLAGS})

orvo_core_libraries()
target_link_libraries(orvo_base PUBLIC agg_pic freetype png z bearssl)
foreach(library orvo_base orvo_driver)
  # One build serves tests and fuzzing. Pixel loops go without coverage counters, which would only slow them down.
  target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link -fno-sanitize-coverage=stack-depth
    -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/uncovered.txt)
endforeach()

orvo_sources(fake_sources tests/fake)
add_library(orvo_fake OBJECT ${fake_sources})
target_link_libraries(orvo_fake PUBLIC orvo_base)

orvo_sources(support_sources tests/host/support)
list(FILTER support_sources EXCLUDE REGEX "/test_main\\.cpp$")
add_library(orvo_test_support STATIC ${support_sources})
target_link_libraries(orvo_test_support PUBLIC orvo_driver gmock gtest)
add_dependencies(orvo_test_support orvo_generated_headers orvo_assets)
add_library(orvo_test_main OBJECT tests/host/support/test_main.cpp)
target_link_libraries(orvo_test_main PUBLIC gtest)

enable_testing()
include(GoogleTest)

# Each layer's tests are one program. CTest gives every test a process of its own, and `make check` also runs each
# program as one process in a shuffled order; either way a test starts on a fresh machine (support/fresh_start.h).
file(GLOB layers LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/tests/host CONFIGURE_DEPENDS tests/host/*)
list(REMOVE_ITEM layers support)
foreach(layer ${layers})
  orvo_sources(test_sources tests/host/${layer})
  if(test_sources)
    add_executable(${layer}_tests ${test_sources})
    orvo_precompile(${layer}_tests <gtest/gtest.h>)
    target_link_libraries(${layer}_tests orvo_test_main orvo_test_support orvo_fake)
    gtest_discover_tests(${layer}_tests TEST_PREFIX ${layer}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
  endif()
endforeach()

file(GLOB fuzz_sources CONFIGURE_DEPENDS tests/fuzz/*_fuzz.cpp)
foreach(source ${fuzz_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} orvo_test_support orvo_fake)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()

# What a layer's tests need beyond their own sources: generated inputs, board code that also runs on the host.
file(GLOB_RECURSE test_extras CONFIGURE_DEPENDS tests/host/*.cmake)
foreach(extra ${test_extras})
  include(${extra})
endforeach()
