# Replaces every file below DIR whose bytes are those of a file met earlier
# (in sorted order of their paths) with a relative symbolic link to that
# file, so that content the demo editions share is installed once. Each
# edition stays an ordinary installation directory: the program opens the
# link as the file.
#
#   cmake -DDIR=<directory> -P link_identical_files.cmake
if(NOT IS_DIRECTORY "${DIR}")
  message(FATAL_ERROR "link_identical_files: \"${DIR}\" is no directory")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${DIR}" "${DIR}/*")
list(SORT files)
set(linked 0)
foreach(file IN LISTS files)
  if(IS_SYMLINK "${DIR}/${file}")
    continue()
  endif()
  file(SIZE "${DIR}/${file}" size)
  file(SHA256 "${DIR}/${file}" hash)
  set(key "${hash}_${size}")
  if(NOT DEFINED first_${key})
    set(first_${key} "${file}")
    continue()
  endif()
  get_filename_component(from "${DIR}/${file}" DIRECTORY)
  file(RELATIVE_PATH target "${from}" "${DIR}/${first_${key}}")
  file(REMOVE "${DIR}/${file}")
  file(CREATE_LINK "${target}" "${DIR}/${file}" SYMBOLIC)
  math(EXPR linked "${linked} + 1")
endforeach()
message(STATUS "Linked ${linked} files identical to others below ${DIR}")
