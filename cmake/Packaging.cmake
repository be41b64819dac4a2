# Debian packages, one for each install component that a folder declared
# with mivora_package_component(): `cpack -G DEB` in the build folder, after
# the build. Dependencies on shared libraries come from dpkg-shlibdeps, so
# the filter's package needs no Qt and the window's names the Qt it was
# built against.
set(CPACK_PACKAGE_NAME mivora-pinyin)
set(CPACK_PACKAGE_VENDOR "The Mivora Pinyin developers")
set(CPACK_PACKAGE_CONTACT "The Mivora Pinyin developers <developers@mivora.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

get_property(CPACK_COMPONENTS_ALL GLOBAL PROPERTY MIVORA_PACKAGE_COMPONENTS)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} key)
  get_property(CPACK_DEBIAN_${key}_PACKAGE_NAME GLOBAL PROPERTY MIVORA_PACKAGE_${key}_NAME)
  get_property(CPACK_DEBIAN_${key}_PACKAGE_SECTION GLOBAL PROPERTY MIVORA_PACKAGE_${key}_SECTION)
  get_property(CPACK_DEBIAN_${key}_DESCRIPTION GLOBAL PROPERTY MIVORA_PACKAGE_${key}_DESCRIPTION)
  get_property(CPACK_DEBIAN_${key}_PACKAGE_DEPENDS GLOBAL PROPERTY MIVORA_PACKAGE_${key}_DEPENDS)
  get_property(CPACK_DEBIAN_${key}_PACKAGE_RECOMMENDS GLOBAL PROPERTY MIVORA_PACKAGE_${key}_RECOMMENDS)
endforeach()

include(CPack)
