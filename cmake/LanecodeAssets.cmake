# The asset bundle: the repository's assets/ folder plus the DejaVu fonts of
# the system (never committed), staged into ${LANECODE_ASSET_DIR}. The target
# lanecode_assets re-stages whenever a source file is added, removed or
# changed; the staged folder is a copy, never edited by hand. The fonts are
# staged subset to the characters of the game (cmake/FontSubset.cmake) when
# pyftsubset is there; LANECODE_FONTS_SUBSET says whether they are.
set(LANECODE_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(LANECODE_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
set(LANECODE_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu fonts (fonts-dejavu-core)")
set(LANECODE_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)
find_program(LANECODE_PYFTSUBSET pyftsubset DOC "Font subsetter (Debian package fonttools)")
if(LANECODE_PYFTSUBSET)
  set(LANECODE_FONTS_SUBSET ON)
else()
  set(LANECODE_FONTS_SUBSET OFF)
  message(WARNING "pyftsubset is missing (Debian package fonttools): the fonts are staged whole. Run scripts/setup.sh")
endif()

function(lanecode_stage_assets)
  if(TARGET lanecode_assets)
    return()
  endif()
  set(fonts)
  foreach(font ${LANECODE_FONTS})
    if(NOT EXISTS ${LANECODE_FONT_DIR}/${font})
      message(FATAL_ERROR "${LANECODE_FONT_DIR}/${font} is missing (package fonts-dejavu-core): run scripts/setup.sh")
    endif()
    list(APPEND fonts ${LANECODE_FONT_DIR}/${font})
  endforeach()
  # CONFIGURE_DEPENDS: a file added to or removed from assets/ re-runs the glob.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  # The listing is part of the command, so a removed file changes the
  # command and re-stages (a shorter dependency list alone would not).
  string(MD5 listing "${sources}")
  add_custom_command(OUTPUT ${LANECODE_ASSET_STAMP}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/assets -DDEST=${LANECODE_ASSET_DIR}
            "-DFONTS=${fonts}" "-DSUBSETTER=${LANECODE_PYFTSUBSET}" -DSTAMP=${LANECODE_ASSET_STAMP} -DLISTING=${listing} -P ${PROJECT_SOURCE_DIR}/cmake/StageAssets.cmake
    DEPENDS ${sources} ${fonts} ${PROJECT_SOURCE_DIR}/cmake/StageAssets.cmake ${PROJECT_SOURCE_DIR}/cmake/FontSubset.cmake
    COMMENT "Staging the asset bundle in ${LANECODE_ASSET_DIR}"
    VERBATIM)
  add_custom_target(lanecode_assets ALL DEPENDS ${LANECODE_ASSET_STAMP})
endfunction()
