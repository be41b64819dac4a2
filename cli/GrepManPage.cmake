# The manual page pinyin-grep(1), made by help2man from the built program's
# --help and --version with the text and examples of pinyin-grep.h2m, as
# ManPage.cmake makes pinyin(1). Sets PINYIN_GREP_MAN_PAGE.
set(grep_man_source ${CMAKE_CURRENT_BINARY_DIR}/pinyin-grep.1)
set(PINYIN_GREP_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/pinyin-grep.1.gz)
add_custom_command(
  OUTPUT ${grep_man_source} ${PINYIN_GREP_MAN_PAGE}
  COMMAND ${HELP2MAN} --no-info --section=1
          "--name=search Chinese text by pinyin"
          --include=${CMAKE_CURRENT_SOURCE_DIR}/pinyin-grep.h2m
          --output=${grep_man_source} $<TARGET_FILE:pinyin-grep>
  COMMAND ${GZIP} -9 -n -k -f ${grep_man_source}
  DEPENDS pinyin-grep ${CMAKE_CURRENT_SOURCE_DIR}/pinyin-grep.h2m
  COMMENT "Writing the manual page pinyin-grep(1)"
  VERBATIM)
add_custom_target(pinyin_grep_man_page ALL DEPENDS ${PINYIN_GREP_MAN_PAGE})
