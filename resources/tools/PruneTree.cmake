# Removes from the built resource tree the files that no rule makes any more (a source deleted or
# renamed, a picture line dropped), so the tree holds exactly what a fresh build would and the
# resource check sees no stale file.
#   cmake -DROOT=<built root> -DMADE=<list> -DPICTURES=<list> -P PruneTree.cmake
# MADE lists the copied and built files, PICTURES the placeholder pictures (the writer's stamp),
# each a path under ROOT a line.
file(STRINGS "${MADE}" made)
file(STRINGS "${PICTURES}" pictures)
set(keep ${made} ${pictures})
file(GLOB_RECURSE present RELATIVE "${ROOT}" "${ROOT}/datas/*")
foreach(file IN LISTS present)
  list(FIND keep "${file}" at)
  if(at EQUAL -1)
    message(STATUS "resources: removing ${file}, which no source makes any more")
    file(REMOVE "${ROOT}/${file}")
  endif()
endforeach()
