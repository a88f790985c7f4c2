# The Debian package, made by CPack from the install rules (cmake/Install.cmake):
#   scripts/package          a Release build of the programs, then pelik_VERSION_ARCH.deb
# dpkg-shlibdeps names the libraries the programs link (libpng, the C++ runtime) as
# dependencies, so that `apt-get install ./pelik_*.deb` brings them in; SDL and the X client
# library, which the tracker loads when it opens a window, are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelik)
set(CPACK_PACKAGE_VENDOR "The PELIK developers")
set(CPACK_PACKAGE_CONTACT "The PELIK developers <pelik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satellite tracker for radio amateurs")
set(CPACK_PACKAGE_DESCRIPTION
    "PELIK shows amateur radio satellites moving over a world or regional\n\
map, with the selected satellite's ground track, range circle, azimuth\n\
and elevation from the station, transponder mode and Doppler shift, and\n\
points an antenna rotator at it (simulated, printer-port or hamlib\n\
rotctld). ELCONV converts NASA two-line element sets into its element\n\
file; pelik-calc prints what the tracker computes, for scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pelik-update fetches with libcurl, which finds the system's CA store.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libx11-6, libcurl4, ca-certificates")
# rotctld, for a network rotator (Rotator=rotctld:HOST:PORT), comes with hamlib's utilities.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

include(CPack)
