# One place for the warning flags every target of ours uses.
add_library(chomp_warnings INTERFACE)
target_compile_options(chomp_warnings INTERFACE -Wall -Wextra -Wpedantic)
# The browser build's inline JavaScript (EM_ASM) names its arguments $0, $1, ...
if(EMSCRIPTEN)
  target_compile_options(chomp_warnings INTERFACE -Wno-dollar-in-identifier-extension)
endif()
if(CHOMP_WARNINGS_AS_ERRORS)
  target_compile_options(chomp_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O2 and above reports overlaps inside std::string's own inlined
# copies (GCC bug 105329) wherever strings are joined with +: noise about the
# library, never about our code, and it broke the release build in new places
# with every feature.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(chomp_warnings INTERFACE -Wno-restrict)
endif()

# Builds one layer of the project from every .cpp below its folder, so that
# a new file needs no CMake edit. A layer without sources yet is an
# interface library that still carries its dependencies.
function(chomp_add_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  # A layer keeps what differs between the desktop and the browser in
  # desktop/ and web/ folders; only the target's own backend takes part.
  set(backend ${sources})
  list(FILTER backend INCLUDE REGEX "/${CHOMP_BACKEND}/[^/]*$")
  list(FILTER sources EXCLUDE REGEX "/(desktop|web)/[^/]*$")
  list(APPEND sources ${backend})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARGN} PRIVATE chomp_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()
