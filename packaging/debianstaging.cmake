# Run by CPack on its staging folder before the package is made, to finish
# the files as Debian's own packaging tools would: manual pages compressed
# (gzip -9n, no time stamp), whichever folder installed them and in every
# language (share/man/man1, share/man/zh_CN/man1), and the compiler's notes
# taken out of the stripped programs.
file(GLOB_RECURSE manual_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]"
                               "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*/man*/*.[1-9]")
foreach(page ${manual_pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${page}")
  endif()
endforeach()

file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/libexec/lumvo/*")
foreach(program ${programs})
  execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note "${program}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot remove the compiler's notes from ${program}")
  endif()
endforeach()
