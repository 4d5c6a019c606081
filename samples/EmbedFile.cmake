# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<function> -P EmbedFile.cmake
# Writes a C++ source whose function answers the input file's bytes, so that the program
# carries the file inside it.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," body "${bytes}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n" body "${body}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; edit that file instead.\n"
  "#include <string_view>\n\n"
  "namespace ky::shell {\n\n"
  "static const char kBytes[] = {\n${body}};\n\n"
  "std::string_view ${SYMBOL}() { return std::string_view(kBytes, ${size}); }\n\n"
  "}  // namespace ky::shell\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
