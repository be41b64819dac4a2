# The manual page pinyin(1): help2man writes it from what the built filter
# says to --help and --version, and adds the examples of pinyin.h2m. It is
# remade whenever the filter is, so it never tells of options that are gone.
# Sets PINYIN_MAN_PAGE to the compressed page, as Debian installs pages.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT HELP2MAN OR NOT GZIP)
  message(FATAL_ERROR
    "The manual page of pinyin needs help2man and gzip (Debian: help2man, "
    "gzip); or configure with -DMIVORA_INSTALL=OFF to build without the "
    "install rules.")
endif()

set(man_source ${CMAKE_CURRENT_BINARY_DIR}/pinyin.1)
set(PINYIN_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/pinyin.1.gz)
add_custom_command(
  OUTPUT ${man_source} ${PINYIN_MAN_PAGE}
  COMMAND ${HELP2MAN} --no-info --section=1
          "--name=convert Chinese text to toneless Hanyu Pinyin"
          --include=${CMAKE_CURRENT_SOURCE_DIR}/pinyin.h2m
          --output=${man_source} $<TARGET_FILE:pinyin>
  # -n: no name or time stamp in the archive, so a rebuild gives the same
  # bytes; -k keeps pinyin.1 beside it for the render check.
  COMMAND ${GZIP} -9 -n -k -f ${man_source}
  DEPENDS pinyin ${CMAKE_CURRENT_SOURCE_DIR}/pinyin.h2m
  COMMENT "Writing the manual page pinyin(1)"
  VERBATIM)
add_custom_target(pinyin_man_page ALL DEPENDS ${PINYIN_MAN_PAGE})
