# `cpack` in a desktop build makes spotdiff_<version>_<arch>.deb of what `cmake --install` puts
# under /usr. Its Depends are the runtime packages of the libraries the program links, as
# dpkg-shlibdeps finds them (libsdl2-2.0-0, libsdl2-mixer-2.0-0, libpixman-1-0, ...).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spotdiff)
set(CPACK_PACKAGE_VENDOR "The Spot the Difference developers")
set(CPACK_PACKAGE_CONTACT "The Spot the Difference developers <spotdiff@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spot-the-difference puzzle game")
# Lines of the long description stay within 80 columns (lintian counts them).
set(CPACK_PACKAGE_DESCRIPTION "Two copies of a picture stand side by side: find the objects
missing from the right one against the clock. Twenty levels, eleven languages,
six powers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
