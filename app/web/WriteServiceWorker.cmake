# cmake -DDIR=<page folder> -DWEB=<app/web> -P WriteServiceWorker.cmake
# Writes DIR/index.html with the sizes of the files it downloads, DIR/sw.js with the
# fingerprint of the files it caches, and beside each text or binary file a brotli (.br) and
# a gzip (.gz) copy, which the server sends to a browser that takes them.
file(SIZE ${DIR}/bottlelift.wasm WASM_BYTES)
file(SIZE ${DIR}/bottlelift.data DATA_BYTES)
configure_file(${WEB}/index.html ${DIR}/index.html @ONLY)
set(hashes "")
foreach(name index.html bottlelift.js bottlelift.wasm bottlelift.data manifest.webmanifest)
  file(SHA256 ${DIR}/${name} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 BUILD_HASH "${hashes}")
string(SUBSTRING ${BUILD_HASH} 0 16 BUILD_HASH)
configure_file(${WEB}/sw.js.in ${DIR}/sw.js @ONLY)
foreach(name index.html bottlelift.js bottlelift.wasm bottlelift.data manifest.webmanifest sw.js)
  execute_process(COMMAND brotli --force --best --no-copy-stat --output=${DIR}/${name}.br ${DIR}/${name}
                  RESULT_VARIABLE br_failed)
  execute_process(COMMAND gzip --force --best --no-name --keep ${DIR}/${name}
                  RESULT_VARIABLE gz_failed)
  if(br_failed OR gz_failed)
    message(FATAL_ERROR "${name} could not be compressed: run scripts/install-deps")
  endif()
endforeach()
