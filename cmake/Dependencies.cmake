# Every outside library the project links, found once here.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest)
# Bullet ships a pkg-config file on Debian; its CMake config is unreliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Window, input, audio and message boxes; fonts; drawing; screenshots.
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# Only to quiet the sound library's own messages; SDL plays through it.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# Finds a font for the characters the interface font lacks (CJK, symbols).
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(PNG REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
# Remote configuration and other downloads.
find_package(CURL REQUIRED)
# Desktop notifications go over D-Bus with GLib's GDBus.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
