# cmake -DDIR=<page folder> -DTEMPLATE=<sw.js.in> -P WriteServiceWorker.cmake
# Writes DIR/sw.js with the fingerprint of the files it caches.
set(hashes "")
foreach(name index.html bottlelift.js bottlelift.wasm bottlelift.data manifest.webmanifest)
  file(SHA256 ${DIR}/${name} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 BUILD_HASH "${hashes}")
string(SUBSTRING ${BUILD_HASH} 0 16 BUILD_HASH)
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
