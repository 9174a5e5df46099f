# lanecode_subset_font(SOURCE DEST SUBSETTER TEXTS): writes to DEST the font
# SOURCE cut down to what the game can show, with pyftsubset (SUBSETTER):
# the fixed character set below plus every character of the text files TEXTS
# (the localization tables), so a new translation never loses its glyphs.
# Only what stb_truetype reads survives: outlines, metrics, the character map
# and the pair kerning of GPOS (stb prefers GPOS over the legacy kern table,
# so that one goes). Hinting goes too: stb_truetype rasterises unhinted.
# A subsetter that fails stops the build: a half-written font must not ship.

# Printable ASCII, Latin-1 Supplement (the renderer bakes both into its atlas),
# Latin Extended-A; no-break and narrow no-break spaces and the thin space
# (French punctuation), en and em dashes, curly and low quotes, single
# guillemets, bullet, ellipsis; the multiplication sign is in Latin-1.
# U+FFFD is what the UTF-8 decoder yields for malformed text.
set(LANECODE_FONT_CODE_POINTS
  U+0020-007E U+00A0-00FF U+0100-017F
  U+2009 U+2013 U+2014 U+2018 U+2019 U+201A U+201C U+201D U+201E
  U+2022 U+2026 U+202F U+2039 U+203A U+FFFD)

function(lanecode_subset_font source dest subsetter texts)
  list(JOIN LANECODE_FONT_CODE_POINTS "," code_points)
  set(text_args)
  foreach(text ${texts})
    list(APPEND text_args --text-file=${text})
  endforeach()
  execute_process(
    COMMAND ${subsetter} ${source} --output-file=${dest} --unicodes=${code_points} ${text_args}
            --layout-features=kern --no-hinting --drop-tables+=GSUB,GDEF,MATH,FFTM,gasp
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS ${dest})
    file(REMOVE ${dest})
    message(FATAL_ERROR "pyftsubset could not subset ${source} (status ${status}): ${errors}")
  endif()
  if(errors)
    message(WARNING "pyftsubset on ${source}: ${errors}")
  endif()
endfunction()
