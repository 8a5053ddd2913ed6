# Writes the index of pictures (engine/resources/asset_index.h): every .svg and .png under
# ROOT, one path a line relative to ROOT, sorted, into OUT; the file is replaced only when
# its content changes. Run at every build:
#   cmake -DROOT=assets -DOUT=build/assets/asset-index.txt -P tools/asset_index.cmake
if(NOT ROOT OR NOT OUT)
  message(FATAL_ERROR "asset_index.cmake needs -DROOT=<asset folder> -DOUT=<index file>")
endif()
file(GLOB_RECURSE pictures RELATIVE "${ROOT}" "${ROOT}/*.svg" "${ROOT}/*.png")
list(SORT pictures)
list(JOIN pictures "\n" text)
file(WRITE "${OUT}.tmp" "${text}\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
