# cmake -DSITE=dir -DSOURCE=web -DFILES="a;b;c" -P stamp_site.cmake
# Names the build and writes the two files that carry its name: the page
# (index.html, which asks for every file with ?v=<build>) and the service
# worker (sw.js, with its cache named from the build and the SHA-256 of every
# file it keeps). The build name is a hash of the other files and of both
# templates, so any change of the site gives a new name and a new cache.
set(lines)
foreach(name ${FILES})
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "stamp_site: ${SITE}/${name} was not built")
  endif()
  file(SHA256 ${SITE}/${name} hash)
  list(APPEND lines "${name} ${hash}")
endforeach()
foreach(template index.html sw.js)
  file(SHA256 ${SOURCE}/${template} hash)
  list(APPEND lines "template/${template} ${hash}")
endforeach()
list(JOIN lines "\n" listing)
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 LANECODE_BUILD)

configure_file(${SOURCE}/index.html ${SITE}/index.html.tmp @ONLY)
file(SHA256 ${SITE}/index.html.tmp page_hash)
set(entries "  { \"path\": \"index.html\", \"sha256\": \"${page_hash}\" }")
foreach(name ${FILES})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND entries ",\n  { \"path\": \"${name}\", \"sha256\": \"${hash}\" }")
endforeach()
set(LANECODE_FILES "[\n${entries}\n]")
configure_file(${SOURCE}/sw.js ${SITE}/sw.js.tmp @ONLY)
# The worker last: a browser that sees the new worker finds the new page.
file(RENAME ${SITE}/index.html.tmp ${SITE}/index.html)
file(RENAME ${SITE}/sw.js.tmp ${SITE}/sw.js)
# For deployment tools and tests: the build's name and the files it keeps.
list(JOIN FILES "\", \"" names)
file(WRITE ${SITE}/site.json "{ \"build\": \"${LANECODE_BUILD}\", \"files\": [\"index.html\", \"${names}\"] }\n")
message(STATUS "web site build ${LANECODE_BUILD}")
