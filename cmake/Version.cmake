# The version of the build, from project(VERSION), as one generated header that every program
# and the About dialog include (target pelik_version, header "version/Version.h").
# PELIK_RELEASE_DATE is the month of this version, shown next to it in the About dialog.
set(PELIK_RELEASE_DATE "December 2026")
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in
               ${PROJECT_BINARY_DIR}/generated/version/Version.h @ONLY)
add_library(pelik_version INTERFACE)
target_include_directories(pelik_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
