# Writes Debian's machine-readable copyright file: the template with both
# licence texts folded in as continuation lines (" ." for an empty line).
#   cmake -DTEMPLATE=... -DMIT=... -DCC_BY_SA=... -DHOST=... -DOUTPUT=... -P copyright.cmake
function(license_lines file out)
    file(READ "${file}" text)
    string(STRIP "${text}" text)
    string(REPLACE "\r" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

license_lines("${MIT}" MIT_TEXT)
license_lines("${CC_BY_SA}" CC_BY_SA_TEXT)
set(KETROVA_FORUM_HOST "${HOST}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
