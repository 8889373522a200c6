# Build settings: secrets and identifiers that a release build overrides on
# the cmake command line (-DNAME=value). The values here are development
# defaults. They are compiled into one generated header and never logged.
set(CHOMP_BUNDLE_IDENTIFIER "com.orvane.chompcity" CACHE STRING "Application bundle identifier")
set(CHOMP_PRODUCT_NAME "Chomp City" CACHE STRING "Product name shown to players")


# Storage secrets. The object files and the preference entries written by an
# installation can be read back only with the same three values, so a release
# keeps them fixed once shipped.
set(CHOMP_STORAGE_PASSWORD "UlE3~HwuJ?q^!mQA*Cf#" CACHE STRING "Object storage password (20 characters)")
set(CHOMP_PREFS_PASSWORD "WQgF5F1UeOlBvfymcsjKO55V" CACHE STRING "Preference password (24 letters and digits)")
set(CHOMP_PREFS_SALT "vrFcsGo3YpeO6EG2ZJVhMGSv" CACHE STRING "Preference salt (24 letters and digits)")

# Analytics identifiers handed to the outside services.
set(CHOMP_TENJIN_API_KEY "DK7Z8AY1ZGQIGY9ITCBD0PNW46NSTTJA" CACHE STRING "Tenjin API key (32 upper-case letters and digits)")
set(CHOMP_FACEBOOK_APP_ID "2641380123853890" CACHE STRING "Facebook app id of this game")
set(CHOMP_DEMO_FACEBOOK_APP_ID "1313150577324112" CACHE STRING "Facebook app id of the studio's demo app")
set(CHOMP_DEMO_BUNDLE_ID "com.orvane.demo" CACHE STRING "Bundle identifier of the studio's demo app")

# Addresses shown to players: the privacy policy, and the feedback mail
# address ({0} becomes the bundle identifier).
set(CHOMP_PRIVACY_POLICY_URL "https://orvane.games/privacy" CACHE STRING "Privacy policy address")
set(CHOMP_FEEDBACK_ADDRESS "feedback+{0}@orvane.games" CACHE STRING "Feedback mail address template")
# Where cross-promotion impressions and clicks are tracked ({tracker} in the promotion asset). A
# development build points at a closed local port, so nothing leaves the machine; a release sets the studio's.
set(CHOMP_PROMOTION_TRACKER_URL "http://127.0.0.1:9/track" CACHE STRING "Cross-promotion tracking address")
set(CHOMP_ADMOB_PUBLISHER_ID "pub-0000000000000000" CACHE STRING "AdMob publisher id")
# Advertising. The mediation SDK key identifies the studio's account to the
# ad network; the desktop build stands in for this phone platform when it
# picks its ad units.
set(CHOMP_APPLOVIN_SDK_KEY "Xq3v8Lk2Tz9Rb4Nw7Hc1Pd6Fj0Gm5Ys8Ua2Ve3Wi4Ox5Qb6Rc7Sd8Te9Uf0Vg1Wh2Xi3Yj4Zk5Al6Bm7C_n-Dp"
    CACHE STRING "Ad mediation SDK key (86 letters, digits, - and _)")
set(CHOMP_STAND_IN_PLATFORM "Android" CACHE STRING "Phone platform the desktop build reports: Android or IPhonePlayer")

# Where the game reads its data: the source tree's assets/ folder, or in the
# browser the folder the page's data package unpacks to.
set(CHOMP_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of the game's assets at run time")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(chomp_build_settings INTERFACE)
target_include_directories(chomp_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
