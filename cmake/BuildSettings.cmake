# Build settings: secrets and identifiers that a release build overrides on
# the cmake command line (-DNAME=value). The values here are development
# defaults. They are compiled into one generated header and never logged.
set(CHOMP_BUNDLE_IDENTIFIER "com.orvane.chompcity" CACHE STRING "Application bundle identifier")
set(CHOMP_PRODUCT_NAME "Chomp City" CACHE STRING "Product name shown to players")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(chomp_build_settings INTERFACE)
target_include_directories(chomp_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
