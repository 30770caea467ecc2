# The WebAssembly build (emcmake cmake): the core, the headless runner for
# node, the engine of the web page, and the page itself as a static site in
# site/. scripts/build-web.sh configures and builds it in build-web/.
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndCommon.cmake)

set(OSTRIMAR_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=8MB)

# The headless runner under node, reading and writing the real folders.
target_link_options(ostrimar-headless PRIVATE ${OSTRIMAR_WEB_COMMON_LINK}
  -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(ostrimar-headless PROPERTIES SUFFIX ".js")

# The load benchmark, natively and here alike (bench/bench_load_web.sh).
add_executable(bench_load_timing bench/bench_load_timing.cpp)
target_include_directories(bench_load_timing PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_load_timing PRIVATE ostrimar_headless_host)
target_link_options(bench_load_timing PRIVATE ${OSTRIMAR_WEB_COMMON_LINK}
  -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(bench_load_timing PROPERTIES SUFFIX ".js")

# The page's engine: an ES module the page imports, with Asyncify for the two
# modal dialogs. The page keeps the game folders in IndexedDB itself, one file
# at a time. Optimised for size: it is the bulk of a first visit.
add_library(ostrimar_web_session STATIC src/ui/web/web_host.cpp src/ui/web/web_session.cpp)
target_link_libraries(ostrimar_web_session PUBLIC ostrimar_core)
set(OSTRIMAR_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(ostrimar-web src/ui/web/web_main.cpp)
target_link_libraries(ostrimar-web PRIVATE ostrimar_web_session)
target_link_options(ostrimar-web PRIVATE ${OSTRIMAR_WEB_COMMON_LINK} -Os
  -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createOstrimar
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8")
set_target_properties(ostrimar-web PROPERTIES SUFFIX ".mjs"
  RUNTIME_OUTPUT_DIRECTORY ${OSTRIMAR_SITE})

# The static files of the page and the bundled game beside the engine. The
# service worker is written last, with a version made of the other files'
# hashes, so that a new build replaces the cached site on the next start.
file(GLOB OSTRIMAR_WEB_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html
  ${PROJECT_SOURCE_DIR}/web/*.css ${PROJECT_SOURCE_DIR}/web/*.js ${PROJECT_SOURCE_DIR}/web/*.svg
  ${PROJECT_SOURCE_DIR}/web/*.webmanifest)
list(FILTER OSTRIMAR_WEB_FILES EXCLUDE REGEX "/sw\\.js$")
set(site_outputs "")
foreach(file IN LISTS OSTRIMAR_WEB_FILES)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${OSTRIMAR_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${OSTRIMAR_SITE}/${name} DEPENDS ${file})
  list(APPEND site_outputs ${OSTRIMAR_SITE}/${name})
endforeach()
add_custom_command(OUTPUT ${OSTRIMAR_SITE}/games/ostrimar.vmr
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/games/ostrimar/ostrimar.vmr
    ${OSTRIMAR_SITE}/games/ostrimar.vmr
  DEPENDS ${PROJECT_SOURCE_DIR}/games/ostrimar/ostrimar.vmr)
foreach(size 128 256 512)
  add_custom_command(OUTPUT ${OSTRIMAR_SITE}/icons/${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/icons/${size}/cz.ostrimar.Ostrimar.png
      ${OSTRIMAR_SITE}/icons/${size}.png
    DEPENDS ${PROJECT_SOURCE_DIR}/data/icons/${size}/cz.ostrimar.Ostrimar.png)
  list(APPEND site_outputs ${OSTRIMAR_SITE}/icons/${size}.png)
endforeach()
list(APPEND site_outputs ${OSTRIMAR_SITE}/games/ostrimar.vmr)
add_custom_command(OUTPUT ${OSTRIMAR_SITE}/sw.js ${OSTRIMAR_SITE}/precompressed.stamp
  COMMAND ${CMAKE_COMMAND} -DSITE=${OSTRIMAR_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js
    -P ${CMAKE_CURRENT_LIST_DIR}/WebSite.cmake
  DEPENDS ${site_outputs} ostrimar-web ${PROJECT_SOURCE_DIR}/web/sw.js
    ${CMAKE_CURRENT_LIST_DIR}/WebSite.cmake)
add_custom_target(web-site ALL DEPENDS ${site_outputs} ${OSTRIMAR_SITE}/sw.js
  ${OSTRIMAR_SITE}/precompressed.stamp)
