# Writes a C++ source that holds the map data assets as byte arrays, with the table that
# MapData.h declares. Run at build time as
#   cmake -DINPUT_DIR=<folder of the .bin files> -DOUTPUT=<file.cpp> -DNAMES=<a;b;...> -P EmbedMapData.cmake
# It uses nothing but CMake itself.
if(NOT INPUT_DIR OR NOT OUTPUT OR NOT NAMES)
  message(FATAL_ERROR "EmbedMapData.cmake needs INPUT_DIR, OUTPUT and NAMES")
endif()

set(body "// Generated from the .bin files of src/resources/mapdata by EmbedMapData.cmake.\n")
string(APPEND body "// Do not edit: regenerate the assets with tools/mapdata instead.\n")
string(APPEND body "#include \"resources/mapdata/MapData.h\"\n\nnamespace {\n\n")
set(table "")
foreach(name IN LISTS NAMES)
  set(path "${INPUT_DIR}/${name}.bin")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "map data asset ${path} is missing")
  endif()
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Sixteen bytes a line keeps the generated file readable and quick to compile.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "alignas(2) static const unsigned char k${name}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "    {\"${name}\", k${name}, ${size}u},\n")
endforeach()
string(APPEND body "const MapDataAsset kAssets[] = {\n${table}};\n\n} // namespace\n\n")
string(APPEND body "const MapDataAsset* MapDataAssets(int* count) {\n")
string(APPEND body "    *count = static_cast<int>(sizeof kAssets / sizeof kAssets[0]);\n")
string(APPEND body "    return kAssets;\n}\n")

# Rewrite only on change, so that a rebuild without new assets compiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL body)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${body}")
