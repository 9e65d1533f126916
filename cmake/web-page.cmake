# The browser page: shamble.html with its script, WebAssembly module and the preloaded assets.
set(web "${CMAKE_SOURCE_DIR}/web")
set_target_properties(shamble PROPERTIES SUFFIX ".html")
target_link_options(shamble PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMINIFY_HTML=0
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString"
  "-sEXPORTED_FUNCTIONS=_main,_shamble_page_report,_shamble_page_play_solution,_shamble_page_screen_point,_free"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json"
  "--shell-file=${web}/shell.html"
  "--pre-js=${web}/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
set_property(TARGET shamble APPEND PROPERTY LINK_DEPENDS
  "${web}/shell.html" "${web}/pre.js" "${web}/library-funcs.json" "${web}/package.py" "${web}/sw.js"
  "${web}/prover.js" "${CMAKE_SOURCE_DIR}/assets/icons/shamble.svg")
# The proof worker beside the page: a second copy of the game proves levels for the editor and
# for the level packs taken in (game/editor/ProofJob.cpp). Copied before the packaging below,
# which caches and compresses it with the rest.
add_custom_command(TARGET shamble POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web}/prover.js" "$<TARGET_FILE_DIR:shamble>/shamble-prover.js")
# After each link: the build's version and file sizes in the page, icons, the web app manifest,
# the offline worker, and gzip and brotli copies beside the files (web/package.py).
add_custom_command(TARGET shamble POST_BUILD
  COMMAND /usr/bin/python3 "${web}/package.py" "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}"
  COMMENT "Packaging the page" VERBATIM)
# A changed asset is repackaged on the next build.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET shamble APPEND PROPERTY LINK_DEPENDS ${web_assets})
