# Copies the shipped files from SRC into the program folder DEST.
# The manual and licence notices are the program's own and are refreshed;
# everything else (database, settings, maps) is the user's once it is there and
# is copied only when missing.
file(MAKE_DIRECTORY "${DEST}")
file(GLOB shipped LIST_DIRECTORIES false "${SRC}/*")
foreach(src ${shipped})
  get_filename_component(name "${src}" NAME)
  set(dest "${DEST}/${name}")
  if(name STREQUAL "readme.txt" OR name MATCHES "^LICENSE" OR name MATCHES "-LICENSE")
    file(COPY_FILE "${src}" "${dest}" ONLY_IF_DIFFERENT)
  elseif(NOT EXISTS "${dest}")
    file(COPY_FILE "${src}" "${dest}")
  endif()
endforeach()
