# cmake -DSOURCE=icon.svg -DOUTPUT=icon-maskable.svg -P icon_variant.cmake
# Writes the maskable variant of the icon: the scene without its rounded
# frame, shrunk into the central 80 % that every launcher mask keeps, its
# backdrop reaching the edges. The icon marks its scene group for this.
file(READ ${SOURCE} icon)
set(frame [[clip-path="url(#frame)"]])
string(FIND "${icon}" "${frame}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "icon_variant: ${SOURCE} has no scene group clipped by #frame")
endif()
string(REPLACE "${frame}" [[transform="translate(51.2 51.2) scale(0.8)"]] maskable "${icon}")
file(WRITE ${OUTPUT}.tmp "${maskable}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
