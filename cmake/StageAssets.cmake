# cmake -DSOURCE=dir -DDEST=dir -DFONTS=a;b -DSTAMP=file -P StageAssets.cmake
# Rebuilds DEST from scratch so that a file removed from SOURCE leaves the
# bundle too. Placeholder files (.gitkeep) are not part of the bundle.
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST}/fonts)
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(rel ${files})
  get_filename_component(name ${rel} NAME)
  if(name STREQUAL ".gitkeep")
    continue()
  endif()
  get_filename_component(dir ${rel} DIRECTORY)
  file(COPY ${SOURCE}/${rel} DESTINATION ${DEST}/${dir})
endforeach()
foreach(font ${FONTS})
  file(COPY ${font} DESTINATION ${DEST}/fonts)
endforeach()
file(TOUCH ${STAMP})
