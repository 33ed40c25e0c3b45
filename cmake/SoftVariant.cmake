# Targets built twice from the same sources: once as the configuration chooses, and where
# LAB_SOFT_VARIANT is on (x86, see CMakeLists.txt) a second time on the software extended
# arithmetic, under the name SOFT_NAME (by default <name>_soft). The software variant compiles with
# LAB_SOFT_EXTENDED=1, which puts its rtl and core in their own namespace (rtl/Variant.h).
#
#   lab_add_variants(<name> LIBRARY|EXECUTABLE
#                    SOURCES <file>...
#                    [SOFT_NAME <name of the software variant>]
#                    [ALIAS <lab::alias>]
#                    [LINK <item>...]
#                    [DISCOVER_TESTS <gtest_discover_tests arguments>...])
#
# LINK takes what target_link_libraries takes; a lab:: library in it stands for its software
# twin lab::<library>_soft in the second variant, so that the two never mix. ALIAS names the
# first variant, <lab::alias>_soft the second. DISCOVER_TESTS registers the GoogleTest cases of
# both, the second variant's with the prefix "soft.". <name>_VARIANTS is set to the targets made.
include_guard(GLOBAL)

function(lab_add_variants name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SOFT_NAME;ALIAS" "SOURCES;LINK;DISCOVER_TESTS")
  if(arg_UNPARSED_ARGUMENTS OR NOT kind MATCHES "^(LIBRARY|EXECUTABLE)$")
    message(FATAL_ERROR "lab_add_variants(${name}): unexpected ${kind} ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(DEFINED arg_DISCOVER_TESTS OR "DISCOVER_TESTS" IN_LIST arg_KEYWORDS_MISSING_VALUES)
    set(discover ON)
  else()
    set(discover OFF)
  endif()

  if(NOT arg_SOFT_NAME)
    set(arg_SOFT_NAME ${name}_soft)
  endif()
  set(variants ${name})
  if(LAB_SOFT_VARIANT)
    list(APPEND variants ${arg_SOFT_NAME})
  endif()

  foreach(target IN LISTS variants)
    if(target STREQUAL name)
      set(suffix "")
    else()
      set(suffix "_soft")
    endif()

    if(kind STREQUAL "LIBRARY")
      add_library(${target} ${arg_SOURCES})
      set(scope PUBLIC)
    else()
      add_executable(${target} ${arg_SOURCES})
      set(scope PRIVATE)
    endif()
    if(arg_ALIAS)
      add_library(${arg_ALIAS}${suffix} ALIAS ${target})
    endif()

    set(links "")
    foreach(item IN LISTS arg_LINK)
      if(item MATCHES "^lab::")
        list(APPEND links ${item}${suffix})
      else()
        list(APPEND links ${item})
      endif()
    endforeach()
    if(links)
      target_link_libraries(${target} ${links})
    endif()

    if(suffix)
      target_compile_definitions(${target} ${scope} LAB_SOFT_EXTENDED=1)
      if(discover)
        gtest_discover_tests(${target} ${arg_DISCOVER_TESTS} TEST_PREFIX "soft.")
      endif()
    elseif(discover)
      gtest_discover_tests(${target} ${arg_DISCOVER_TESTS})
    endif()
  endforeach()

  set(${name}_VARIANTS ${variants} PARENT_SCOPE)
endfunction()
