# cmake -DPAGE=index.html -DSTYLE=quorby.css -DOUT=site/index.html -P inline-style.cmake
# Writes the page with its style sheet inside it: a separate sheet would hold the page's script, and so
# the first paint, until it has loaded.
file(READ ${PAGE} page)
file(READ ${STYLE} style)
string(REPLACE "<link rel=\"stylesheet\" href=\"quorby.css\">" "<style>\n${style}</style>" page "${page}")
file(WRITE ${OUT} "${page}")
