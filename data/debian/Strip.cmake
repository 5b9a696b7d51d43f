# Run by CPack on its staging folder before packing: strips the program and its window's module as
# Debian's dh_strip does, dropping the symbols and the .comment and .note sections that nothing
# needs at run time.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/lib/morvane/*/*.so)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_MORVANE_STRIP} --remove-section=.comment --remove-section=.note
                          --strip-unneeded ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
