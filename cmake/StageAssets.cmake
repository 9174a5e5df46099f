# cmake -DSOURCE=dir -DDEST=dir -DFONTS=a;b -DSUBSETTER=pyftsubset -DSTAMP=file -P StageAssets.cmake
# Rebuilds DEST from scratch so that a file removed from SOURCE leaves the
# bundle too. Placeholder files (.gitkeep) are not part of the bundle.
# The fonts are subset to the characters the game can show (FontSubset.cmake)
# under their own names; without SUBSETTER they are staged whole, which
# works but adds some 700 KB to the compressed web download.
include(${CMAKE_CURRENT_LIST_DIR}/FontSubset.cmake)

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

# The tables as staged: exactly the texts the bundle can show.
file(GLOB tables ${DEST}/localization/*.tsv)
if(NOT SUBSETTER)
  message(WARNING "pyftsubset is missing (Debian package fonttools): the fonts are staged whole. Run scripts/setup.sh")
endif()
foreach(font ${FONTS})
  get_filename_component(name ${font} NAME)
  if(SUBSETTER)
    lanecode_subset_font(${font} ${DEST}/fonts/${name} ${SUBSETTER} "${tables}")
  else()
    file(COPY ${font} DESTINATION ${DEST}/fonts)
  endif()
endforeach()
file(TOUCH ${STAMP})
