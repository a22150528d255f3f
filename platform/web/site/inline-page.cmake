# cmake -DPAGE=index.html -DSTYLE=quorby.css -DSCRIPTS="quorby-page.js;quorby.js" -DOUT=site/index.html -P inline-page.cmake
# Writes the page with its style sheet and its scripts inside it: each as a separate file would be one
# more request between the page's arrival and the program's start, and so the first paint. A script keeps
# its tag's other attributes (an id names the program's loader for the tests that replace it).
file(READ ${PAGE} page)
file(READ ${STYLE} style)
string(REPLACE "<link rel=\"stylesheet\" href=\"quorby.css\">" "<style>\n${style}</style>" page "${page}")
foreach(script IN LISTS SCRIPTS)
  get_filename_component(name ${script} NAME)
  string(REGEX MATCH "<script src=\"${name}\"[^>]*></script>" tag "${page}")
  if(tag STREQUAL "")
    message(FATAL_ERROR "${PAGE} has no <script src=\"${name}\"> to put ${name} in place of")
  endif()
  string(REPLACE " src=\"${name}\"" "" open "${tag}")
  string(REPLACE "</script>" "" open "${open}")
  file(READ ${script} code)
  string(TOLOWER "${code}" lower)
  string(FIND "${lower}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${name} contains \"</script\", which would end its inline script early")
  endif()
  string(REPLACE "${tag}" "${open}\n${code}</script>" page "${page}")
endforeach()
file(WRITE ${OUT} "${page}")
