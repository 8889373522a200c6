# The browser build (Emscripten): every outside library comes from the prefix
# that scripts/web/build-deps fills from Debian's source packages, under the
# same target names the desktop build finds, so the layers' CMake files stay
# as they are. The gaps of Debian's libc++ 13 are filled by the headers beside
# this file, forced into every source.
set(CHOMP_WEB_PREFIX "$ENV{CHOMP_WEB_PREFIX}" CACHE PATH "Prefix of the web dependencies (scripts/web/build-deps)")
if(NOT CHOMP_WEB_PREFIX)
  set(CHOMP_WEB_PREFIX "$ENV{HOME}/.cache/chompcity/web-prefix" CACHE PATH "" FORCE)
endif()
if(NOT EXISTS "${CHOMP_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web dependencies in ${CHOMP_WEB_PREFIX}: run scripts/web/build-deps (make web does).")
endif()

# Threads (the ad network's worker, downloads) run as Web Workers on shared
# memory; exceptions are real exceptions; coroutines hand over with tail calls.
set(CHOMP_WEB_FLAGS -pthread -fexceptions -mtail-call)
add_compile_options(${CHOMP_WEB_FLAGS} -Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/LibcxxGaps.h")
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_link_options(${CHOMP_WEB_FLAGS})

add_library(Threads::Threads INTERFACE IMPORTED)

function(chomp_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES;DEPENDS")
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${arg_LIBS})
    list(APPEND libs "${CHOMP_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set(includes "${CHOMP_WEB_PREFIX}/include")
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes "${CHOMP_WEB_PREFIX}/include/${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libs};${arg_DEPENDS}")
endfunction()

chomp_web_library(nlohmann_json::nlohmann_json)
chomp_web_library(SQLite::SQLite3 LIBS sqlite3)
chomp_web_library(OpenSSL::Crypto LIBS crypto)
chomp_web_library(ZLIB::ZLIB LIBS z)
chomp_web_library(PNG::PNG LIBS png16 DEPENDS ZLIB::ZLIB)
chomp_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES SDL2)
chomp_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype INCLUDES SDL2 freetype2 DEPENDS SDL2::SDL2 ZLIB::ZLIB)
chomp_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES bullet)

# The program as the page loads it: chompcity.js with its .wasm, its worker
# script and one data package (the assets and the fonts, at the paths the
# desktop reads them from), beside the page itself. The fonts are the cut,
# WOFF-packed copies scripts/web/subset-fonts caches (FreeType reads WOFF by
# its contents, whatever the name).
set(CHOMP_WEB_FONT_CACHE "$ENV{HOME}/.cache/chompcity/web-fonts" CACHE PATH "The page's fonts (scripts/web/subset-fonts)")
set(CHOMP_WEB_FONTS
    DejaVuSans@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    DejaVuSans-Bold@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    DroidSansFallback@/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf
    Garuda@/usr/share/fonts/truetype/tlwg/Garuda.ttf
    Garuda-Bold@/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf)
function(chomp_web_app)
  # clang 14 crashes optimising these two at -O2 (coroutine frames); -O1 builds them.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/game/match/LerpUtil.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/game
                              PROPERTIES COMPILE_OPTIONS -O1)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/framework/core/ComponentExtensions.cpp
                              DIRECTORY ${CMAKE_SOURCE_DIR}/framework PROPERTIES COMPILE_OPTIONS -O1)
  set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  set(font_files)
  foreach(font ${CHOMP_WEB_FONTS})
    string(REPLACE "@" ";" parts ${font})
    list(GET parts 0 name)
    list(GET parts 1 at)
    set(file ${CHOMP_WEB_FONT_CACHE}/${name}.woff)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "The font ${file} is missing: run scripts/web/install-fonts (make web does).")
    endif()
    list(APPEND preload "SHELL:--preload-file ${file}@${at}")
    list(APPEND font_files ${file})
  endforeach()
  # A font made again packs the data again.
  set_property(TARGET chompcity APPEND PROPERTY LINK_DEPENDS ${font_files})
  # One worker for each of the game's threads (the ad network's worker, the
  # remote configuration's and the cross-promotion's downloads) is loaded
  # before main(): each loads the whole program, and six of them held the
  # start back. main() still waits for these three, because a start-up that
  # fails joins the ad network's thread before the page's thread has given
  # the browser a turn, which a worker made later would need. A fourth
  # thread at once gets a worker made then.
  set(thread_pool -sPTHREAD_POOL_SIZE=3)
  target_link_options(chompcity PRIVATE
    ${preload} ${thread_pool}
    -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1073741824
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -lidbfs.js -sENVIRONMENT=web,worker
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/cmake/web/Sdl2Needs.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[chomp_sdl2_needs]
    "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    -Wno-pthreads-mem-growth)
  set_target_properties(chompcity PROPERTIES SUFFIX ".js")
  target_sources(chompcity PRIVATE ${CMAKE_SOURCE_DIR}/apps/chompcity/web/WebProbe.cpp)
  add_custom_target(chomp_web_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html $<TARGET_FILE_DIR:chompcity>/index.html
    DEPENDS chompcity ${CMAKE_SOURCE_DIR}/web/index.html
    COMMENT "The page beside the program")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL chomp_web_app)
