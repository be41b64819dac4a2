# The install components, each of which `cpack -G DEB` turns into a Debian
# package of its own (cmake/Packaging.cmake). A folder that installs
# something declares its component here with mivora_package_component(),
# next to its install rules; cmake --install --component NAME installs one.

# Debian wants the licence in /usr/share/doc/PACKAGE/copyright, in every
# package: the project's licence followed by the third-party notices.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE mivora_licence)
file(READ ${PROJECT_SOURCE_DIR}/NOTICE mivora_notices)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/copyright
  CONTENT "${mivora_licence}\n\n${mivora_notices}" @ONLY)

# mivora_package_component(COMPONENT PACKAGE name SECTION section
#   SUMMARY "one line" DESCRIPTION "a paragraph"
#   [DEPENDS debian-deps] [RECOMMENDS debian-deps])
# Declares an install component and the Debian package made of it. Library
# dependencies are found by dpkg-shlibdeps; DEPENDS adds the others, in the
# syntax of a Debian control field.
function(mivora_package_component component)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
    "PACKAGE;SECTION;SUMMARY;DESCRIPTION;DEPENDS;RECOMMENDS" "")
  if(NOT arg_PACKAGE OR NOT arg_SUMMARY OR NOT arg_DESCRIPTION)
    message(FATAL_ERROR "mivora_package_component(${component}): "
      "PACKAGE, SUMMARY and DESCRIPTION are required")
  endif()
  set_property(GLOBAL APPEND PROPERTY MIVORA_PACKAGE_COMPONENTS ${component})
  string(TOUPPER ${component} key)
  set_property(GLOBAL PROPERTY MIVORA_PACKAGE_${key}_NAME ${arg_PACKAGE})
  set_property(GLOBAL PROPERTY MIVORA_PACKAGE_${key}_SECTION ${arg_SECTION})
  set_property(GLOBAL PROPERTY MIVORA_PACKAGE_${key}_DESCRIPTION
    "${arg_SUMMARY}\n${arg_DESCRIPTION}")
  set_property(GLOBAL PROPERTY MIVORA_PACKAGE_${key}_DEPENDS "${arg_DEPENDS}")
  set_property(GLOBAL PROPERTY MIVORA_PACKAGE_${key}_RECOMMENDS "${arg_RECOMMENDS}")
  install(FILES ${PROJECT_BINARY_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${arg_PACKAGE}
    COMPONENT ${component})
endfunction()
