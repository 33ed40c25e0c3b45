# `cpack` in the build folder makes a Debian package. Its dependencies are read off the libraries
# the executables link (dpkg-shlibdeps), so installing it with apt brings all of them.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lagrange-lab)
set(CPACK_PACKAGE_VENDOR "Lagrange Lab developers")
set(CPACK_PACKAGE_CONTACT "Lagrange Lab developers <lagrange-lab@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lagrange interpolation laboratory in x87 extended precision")
# One string: set() with several would join them with ";", which would start the lines of the
# package's description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Lagrange Lab interpolates a fixed test function on [0, 2] with the Lagrange polynomial of\n"
    "degree N on N + 1 equidistant nodes, evaluates it in two computational forms in 80-bit\n"
    "extended precision, and draws the function and both interpolants on one chart. At high\n"
    "degrees the interpolation amplifies the rounding: the interpolants swing away from the\n"
    "function and the two forms drift apart. An errors window splits each sample's error exactly\n"
    "into method, data and rounding parts; Chebyshev nodes, the barycentric form and IEEE double\n"
    "or single arithmetic can be chosen instead. lagrange-sample prints the same points as CSV\n"
    "without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and buttons speak Russian from its translations, which no library links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# The Python module links no library dpkg-shlibdeps could read its needs off: it runs in the
# python3 it was built for, with NumPy.
# (python/CMakeLists.txt says which, where it builds the module).
if(LAB_PYTHON_PACKAGE_DEPENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${LAB_PYTHON_PACKAGE_DEPENDS}")
endif()
# The window names Liberation Sans first for its fonts; any other sans serif font also works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)

include(CPack)
