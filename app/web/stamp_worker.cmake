# Writes the site's service worker from its template: the version stamp is a hash of every file the worker
# caches, so any change of the app or its content makes a new worker, which the browser installs as an update.
# -DSITE=<site folder> -DTEMPLATE=<sw.js> -DFILES=<names, comma-separated>
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(name ${FILES})
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${hash}")
  string(APPEND quoted "\"${name}\", ")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${TEMPLATE}" text)
string(REPLACE "@STARCOUNT_SITE_VERSION@" "${version}" text "${text}")
string(REPLACE "@STARCOUNT_SITE_FILES@" "${quoted}" text "${text}")
file(WRITE "${SITE}/sw.js.new" "${text}")
file(COPY_FILE "${SITE}/sw.js.new" "${SITE}/sw.js" ONLY_IF_DIFFERENT)
file(REMOVE "${SITE}/sw.js.new")
