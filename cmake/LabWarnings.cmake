# The compiler's warnings and the sanitizers, the same for every target the project builds.
#
#   LAB_WERROR_ON  warnings are errors (from LAB_WERROR: AUTO, ON or OFF; see CMakeLists.txt)
#   LAB_SANITIZE   a comma-separated list for -fsanitize=, for instance address,undefined or
#                  thread; empty by default
#
# lab_target_warnings(<target>) gives one target its flags; lab_apply_warnings(<dir>) gives
# them to every target defined in <dir> and the directories below it, so that the folders'
# own CMakeLists.txt need not ask for them. Third-party headers (Qt, QCustomPlot, GoogleTest,
# Google Benchmark) come from system include directories, where the compiler reports nothing.

set(LAB_SANITIZE "" CACHE STRING
  "Sanitizers to build with, as for -fsanitize= (address,undefined or thread); empty for none")

if(LAB_SANITIZE)
  if(LAB_SANITIZE MATCHES "thread" AND LAB_SANITIZE MATCHES "address")
    message(FATAL_ERROR "LAB_SANITIZE: thread and address cannot be combined")
  endif()
  set(lab_sanitize_flags -fsanitize=${LAB_SANITIZE} -fno-omit-frame-pointer)
  if(LAB_SANITIZE MATCHES "undefined")
    # A report fails the program and so the test, instead of scrolling past. The floating-point
    # checks (float-divide-by-zero, float-cast-overflow) are not part of "undefined" and stay
    # off: the extended arithmetic divides by zero on purpose and reports it from the result.
    list(APPEND lab_sanitize_flags -fno-sanitize-recover=undefined)
  endif()
  set(LAB_SANITIZE_FLAGS ${lab_sanitize_flags} CACHE INTERNAL "")
  message(STATUS "Sanitizers: ${LAB_SANITIZE}")
else()
  set(LAB_SANITIZE_FLAGS "" CACHE INTERNAL "")
endif()

function(lab_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(LAB_WERROR_ON)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(LAB_SANITIZE_FLAGS)
    target_compile_options(${target} PRIVATE ${LAB_SANITIZE_FLAGS})
    target_link_options(${target} PRIVATE ${LAB_SANITIZE_FLAGS})
  endif()
endfunction()

# Every real target (no ALIAS, IMPORTED, INTERFACE or custom target) of <dir> and below.
function(lab_apply_warnings dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(aliased ${target} ALIASED_TARGET)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    if(NOT aliased AND NOT imported
       AND type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      lab_target_warnings(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    lab_apply_warnings("${subdir}")
  endforeach()
endfunction()
