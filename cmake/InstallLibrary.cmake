# Install rules of the core library for the `dev` component: the static
# libraries of the core and of the encoding layer, their public headers under
# include/mivora-pinyin/pinyin/ (included as "pinyin/IMCode.h", with
# include/mivora-pinyin on the include path), the CMake package MivoraPinyin
# (targets MivoraPinyin::imcode and MivoraPinyin::encoding) and the
# pkg-config module mivora-pinyin. Included from pinyin/CMakeLists.txt, where
# both are made.
include(CMakePackageConfigHelpers)

mivora_package_component(dev
  PACKAGE libmivora-pinyin-dev
  SECTION libdevel
  SUMMARY "Chinese text to toneless Hanyu Pinyin - C++ library"
  DESCRIPTION "The conversion core of Mivora Pinyin and its UTF-8/GBK layer
as static libraries, built position-independent so that they also go into
shared objects, with their C++17 headers, a CMake package
(find_package(MivoraPinyin), targets MivoraPinyin::imcode and
MivoraPinyin::encoding) and a pkg-config module (mivora-pinyin).")

set(MIVORA_INCLUDE_SUBDIR mivora-pinyin)
set(MIVORA_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/MivoraPinyin)

# The headers install with their folder, pinyin/, below the file set's
# destination; that destination is the include root that consumers get,
# through INCLUDES also when their CMake predates file sets (3.23), so that
# the installed headers find each other as "pinyin/...".
install(TARGETS imcode imcode_encoding EXPORT MivoraPinyinTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  FILE_SET HEADERS
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${MIVORA_INCLUDE_SUBDIR}
    COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${MIVORA_INCLUDE_SUBDIR})
install(EXPORT MivoraPinyinTargets
  NAMESPACE MivoraPinyin::
  DESTINATION ${MIVORA_CMAKE_PACKAGE_DIR}
  COMPONENT dev)

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/MivoraPinyinConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/MivoraPinyinConfig.cmake
  INSTALL_DESTINATION ${MIVORA_CMAKE_PACKAGE_DIR}
  NO_SET_AND_CHECK_MACRO
  NO_CHECK_REQUIRED_COMPONENTS_MACRO)
# Until a 2.0 the interface only grows: any 1.x satisfies a request for 1.y
# with y up to x.
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/MivoraPinyinConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/MivoraPinyinConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/MivoraPinyinConfigVersion.cmake
  DESTINATION ${MIVORA_CMAKE_PACKAGE_DIR}
  COMPONENT dev)

# pkg-config computes the paths from the .pc file's own place, so that a
# prefix given only at install time (cmake --install --prefix) comes out
# right; folders set as absolute paths are taken as they are.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(MIVORA_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  set(MIVORA_PC_PREFIX "\${pcfiledir}")
  string(REPLACE "/" ";" pc_dir_steps "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  foreach(step IN LISTS pc_dir_steps)
    string(APPEND MIVORA_PC_PREFIX "/..")
  endforeach()
endif()
foreach(kind IN ITEMS LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(MIVORA_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(MIVORA_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/mivora-pinyin.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/mivora-pinyin.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/mivora-pinyin.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT dev)
