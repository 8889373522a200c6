# Every outside library the project links, found once here.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest)
# Bullet ships a pkg-config file on Debian; its CMake config is unreliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
